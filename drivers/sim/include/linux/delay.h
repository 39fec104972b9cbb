/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: delays advance the simulated clock. Busy-waits (udelay, ndelay,
 * mdelay) deliver the timers and interrupts that fall due, as far as the
 * caller's context allows; sleeps (msleep, usleep_range) may not be used in
 * atomic context.
 */
#ifndef SIM_LINUX_DELAY_H
#define SIM_LINUX_DELAY_H

#include <linux/types.h>
#include <linux/jiffies.h>
#include <sim/bridge.h>

#define ndelay(ns) sim_delay_ns((u64)(ns))
#define udelay(us) sim_delay_ns((u64)(us) * 1000)
#define mdelay(ms) sim_delay_ns((u64)(ms) * 1000000)
/* As in the kernel: at least ms, rounded up to jiffies, plus one jiffy. */
#define msleep(ms) sim_sleep_jiffies(msecs_to_jiffies(ms) + 1)
#define ssleep(s) msleep((s) * 1000)
#define usleep_range(lo, hi) sim_sleep_ns((u64)(lo) * 1000)

#endif
