/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: wait queues on the simulated clock. A sleeper wakes only on a
 * wake_up of its queue (or a signal, or its time-out); while it sleeps the
 * harness runs simulated time forward to the next pending event (a timer, a
 * model's scheduled interrupt). When nothing is pending and nobody woke the
 * queue, the sleep would last for ever: the test fails instead of hanging.
 * A queue used before init_waitqueue_head fails the test too.
 */
#ifndef SIM_LINUX_WAIT_H
#define SIM_LINUX_WAIT_H

#include <linux/types.h>
#include <linux/errno.h>
#include <linux/spinlock.h>
#include <linux/jiffies.h>
#include <linux/sched.h>
#include <sim/bridge.h>

#define SIM_WQ_MAGIC 0x57510001u

typedef struct wait_queue_head {
	spinlock_t lock;
	u32 sim_magic;
	unsigned long sim_wakeups;
} wait_queue_head_t;

#define __WAIT_QUEUE_HEAD_INITIALIZER(name) { .sim_magic = SIM_WQ_MAGIC }
#define DECLARE_WAIT_QUEUE_HEAD(name) wait_queue_head_t name = __WAIT_QUEUE_HEAD_INITIALIZER(name)

void init_waitqueue_head(wait_queue_head_t *wq);
void __wake_up(wait_queue_head_t *wq);
bool waitqueue_active(wait_queue_head_t *wq);
void sim_wait_check(const wait_queue_head_t *wq, const char *what);
/* Sleeps until wq's wake-up count leaves `seen`, a signal (interruptible),
 * or deadline_ns (0: none). Returns false when the deadline ended it. */
bool sim_wait_sleep(wait_queue_head_t *wq, unsigned long seen, bool interruptible,
		    u64 deadline_ns);
u64 sim_jiffies_deadline_ns(unsigned long timeout);

#define wake_up(wq) __wake_up(wq)
#define wake_up_all(wq) __wake_up(wq)
#define wake_up_interruptible(wq) __wake_up(wq)
#define wake_up_interruptible_all(wq) __wake_up(wq)

/* 0: condition true; -ERESTARTSYS: signal; 1: deadline passed. */
#define __sim_wait_event(wq_head, condition, interruptible, deadline_ns)                   \
	({                                                                                  \
		long __we_ret = 0;                                                          \
		sim_might_sleep("wait_event");                                              \
		sim_wait_check(&(wq_head), "wait_event");                                   \
		for (;;) {                                                                  \
			unsigned long __we_seen = (wq_head).sim_wakeups;                    \
			if (condition)                                                      \
				break;                                                      \
			if ((interruptible) && sim_signal_pending()) {                      \
				__we_ret = -ERESTARTSYS;                                    \
				break;                                                      \
			}                                                                   \
			if (!sim_wait_sleep(&(wq_head), __we_seen, (interruptible),         \
					    (deadline_ns))) {                               \
				__we_ret = 1;                                               \
				break;                                                      \
			}                                                                   \
		}                                                                           \
		__we_ret;                                                                   \
	})

#define wait_event(wq_head, condition) ((void)__sim_wait_event(wq_head, condition, false, 0))
#define wait_event_interruptible(wq_head, condition)                                       \
	((int)__sim_wait_event(wq_head, condition, true, 0))

#define __sim_wait_event_timeout(wq_head, condition, timeout, interruptible)                \
	({                                                                                  \
		unsigned long __wt_end = jiffies + (timeout);                               \
		long __wt_ret = __sim_wait_event(wq_head, condition, interruptible,         \
						 sim_jiffies_deadline_ns(timeout));         \
		if (__wt_ret == 1)                                                          \
			__wt_ret = (condition) ? 1 : 0;                                     \
		else if (__wt_ret == 0)                                                     \
			__wt_ret = time_after(__wt_end, jiffies) ?                          \
				   (long)(__wt_end - jiffies) : 1;                          \
		__wt_ret;                                                                   \
	})

#define wait_event_timeout(wq_head, condition, timeout)                                    \
	__sim_wait_event_timeout(wq_head, condition, timeout, false)
#define wait_event_interruptible_timeout(wq_head, condition, timeout)                      \
	__sim_wait_event_timeout(wq_head, condition, timeout, true)

#endif
