/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_LIMITS_H
#define SIM_LINUX_LIMITS_H
/* Derives the limits from all-ones values, so those for long follow the platform's width. */
#define INT_MAX ((int)(~0U >> 1))
/* Written as a subtraction because 2147483648 does not fit in an int. */
#define INT_MIN (-INT_MAX - 1)
#define UINT_MAX (~0U)
#define LONG_MAX ((long)(~0UL >> 1))
#define ULONG_MAX (~0UL)
#define U8_MAX ((u8)~0U)
#define U16_MAX ((u16)~0U)
#define U32_MAX ((u32)~0U)
#define S16_MAX ((s16)(U16_MAX >> 1))
#define S16_MIN ((s16)(-S16_MAX - 1))
#endif
