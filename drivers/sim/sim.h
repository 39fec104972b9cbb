/* SPDX-License-Identifier: GPL-2.0 */
/*
 * The user-space kernel harness, as tests and hardware models see it.
 * C and C++; only <stddef.h>, <stdint.h> and <stdbool.h> types. See README.md.
 *
 * The harness stands in for the kernel under a driver compiled unchanged
 * against drivers/sim/include: a routed bus with models behind it, simulated
 * time with timers and interrupts, user memory, the kernel log, signals, and
 * the resource tables that a module's load and unload fill and empty.
 * Everything is reset by sim_reset(); a test loads a fresh copy of the module.
 */
#ifndef SIM_H
#define SIM_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Life cycle ---------------------------------------------------------------- */

/* Forgets every table, model, log and user buffer; time starts again (jiffies at
 * the kernel's INITIAL_JIFFIES). Models attach again after it. */
void sim_reset(void);

/* Ends the test with a message (also used by models for impossible accesses). */
__attribute__((__noreturn__, __format__(printf, 1, 2))) void sim_fail(const char *fmt, ...);

/* Resources a module left behind, as text ("" when clean); valid until the next call. */
const char *sim_leftovers(void);

/* ---- Modules ------------------------------------------------------------------- */

struct sim_module;

/* Loads a fresh copy of a module's shared object (its globals as after boot). */
struct sim_module *sim_module_open(const char *path);
/* Sets a module_param before init, from text as on the insmod command line. */
int sim_module_param(struct sim_module *m, const char *name, const char *value);
/* Runs module_init in process context; returns its result. */
int sim_module_init(struct sim_module *m);
/* Runs module_exit (only after a successful init). */
void sim_module_exit(struct sim_module *m);
/* Unloads the shared object; fails the test if a timer of it is still pending. */
void sim_module_close(struct sim_module *m);
/* MODULE_LICENSE / MODULE_DESCRIPTION text, or NULL. */
const char *sim_module_string(struct sim_module *m, const char *symbol);

/* ---- Simulated time ------------------------------------------------------------ */

#define SIM_HZ 100
#define SIM_NS_PER_JIFFY (1000000000ull / SIM_HZ)

uint64_t sim_now_ns(void);
unsigned long sim_jiffies(void);
/* Moves time forward from the test (process context), delivering what falls due. */
void sim_advance_ns(uint64_t ns);
void sim_advance_jiffies(unsigned long n);
/* Moves to the next pending event and delivers it; false when nothing is pending. */
bool sim_run_next_event(void);
/* Number of busy-wait delays (udelay/ndelay/mdelay) of exactly ns, and in all. */
uint64_t sim_delay_calls(uint64_t ns);
uint64_t sim_delay_calls_total(void);

/* A model's future event (a chip finishing, a line changing). Runs when time
 * reaches it, in whatever context is current; it may raise interrupts. */
typedef void (*sim_event_fn)(void *ctx);
void sim_schedule(uint64_t when_ns, sim_event_fn fn, void *ctx);
void sim_cancel(sim_event_fn fn, void *ctx);

/* Scheduling points (cond_resched, sleeps) so far, and the longest busy-wait
 * time between two of them: on the board's one CPU without preemption nothing
 * else runs meanwhile. */
uint64_t sim_sched_points(void);
uint64_t sim_longest_busy_ns(void);
/* Starts measuring the longest busy-wait time afresh. */
void sim_longest_busy_clear(void);

/* What one register access costs in simulated time (150 ns unless set; 0:
 * nothing). Every access also counts towards the busy stretch, and what falls
 * due meanwhile (model events, interrupts, timers as the context allows) is
 * delivered right after it: between any two accesses of the code under test. */
void sim_bus_set_access_ns(uint64_t ns);
/* Called after every register access and at every byte of a user copy (where
 * the copy may fault and sleep), with "bus access" or "user copy": a test can
 * raise an interrupt or move time there. NULL switches it off. */
typedef void (*sim_access_hook)(const char *what, void *ctx);
void sim_set_access_hook(sim_access_hook hook, void *ctx);

/* Pending kernel timers (for tests: is the driver's tick armed?). */
size_t sim_timers_pending(void);

/* ---- The routed bus ------------------------------------------------------------ */

/* A model answers accesses at offsets from its physical base. Returning false
 * refuses the access (wrong width, no such register): the test fails. */
struct sim_bus_ops {
	bool (*read)(void *ctx, uint32_t offset, unsigned int width, uint32_t *value);
	bool (*write)(void *ctx, uint32_t offset, unsigned int width, uint32_t value);
};

void sim_bus_add(const char *name, unsigned long phys, unsigned long size,
		 const struct sim_bus_ops *ops, void *ctx);
/* A static mapping (the board's S3C24XX_VA_* addresses) of a physical window. */
void sim_bus_map_static(uintptr_t va, unsigned long phys, unsigned long size);
/* Makes ioremap of a window that contains phys return NULL. */
void sim_bus_fail_ioremap(unsigned long phys, bool fail);
/* Live ioremap handles. */
size_t sim_bus_mappings(void);

/* The access trace: on by default; repeated identical reads merge into one
 * entry with a count. */
struct sim_bus_access {
	char op; /* 'r' or 'w' */
	uint8_t width;
	unsigned long phys;
	uint32_t value;
	uint64_t count;
	uint64_t time_ns;
	const char *device;
};
void sim_bus_trace(bool on);
void sim_bus_trace_clear(void);
size_t sim_bus_trace_count(void);
const struct sim_bus_access *sim_bus_trace_at(size_t i);

/* ---- I/O memory regions -------------------------------------------------------- */

bool sim_region_claimed(unsigned long start, unsigned long n, const char **name);
size_t sim_regions_claimed(void);
void sim_region_fail(unsigned long start, bool fail);

/* ---- Interrupts ---------------------------------------------------------------- */

#define SIM_NR_IRQS 128

/* A device raises an interrupt line: the handlers run now if the current
 * context allows, else as soon as it does. Lines nobody requested are counted
 * and dropped. */
void sim_irq_raise(unsigned int irq);
bool sim_irq_requested(unsigned int irq);
const char *sim_irq_name(unsigned int irq);
unsigned long sim_irq_flags(unsigned int irq);
void *sim_irq_dev(unsigned int irq);
uint64_t sim_irq_handled(unsigned int irq);
uint64_t sim_irq_unhandled(unsigned int irq);
size_t sim_irqs_requested(void);
/* Makes request_irq of the line fail with err (0: succeed again). */
void sim_irq_fail(unsigned int irq, int err);

/* The interrupt controller's side of request_irq/free_irq (a board model). */
struct sim_irq_chip {
	void (*startup)(void *ctx, unsigned int irq, unsigned long flags);
	void (*shutdown)(void *ctx, unsigned int irq);
	int (*set_type)(void *ctx, unsigned int irq, unsigned int type);
};
void sim_irq_set_chip(const struct sim_irq_chip *chip, void *ctx);

/* ---- Character devices and files ----------------------------------------------- */

bool sim_chrdev_registered(unsigned int major, const char **name);
size_t sim_chrdevs_registered(void);
void sim_chrdev_fail(unsigned int major, int err);

struct sim_file;
#define SIM_O_RDONLY 0
#define SIM_O_WRONLY 1
#define SIM_O_RDWR 2
#define SIM_O_NONBLOCK 04000

/* open(2) of the device node: NULL with *err set when the driver refuses. */
struct sim_file *sim_open(unsigned int major, unsigned int minor, int flags, int *err);
/* close(2): .fasync(-1, filp, 0) if FASYNC is set, then .release. */
int sim_close(struct sim_file *f);
long sim_read(struct sim_file *f, void *buf, size_t count);
long sim_write(struct sim_file *f, const void *buf, size_t count);
/* ioctl(2): the commands 6.1 answers for every file first (FIGETBSZ, FIOCLEX,
 * FIONBIO, FIOASYNC, ...), then .unlocked_ioctl. */
long sim_ioctl(struct sim_file *f, unsigned int cmd, unsigned long arg);
/* The driver's .unlocked_ioctl directly (for commands 6.1 answers itself). */
long sim_fop_ioctl(struct sim_file *f, unsigned int cmd, unsigned long arg);
/* fcntl(F_SETFL) of FASYNC (the recorder application's SIGIO registration). */
int sim_set_fasync(struct sim_file *f, bool on);
/* poll(2) once: the driver's mask; sim_poll_wait sleeps until a mask bit of
 * events is set or timeout_ms passes (-1: none), returning the mask (0 on time-out). */
unsigned int sim_poll(struct sim_file *f);
unsigned int sim_poll_wait(struct sim_file *f, unsigned int events, int timeout_ms);
long long sim_llseek(struct sim_file *f, long long offset, int whence);
int sim_file_fd(const struct sim_file *f);
size_t sim_files_open(void);

/* ---- Signals ------------------------------------------------------------------- */

/* A signal that kill_fasync sent to the owner of an open file. */
struct sim_signal {
	int sig;
	int band;
	int fd;
	uint64_t time_ns;
};
size_t sim_signals(void);
size_t sim_signals_of(int sig);
const struct sim_signal *sim_signal_at(size_t i);
void sim_signals_clear(void);
/* Makes the calling process's sleeps see a pending signal (interruptible waits
 * return -ERESTARTSYS) until cleared. */
void sim_set_signal_pending(bool pending);
/* The same for a fatal signal (SIGKILL): fatal_signal_pending, and signal_pending. */
void sim_set_fatal_signal_pending(bool pending);
size_t sim_fasync_entries(void);

/* ---- User memory --------------------------------------------------------------- */

/* A mapped user buffer of n bytes (zeroed); freed by sim_reset or sim_user_free. */
void *sim_user_alloc(size_t n);
void sim_user_free(void *p);
/* A user address that is not mapped (copies fault), and one outside user space
 * (access_ok refuses). */
void *sim_user_unmapped(void);
void *sim_user_kernel_address(void);

struct sim_user_copy {
	char dir; /* 'o' to user, 'i' from user */
	uintptr_t uaddr;
	size_t len;
	size_t not_copied;
};
size_t sim_user_copies(void);
const struct sim_user_copy *sim_user_copy_at(size_t i);

/* ---- Kernel log ---------------------------------------------------------------- */

size_t sim_log_count(void);
/* Text of line i without the level prefix, exactly as printed (with its "\n"). */
const char *sim_log_text(size_t i);
int sim_log_level(size_t i); /* 0..7, or -1 for none */
/* Whether line i was printed with interrupts off (a spinlock taken with irqsave). */
bool sim_log_irqs_off(size_t i);
bool sim_log_contains(const char *text);
void sim_log_clear(void);

/* ---- Allocations and clocks ---------------------------------------------------- */

/* The n-th allocation from now (1 = the next) fails; 0 disarms. */
void sim_alloc_fail_nth(unsigned long n);
size_t sim_allocations(void);

typedef void (*sim_clk_hook)(void *ctx, const char *name, bool enabled);
void sim_clk_add(const char *name, unsigned long rate, sim_clk_hook hook, void *ctx);
void sim_clk_set_rate(const char *name, unsigned long rate);
void sim_clk_fail(const char *name, int err);
int sim_clk_enable_count(const char *name);
size_t sim_clk_handles(void);

/* ---- GPIO (gpiolib over a board model) ----------------------------------------- */

struct sim_gpio_chip {
	bool (*valid)(void *ctx, unsigned int gpio);
	int (*direction_input)(void *ctx, unsigned int gpio);
	int (*direction_output)(void *ctx, unsigned int gpio, int value);
	int (*get)(void *ctx, unsigned int gpio);
	void (*set)(void *ctx, unsigned int gpio, int value);
	int (*to_irq)(void *ctx, unsigned int gpio);
};
void sim_gpio_set_chip(const struct sim_gpio_chip *chip, void *ctx);
bool sim_gpio_requested(unsigned int gpio, const char **label);
size_t sim_gpios_requested(void);
void sim_gpio_fail(unsigned int gpio, int err);

/* ---- Extra leak checks --------------------------------------------------------- */

/* A model's check for sim_leftovers(): appends text for what is left. */
typedef void (*sim_leak_check_fn)(void *ctx, char *buf, size_t size);
void sim_add_leak_check(sim_leak_check_fn fn, void *ctx);

/* ---- Sleep points -------------------------------------------------------------- */

/* Called at every point where the calling process could sleep (wait_event,
 * msleep, user copies, mutexes): tests that run several host threads against
 * the stand-ins can switch threads there. */
typedef void (*sim_sleep_hook)(const char *what);
void sim_set_sleep_hook(sim_sleep_hook hook);

#ifdef __cplusplus
}
#endif

#endif
