/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_BITS_H
#define SIM_LINUX_BITS_H
/* Builds single-bit and bit-range masks as unsigned longs. */
#define BIT(nr) (1UL << (nr))
#define BITS_PER_LONG (8 * (int)sizeof(long))
/* Both ends are inclusive: GENMASK(7, 4) is 0xf0. */
#define GENMASK(h, l) (((~0UL) << (l)) & (~0UL >> (BITS_PER_LONG - 1 - (h))))
#endif
