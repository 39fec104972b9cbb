/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: a mutex may sleep; taking it in atomic context or twice fails the
 * test. mutex_lock_interruptible takes the path of a contended lock: with a
 * signal pending (sim_set_signal_pending) it fails with -EINTR.
 */
#ifndef SIM_LINUX_MUTEX_H
#define SIM_LINUX_MUTEX_H

#include <linux/types.h>
#include <sim/bridge.h>

struct mutex {
	uintptr_t owner;
};

#define DEFINE_MUTEX(name) struct mutex name = { 0 }
#define mutex_init(m) ((m)->owner = 0)
#define mutex_lock(m) sim_lock_acquire(&(m)->owner, "mutex", true)
#define mutex_lock_interruptible(m) sim_mutex_lock_interruptible(&(m)->owner)
#define mutex_trylock(m) sim_lock_try(&(m)->owner, "mutex")
#define mutex_unlock(m) sim_lock_release(&(m)->owner, "mutex")
#define mutex_is_locked(m) ((m)->owner != 0)

#endif
