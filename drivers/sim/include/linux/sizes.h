/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_SIZES_H
#define SIM_LINUX_SIZES_H
/* Names byte counts in powers of two, from 1024 to 1048576. */
#define SZ_1K 0x00000400
#define SZ_4K 0x00001000
#define SZ_64K 0x00010000
#define SZ_1M 0x00100000
#endif
