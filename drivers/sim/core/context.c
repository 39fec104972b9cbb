// SPDX-License-Identifier: GPL-2.0
/*
 * The simulated CPU: process, softirq (timer) and hardirq context, interrupts
 * and bottom halves on and off, the locks held, and the rules that tie them
 * together as on the single-CPU board. Also failure reporting and the reset.
 */
#include "internal.h"

// Tracks, per host thread, which kind of context the simulated CPU is in and which locks it holds,
// and enforces the kernel's rules on that basis. Entry points that may sleep call sim_might_sleep,
// and a break of the rules ends in sim_fail, which reports and aborts. Turning interrupts or
// bottom halves back on leads to sim_deliver_pending, which runs what had to wait. The pointer
// array and text helpers below serve the other core files, as do the common reset and the
// leftovers report.
_Thread_local struct sim_cpu sim_cpu;

void sim_fail(const char *fmt, ...)
{
	va_list ap;

	sim_host_report("\nsim: FAILED: ");
	va_start(ap, fmt);
	sim_host_vreport(fmt, ap);
	va_end(ap);
	sim_host_report("\n");
	sim_host_abort();
}

void sim_warn(const char *file, int line, const char *cond)
{
	sim_fail("WARN_ON(%s) at %s:%d", cond, file, line);
}

bool sim_cpu_can_take_irq(void)
{
	return !sim_cpu.irq_off && !sim_cpu.hardirq;
}

bool sim_cpu_can_run_timers(void)
{
	// Timers need more than interrupts do: a softirq or a section with bottom halves off holds
	// timers back but still lets an interrupt in.
	return sim_cpu_can_take_irq() && !sim_cpu.softirq && !sim_cpu.bh;
}

bool sim_in_hardirq(void)
{
	return sim_cpu.hardirq > 0;
}

bool sim_in_softirq(void)
{
	return sim_cpu.softirq > 0 || sim_cpu.bh > 0;
}

bool sim_in_atomic(void)
{
	return sim_cpu.hardirq || sim_cpu.softirq || sim_cpu.bh || sim_cpu.irq_off ||
	       sim_cpu.locks;
}

static const char *context_name(void)
{
	// Tested from the innermost context outwards, so a handler that interrupted a timer is
	// reported as the handler.
	if (sim_cpu.hardirq)
		return "an interrupt handler";
	if (sim_cpu.softirq)
		return "a timer (softirq)";
	if (sim_cpu.irq_off)
		return "a section with interrupts off";
	if (sim_cpu.bh)
		return "a section with bottom halves off";
	if (sim_cpu.locks)
		return "a section holding a spinlock";
	return "process context";
}

void sim_might_sleep(const char *what)
{
	if (sim_in_atomic())
		sim_fail("%s may sleep but was called from %s", what, context_name());
}

void sim_check_process_context(const char *where)
{
	if (sim_in_atomic())
		sim_fail("%s: returned to the caller in %s (a lock, bottom half or interrupt "
			 "state was not restored)", where, context_name());
}

void sim_deliver_pending(void)
{
	bool again = true;

	/* No guard against nesting is needed: a timer cannot run inside a timer
	 * or a handler, and a handler not inside a handler (the context says so). */
	while (again) {
		again = false;
		if (sim_cpu_can_take_irq())
			again |= sim_irq_deliver_pending();
		if (sim_cpu_can_run_timers())
			again |= sim_timers_run_due();
	}
}

void sim_local_irq_disable(void)
{
	sim_cpu.irq_off = true;
}

void sim_local_irq_enable(void)
{
	if (sim_cpu.hardirq)
		sim_fail("local_irq_enable inside an interrupt handler");
	sim_cpu.irq_off = false;
	sim_deliver_pending();
}

unsigned long sim_local_irq_save(void)
{
	// Returning the old state makes nested sections work: the outer save returns 0 and the inner
	// 1, so the inner restore keeps interrupts off and only the outer one delivers.
	unsigned long flags = sim_cpu.irq_off;

	sim_cpu.irq_off = true;
	return flags;
}

void sim_local_irq_restore(unsigned long flags)
{
	sim_cpu.irq_off = flags != 0;
	if (!flags)
		sim_deliver_pending();
}

bool sim_irqs_disabled(void)
{
	return sim_cpu.irq_off;
}

void sim_local_bh_disable(void)
{
	sim_cpu.bh++;
}

void sim_local_bh_enable(void)
{
	if (sim_cpu.bh <= 0)
		sim_fail("local_bh_enable without local_bh_disable");
	// Sections nest: going from 2 to 1 delivers nothing, going from 1 to 0 does.
	if (--sim_cpu.bh == 0)
		sim_deliver_pending();
}

void sim_lock_acquire(uintptr_t *owner, const char *kind, bool may_sleep)
{
	uintptr_t me = sim_host_thread_token();
	uintptr_t expected;

	if (may_sleep) {
		sim_might_sleep(kind);
		sim_call_sleep_hook(kind);
	}
	// Must come before the loop below, which would otherwise spin forever waiting for its own
	// thread.
	if (__atomic_load_n(owner, __ATOMIC_SEQ_CST) == me)
		sim_fail("deadlock: %s %p taken again by the same CPU in %s (the holder "
			 "was interrupted by code that takes it too)", kind, (void *)owner,
			 context_name());
	for (;;) {
		// A failed exchange writes the current owner into expected, so it has to be set back to 0
		// before each try.
		expected = 0;
		if (__atomic_compare_exchange_n(owner, &expected, me, false, __ATOMIC_SEQ_CST,
						__ATOMIC_SEQ_CST))
			break;
		sim_host_yield();
	}
	// Only spinning locks count towards atomic context; code holding a mutex may still sleep.
	if (!may_sleep)
		sim_cpu.locks++;
}

int sim_mutex_lock_interruptible(uintptr_t *owner)
{
	sim_might_sleep("mutex_lock_interruptible");
	if (sim_signal_pending())
		return -EINTR;
	sim_lock_acquire(owner, "mutex", true);
	return 0;
}

bool sim_lock_try(uintptr_t *owner, const char *kind)
{
	uintptr_t expected = 0;
	bool sleeps = kind[0] == 'm'; /* "mutex" */

	// A lock this thread already holds also gives false, without the deadlock failure of
	// sim_lock_acquire.
	if (!__atomic_compare_exchange_n(owner, &expected, sim_host_thread_token(), false,
					 __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
		return false;
	if (!sleeps)
		sim_cpu.locks++;
	return true;
}

void sim_lock_release(uintptr_t *owner, const char *kind)
{
	bool sleeps = kind[0] == 'm';

	if (__atomic_load_n(owner, __ATOMIC_SEQ_CST) != sim_host_thread_token())
		sim_fail("%s %p released by a CPU that does not hold it", kind, (void *)owner);
	__atomic_store_n(owner, 0, __ATOMIC_SEQ_CST);
	if (!sleeps)
		sim_cpu.locks--;
}

void sim_appendf(char *buf, size_t size, const char *fmt, ...)
{
	size_t len = strlen(buf);
	va_list ap;

	// A full buffer drops further text silently, and vsnprintf cuts a message that only partly
	// fits, so the result stays terminated.
	if (len + 1 >= size)
		return;
	va_start(ap, fmt);
	vsnprintf(buf + len, size - len, fmt, ap);
	va_end(ap);
}

void sim_ptrs_push(struct sim_ptrs *a, void *p)
{
	if (a->n == a->cap) {
		a->cap = a->cap ? 2 * a->cap : 16;
		a->v = sim_host_realloc(a->v, a->cap * sizeof(*a->v));
	}
	a->v[a->n++] = p;
}

bool sim_ptrs_remove(struct sim_ptrs *a, const void *p)
{
	size_t i;

	for (i = 0; i < a->n; i++) {
		if (a->v[i] == p) {
			// Closing the gap keeps the order of the remaining pointers. Removing the last one
			// moves zero bytes.
			memmove(&a->v[i], &a->v[i + 1], (a->n - i - 1) * sizeof(*a->v));
			a->n--;
			return true;
		}
	}
	return false;
}

void sim_ptrs_clear(struct sim_ptrs *a)
{
	// Frees the array but not what its entries point to; owners free those first.
	sim_host_free(a->v);
	a->v = NULL;
	a->n = 0;
	a->cap = 0;
}

void sim_reset(void)
{
	// Clears the state of the calling thread only, as sim_cpu is thread-local.
	memset(&sim_cpu, 0, sizeof(sim_cpu));
	sim_module_reset();
	sim_chrdev_reset();
	sim_irq_reset();
	sim_time_reset();
	sim_bus_reset();
	sim_user_reset();
	sim_log_reset();
	sim_slab_reset();
	sim_clk_reset();
	sim_gpio_reset();
}

const char *sim_leftovers(void)
{
	// The report lives in one static buffer, so the next call overwrites it. An empty string means
	// that nothing was left behind.
	static char buf[8192];

	buf[0] = '\0';
	sim_chrdev_leftovers(buf, sizeof(buf));
	sim_bus_leftovers(buf, sizeof(buf));
	sim_irq_leftovers(buf, sizeof(buf));
	sim_timers_leftovers(buf, sizeof(buf), NULL);
	sim_slab_leftovers(buf, sizeof(buf));
	sim_clk_leftovers(buf, sizeof(buf));
	sim_gpio_leftovers(buf, sizeof(buf));
	sim_leak_checks_run(buf, sizeof(buf));
	return buf;
}
