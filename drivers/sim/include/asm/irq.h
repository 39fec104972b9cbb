/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_ASM_IRQ_H
#define SIM_ASM_IRQ_H
#include <linux/irq.h>
#endif
