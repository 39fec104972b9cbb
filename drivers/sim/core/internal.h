/* SPDX-License-Identifier: GPL-2.0 */
/* Shared state of the harness core (not for drivers, models or tests). */
#ifndef SIM_CORE_INTERNAL_H
#define SIM_CORE_INTERNAL_H

#include <linux/types.h>
#include <linux/kernel.h>
#include <linux/timer.h>
#include <linux/wait.h>
#include <linux/fs.h>
#include <sim/bridge.h>
#include "../sim.h"
#include "host.h"

/* The simulated CPU of the calling host thread. The library is loaded with the
 * test program, never opened later, so its thread-local data can be static: every
 * bus access reads it, and the dynamic model costs a call each time.
 */
struct sim_cpu {
	int hardirq;
	int softirq;
	int bh;
	bool irq_off;
	int locks;
};
extern _Thread_local struct sim_cpu sim_cpu __attribute__((tls_model("initial-exec")));

bool sim_cpu_can_take_irq(void);
bool sim_cpu_can_run_timers(void);
/* Delivers pending interrupts and due timers as far as the context allows. */
void sim_deliver_pending(void);
/* Fails the test unless the context is plain process context. */
void sim_check_process_context(const char *where);

/* time.c */
void sim_time_reset(void);
bool sim_timers_run_due(void);
void sim_timers_leftovers(char *buf, size_t size, void *module_handle);
bool sim_timers_in_object(void *handle);
/* Sleeps until woken(arg), a signal (interruptible), or deadline_ns (0: none);
 * false when the deadline ended it. */
bool sim_sleep_until(bool (*woken)(void *arg), void *arg, bool interruptible,
		     uint64_t deadline_ns, const char *what);
void sim_call_sleep_hook(const char *what);
/* A register access: charges its cost to the clock and the busy stretch,
 * delivers what fell due, and calls the test's access hook. */
void sim_time_bus_access(void);
/* A point inside a user copy where it may fault and sleep: the access hook. */
void sim_call_access_hook(const char *what);

/* irq.c */
void sim_irq_reset(void);
bool sim_irq_deliver_pending(void);
void sim_irq_leftovers(char *buf, size_t size);
bool sim_irqs_in_object(void *handle);

/* bus.c */
void sim_bus_reset(void);
void sim_bus_leftovers(char *buf, size_t size);

/* chrdev.c */
void sim_chrdev_reset(void);
void sim_chrdev_leftovers(char *buf, size_t size);
bool sim_chrdevs_in_object(void *handle);

/* uaccess.c, log.c, slab.c, clk.c, gpio.c, module.c */
void sim_user_reset(void);
void sim_log_reset(void);
void sim_slab_reset(void);
void sim_slab_leftovers(char *buf, size_t size);
void sim_clk_reset(void);
void sim_clk_leftovers(char *buf, size_t size);
void sim_gpio_reset(void);
void sim_gpio_leftovers(char *buf, size_t size);
void sim_module_reset(void);
void sim_leak_checks_run(char *buf, size_t size);

/* Appends printf-style text to buf (size bytes, NUL-terminated). */
__printf(3, 4) void sim_appendf(char *buf, size_t size, const char *fmt, ...);

/* A growable array of pointers. */
struct sim_ptrs {
	void **v;
	size_t n;
	size_t cap;
};
void sim_ptrs_push(struct sim_ptrs *a, void *p);
bool sim_ptrs_remove(struct sim_ptrs *a, const void *p);
void sim_ptrs_clear(struct sim_ptrs *a);

#endif
