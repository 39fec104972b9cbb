/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: kernel timers on the simulated clock. A timer runs in softirq
 * context when jiffies reaches its expiry and the context allows it. Adding a
 * timer that is pending, or using one that timer_setup has not prepared, is a
 * kernel BUG and fails the test.
 */
#ifndef SIM_LINUX_TIMER_H
#define SIM_LINUX_TIMER_H

#include <linux/types.h>
#include <linux/kernel.h>
#include <linux/jiffies.h>

struct timer_list {
	unsigned long expires;
	void (*function)(struct timer_list *t);
	u32 flags;
	/* harness bookkeeping */
	u32 sim_magic;
	bool sim_pending;
	unsigned long sim_seq;
	unsigned long sim_defer_jiffy;
	bool sim_deferred;
};

#define TIMER_DEFERRABLE 0x00080000
#define TIMER_PINNED 0x00200000
#define TIMER_IRQSAFE 0x00400000

#define from_timer(var, timer, field) container_of(timer, __typeof__(*var), field)

void timer_setup(struct timer_list *timer, void (*fn)(struct timer_list *), unsigned int flags);
void add_timer(struct timer_list *timer);
int mod_timer(struct timer_list *timer, unsigned long expires);
int del_timer(struct timer_list *timer);
int del_timer_sync(struct timer_list *timer);
int timer_pending(const struct timer_list *timer);

#endif
