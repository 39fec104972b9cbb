/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_SCHED_H
#define SIM_LINUX_SCHED_H

#include <linux/types.h>
#include <linux/jiffies.h>
#include <sim/bridge.h>

/* Gives driver code a current task, sleeps and signal checks by passing them to the simulator.
   Task states are only evaluated and dropped, so setting one never puts the caller to sleep; the
   sleeping is done by schedule_timeout. */
struct task_struct {
	pid_t pid;
	char comm[16];
};

struct task_struct *sim_current_task(void);
#define current sim_current_task()

#define TASK_RUNNING 0x0000
#define TASK_INTERRUPTIBLE 0x0001
#define TASK_UNINTERRUPTIBLE 0x0002
#define MAX_SCHEDULE_TIMEOUT LONG_MAX

#define set_current_state(s) ((void)(s))
#define __set_current_state(s) ((void)(s))

/* Sleeps for the timeout (jiffies) on the simulated clock; returns 0. */
long schedule_timeout(long timeout);
#define schedule_timeout_interruptible(t) schedule_timeout(t)
#define schedule_timeout_uninterruptible(t) schedule_timeout(t)
void schedule(void);
#define cond_resched() sim_cond_resched()

/* The task argument is ignored: the answer is the simulator's own signal state, whichever task is
   passed. */
static inline int signal_pending(struct task_struct *p)
{
	(void)p;
	return sim_signal_pending();
}

static inline int fatal_signal_pending(struct task_struct *p)
{
	(void)p;
	return sim_fatal_signal_pending();
}

#endif
