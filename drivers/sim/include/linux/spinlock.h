/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: spinlocks as on the single-CPU board. Taking a lock that the same
 * simulated CPU already holds is the deadlock it would be there (for example a
 * timer that interrupts process code holding a plain spin_lock): the test fails.
 * Between host threads the lock really excludes. The _bh forms hold off timers,
 * the _irq forms interrupts, until the unlock, which then delivers what is due.
 */
#ifndef SIM_LINUX_SPINLOCK_H
#define SIM_LINUX_SPINLOCK_H

#include <linux/types.h>
#include <linux/irqflags.h>
#include <linux/bottom_half.h>
#include <linux/preempt.h>

typedef struct {
	uintptr_t owner;
} spinlock_t;

typedef struct {
	uintptr_t owner;
} raw_spinlock_t;

#define __SPIN_LOCK_UNLOCKED(name) { 0 }
#define DEFINE_SPINLOCK(name) spinlock_t name = __SPIN_LOCK_UNLOCKED(name)
#define DEFINE_RAW_SPINLOCK(name) raw_spinlock_t name = __SPIN_LOCK_UNLOCKED(name)
#define spin_lock_init(l) ((l)->owner = 0)
#define raw_spin_lock_init(l) ((l)->owner = 0)

#define spin_lock(l) sim_lock_acquire(&(l)->owner, "spinlock", false)
#define spin_unlock(l) sim_lock_release(&(l)->owner, "spinlock")
#define spin_trylock(l) sim_lock_try(&(l)->owner, "spinlock")
#define spin_lock_bh(l) do { local_bh_disable(); spin_lock(l); } while (0)
#define spin_unlock_bh(l) do { spin_unlock(l); local_bh_enable(); } while (0)
#define spin_lock_irq(l) do { local_irq_disable(); spin_lock(l); } while (0)
#define spin_unlock_irq(l) do { spin_unlock(l); local_irq_enable(); } while (0)
#define spin_lock_irqsave(l, flags) do { local_irq_save(flags); spin_lock(l); } while (0)
#define spin_unlock_irqrestore(l, flags) do { spin_unlock(l); local_irq_restore(flags); } while (0)

#define raw_spin_lock(l) sim_lock_acquire(&(l)->owner, "raw spinlock", false)
#define raw_spin_unlock(l) sim_lock_release(&(l)->owner, "raw spinlock")
#define raw_spin_lock_irqsave(l, flags) do { local_irq_save(flags); raw_spin_lock(l); } while (0)
#define raw_spin_unlock_irqrestore(l, flags) do { raw_spin_unlock(l); local_irq_restore(flags); } while (0)

#endif
