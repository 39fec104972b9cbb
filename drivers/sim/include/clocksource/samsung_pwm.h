/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: the PWM timer lock that 6.1's own timer code shares (exported by the kernel). */
#ifndef SIM_CLOCKSOURCE_SAMSUNG_PWM_H
#define SIM_CLOCKSOURCE_SAMSUNG_PWM_H
#include <linux/spinlock.h>
#define SAMSUNG_PWM_NUM 5
extern raw_spinlock_t samsung_pwm_lock;
#endif
