// SPDX-License-Identifier: GPL-2.0
/*
 * A test module for the harness itself: each ioctl command runs one kernel
 * pattern, right or wrong, so that the tests can check what the stand-ins do.
 */
#include <linux/delay.h>
#include <linux/fs.h>
#include <linux/interrupt.h>
#include <linux/io.h>
#include <linux/module.h>
#include <linux/sched.h>
#include <linux/sched/signal.h>
#include <linux/slab.h>
#include <linux/spinlock.h>
#include <linux/timer.h>
#include <linux/uaccess.h>
#include <linux/wait.h>

#include "regs-gpio.h"

#define PROBE_MAJOR 100

static int loads;
static DEFINE_SPINLOCK(lock);
static struct timer_list timer;
static bool timer_ready;
static int timer_runs;
static DECLARE_WAIT_QUEUE_HEAD(queue);
static wait_queue_head_t unprepared_queue;
static int flag;
static void *leak;

static void locking_timer(struct timer_list *t)
{
	spin_lock(&lock);
	timer_runs++;
	spin_unlock(&lock);
}

static void waking_timer(struct timer_list *t)
{
	flag = 1;
	wake_up_interruptible(&queue);
}

static void silent_timer(struct timer_list *t)
{
	flag = 1;	/* but no wake_up */
}

static long probe_ioctl(struct file *filp, unsigned int cmd, unsigned long arg)
{
	unsigned long flags;
	u8 byte = 0;
	int i;

	switch (cmd) {
	case 1:	/* process code takes a plain spin_lock that the timer takes */
		timer_ready = true;
		timer_setup(&timer, locking_timer, 0);
		mod_timer(&timer, jiffies + 1);
		spin_lock(&lock);
		mdelay(20);
		spin_unlock(&lock);
		return timer_runs;
	case 2:	/* the same with spin_lock_bh: the timer waits for the unlock */
		timer_ready = true;
		timer_setup(&timer, locking_timer, 0);
		mod_timer(&timer, jiffies + 1);
		spin_lock_bh(&lock);
		mdelay(20);
		arg = timer_runs;
		spin_unlock_bh(&lock);
		return arg * 10 + timer_runs;
	case 3:	/* sleep until a timer wakes the queue */
		flag = 0;
		timer_ready = true;
		timer_setup(&timer, waking_timer, 0);
		mod_timer(&timer, jiffies + 5);
		return wait_event_interruptible(queue, flag);
	case 4:	/* nothing will wake the queue */
		flag = 0;
		return wait_event_interruptible(queue, flag);
	case 5:	/* the condition comes true without a wake_up */
		flag = 0;
		timer_ready = true;
		timer_setup(&timer, silent_timer, 0);
		mod_timer(&timer, jiffies + 5);
		return wait_event_interruptible(queue, flag);
	case 6:	/* a time-out of 7 jiffies */
		flag = 0;
		return wait_event_interruptible_timeout(queue, flag, 7);
	case 7:	/* add_timer of a pending timer */
		timer_ready = true;
		timer_setup(&timer, locking_timer, 0);
		timer.expires = jiffies + 10;
		add_timer(&timer);
		add_timer(&timer);
		return 0;
	case 8:	/* free_irq of an interrupt never obtained */
		free_irq(40, NULL);
		return 0;
	case 9:	/* msleep with a spinlock held */
		spin_lock(&lock);
		msleep(1);
		spin_unlock(&lock);
		return 0;
	case 10: /* return to user space holding a lock */
		spin_lock_bh(&lock);
		return 0;
	case 11: /* copy_to_user in atomic context */
		spin_lock(&lock);
		if (copy_to_user((void __user *)arg, &byte, 1))
			byte = 1;
		spin_unlock(&lock);
		return byte;
	case 12: /* a read where nothing is mapped */
		return readl((void __iomem *)0x12345678);
	case 13: /* an allocation left behind */
		leak = kmalloc(24, GFP_KERNEL);
		return leak ? 0 : -ENOMEM;
	case 14: /* msleep(1) at HZ 100: two jiffies */
		msleep(1);
		return 0;
	case 15: /* a queue that init_waitqueue_head has not prepared */
		wake_up(&unprepared_queue);
		return 0;
	case 16: /* stop the timer */
		if (timer_ready)
			del_timer_sync(&timer);
		return 0;
	case 17:
		kfree(leak);
		leak = NULL;
		return 0;
	case 18: /* a thousand identical status reads */
		for (i = 0; i < 1000; i++)
			byte = readl(S3C2410_GPFDAT) & 1;
		return byte;
	case 19: /* busy waits of 1, 2 and 3 ms with a scheduling point after the first */
		mdelay(1);
		cond_resched();
		mdelay(2);
		mdelay(3);
		return 0;
	case 20: /* cond_resched with a spinlock held */
		spin_lock(&lock);
		cond_resched();
		spin_unlock(&lock);
		return 0;
	case 21: /* a loop of 1 ms sleeps that only a fatal signal ends */
		for (i = 0; i < 100000; i++) {
			if (fatal_signal_pending(current))
				return -EINTR;
			msleep(1);
		}
		return 0;
	case 22: /* a log line with interrupts off, and one with them on */
		spin_lock_irqsave(&lock, flags);
		pr_info("probe: irqs off\n");
		spin_unlock_irqrestore(&lock, flags);
		pr_info("probe: irqs on\n");
		return 0;
	}
	return -ENOTTY;
}

static const struct file_operations probe_fops = {
	.owner = THIS_MODULE,
	.unlocked_ioctl = probe_ioctl,
};

static int __init probe_init(void)
{
	loads++;
	pr_info("probe: load %d\n", loads);
	return register_chrdev(PROBE_MAJOR, "probe", &probe_fops);
}

static void __exit probe_exit(void)
{
	unregister_chrdev(PROBE_MAJOR, "probe");
}

module_init(probe_init);
module_exit(probe_exit);
MODULE_LICENSE("GPL");
