/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_COMPILER_H
#define SIM_LINUX_COMPILER_H

#include <linux/compiler_types.h>

/* Makes one volatile access, which the compiler may not drop or repeat; it adds no ordering
   between CPUs. */
#define READ_ONCE(x) (*(const volatile __typeof__(x) *)&(x))
#define WRITE_ONCE(x, val) (*(volatile __typeof__(x) *)&(x) = (val))

#endif
