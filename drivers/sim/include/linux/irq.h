/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_IRQ_H
#define SIM_LINUX_IRQ_H
#include <linux/interrupt.h>
/* Names the trigger types for irq_set_irq_type. Each single type has the same value as its
   IRQF_TRIGGER_ counterpart, and both edges together are 1 | 2 = 3. */
#define IRQ_TYPE_NONE 0x00000000
#define IRQ_TYPE_EDGE_RISING 0x00000001
#define IRQ_TYPE_EDGE_FALLING 0x00000002
#define IRQ_TYPE_EDGE_BOTH (IRQ_TYPE_EDGE_FALLING | IRQ_TYPE_EDGE_RISING)
#define IRQ_TYPE_LEVEL_HIGH 0x00000004
#define IRQ_TYPE_LEVEL_LOW 0x00000008
int irq_set_irq_type(unsigned int irq, unsigned int type);
#endif
