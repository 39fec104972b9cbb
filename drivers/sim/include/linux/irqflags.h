/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: interrupts on and off for the simulated CPU of the calling thread. */
#ifndef SIM_LINUX_IRQFLAGS_H
#define SIM_LINUX_IRQFLAGS_H

#include <sim/bridge.h>

#define local_irq_disable() sim_local_irq_disable()
#define local_irq_enable() sim_local_irq_enable()
#define local_irq_save(flags) ((flags) = sim_local_irq_save())
#define local_irq_restore(flags) sim_local_irq_restore(flags)
#define irqs_disabled() sim_irqs_disabled()

#endif
