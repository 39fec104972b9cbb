/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_PREEMPT_H
#define SIM_LINUX_PREEMPT_H
#include <sim/bridge.h>
/* Asks the simulator which context the caller runs in. in_interrupt is true for hard and soft
   interrupts alike, in_irq for hard ones only. */
#define in_irq() sim_in_hardirq()
#define in_hardirq() sim_in_hardirq()
#define in_softirq() sim_in_softirq()
#define in_interrupt() (sim_in_hardirq() || sim_in_softirq())
#define in_atomic() sim_in_atomic()
#define might_sleep() sim_might_sleep("might_sleep")
#endif
