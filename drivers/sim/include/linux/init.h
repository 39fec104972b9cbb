/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_INIT_H
#define SIM_LINUX_INIT_H
#include <linux/compiler_types.h>
#include <linux/module.h>
#endif
