/* SPDX-License-Identifier: GPL-2.0 */
/*
 * The harness functions behind the stand-in kernel headers. Driver code never
 * calls these by name; the stand-in macros and inlines do. Only types from
 * <stddef.h>, <stdint.h> and <stdbool.h> appear here.
 */
#ifndef SIM_BRIDGE_H
#define SIM_BRIDGE_H

#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

/* Ends the test with a message (a driver fault or a broken harness rule). */
__attribute__((__noreturn__, __format__(printf, 1, 2))) void sim_fail(const char *fmt, ...);
void sim_warn(const char *file, int line, const char *cond);

/* Execution context of the simulated CPU (one per host thread). */
void sim_might_sleep(const char *what);
void sim_local_irq_disable(void);
void sim_local_irq_enable(void);
unsigned long sim_local_irq_save(void);
void sim_local_irq_restore(unsigned long flags);
bool sim_irqs_disabled(void);
void sim_local_bh_disable(void);
void sim_local_bh_enable(void);
bool sim_in_hardirq(void);
bool sim_in_softirq(void);
bool sim_in_atomic(void);

/* Spinlocks and mutexes: owner is 0 when free. */
void sim_lock_acquire(uintptr_t *owner, const char *kind, bool may_sleep);
void sim_lock_release(uintptr_t *owner, const char *kind);
bool sim_lock_try(uintptr_t *owner, const char *kind);
/* 0, or -EINTR when a signal is pending. */
int sim_mutex_lock_interruptible(uintptr_t *owner);

/* The routed bus. */
uint32_t sim_bus_read(const volatile void *addr, unsigned int width);
void sim_bus_write(volatile void *addr, unsigned int width, uint32_t value);
void *sim_ioremap(unsigned long phys, size_t size);
void sim_iounmap(volatile void *addr);
void *sim_request_mem_region(unsigned long start, unsigned long n, const char *name);
void sim_release_mem_region(unsigned long start, unsigned long n);

/* Simulated time. */
extern volatile unsigned long jiffies;
void sim_delay_ns(uint64_t ns);
void sim_sleep_ns(uint64_t ns);
void sim_sleep_jiffies(unsigned long n);
uint64_t sim_clock_ns(void);

/* User memory. */
bool sim_access_ok(const void *p, unsigned long n);
unsigned long sim_copy_to_user(void *to, const void *from, unsigned long n);
unsigned long sim_copy_from_user(void *to, const void *from, unsigned long n);
unsigned long sim_clear_user(void *to, unsigned long n);

/* Allocation. */
void *sim_kmalloc(size_t size, unsigned int gfp, bool zero, const char *kind);
void sim_kfree(const void *p, const char *kind);

/* Sleeping on a wait queue: next simulated event, or the deadline (ns, 0 none). */
bool sim_wait_step(const void *wq, uint64_t deadline_ns);
bool sim_signal_pending(void);
bool sim_fatal_signal_pending(void);
void sim_cond_resched(void);

#endif
