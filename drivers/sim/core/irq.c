// SPDX-License-Identifier: GPL-2.0
/*
 * The interrupt table: request_irq/free_irq, enable/disable depth, and
 * delivery of lines that devices raise. A raised line is delivered at once
 * when interrupts are on and no handler runs, else it stays pending (once,
 * as an edge) until they are. The board's interrupt controller model sees
 * startup and shutdown of each line (unmask, trigger, pin function).
 */
#include <linux/interrupt.h>
#include <linux/irq.h>
#include "internal.h"

// Keeps a fixed table of lines, each with a few handlers, a disable count and one pending bit. A
// raise enters through sim_irq_raise, which either calls deliver at once or sets the pending bit;
// enable_irq and sim_irq_deliver_pending later pass a held interrupt on to deliver. n_pending
// mirrors the pending bits, so outside the full wipe in sim_irq_reset they must change through
// set_pending alone. The reset also drops the chip, so sim_irq_set_chip has to come after it, and
// before request_irq if the chip is to see the startup.
#define MAX_ACTIONS 4

struct irq_line {
	int n_actions;
	struct {
		irq_handler_t handler;
		unsigned long flags;
		const char *name;
		void *dev;
	} action[MAX_ACTIONS];
	int disable_depth;
	bool pending;
	// Error that request_irq returns for this line; it stays until sim_irq_fail sets 0 or the
	// table is reset.
	int fail_err;
	// Counts handler calls, not interrupts: one raise on a line shared by two handlers adds 2.
	uint64_t handled;
	uint64_t unhandled;
};

static struct irq_line lines[SIM_NR_IRQS];
/* How many lines are pending: the check after every bus access is then one test. */
static unsigned int n_pending;
static const struct sim_irq_chip *chip;
static void *chip_ctx;

static void set_pending(struct irq_line *l, bool pending)
{
	if (l->pending && !pending)
		n_pending--;
	else if (!l->pending && pending)
		n_pending++;
	l->pending = pending;
}

void sim_irq_reset(void)
{
	memset(lines, 0, sizeof(lines));
	n_pending = 0;
	chip = NULL;
	chip_ctx = NULL;
}

void sim_irq_set_chip(const struct sim_irq_chip *c, void *ctx)
{
	chip = c;
	chip_ctx = ctx;
}

static struct irq_line *line(unsigned int irq, const char *what)
{
	// The index is used right after this check, so sim_fail must not return.
	if (irq >= SIM_NR_IRQS)
		sim_fail("%s of interrupt %u, beyond the board's %d", what, irq, SIM_NR_IRQS);
	return &lines[irq];
}

int request_irq(unsigned int irq, irq_handler_t handler, unsigned long flags,
		const char *name, void *dev)
{
	struct irq_line *l = line(irq, "request_irq");
	int i;

	sim_might_sleep("request_irq");
	sim_call_sleep_hook("request_irq"); /* the descriptor's mutex */
	if (!handler)
		return -EINVAL;
	if ((flags & IRQF_SHARED) && !dev)
		return -EINVAL;
	// Tested after the argument checks and before the sharing checks, so an injected error hides
	// -EBUSY but not -EINVAL.
	if (l->fail_err)
		return l->fail_err;
	if (l->n_actions) {
		// Old and new handler must both agree to share. Entry 0 can speak for the whole line,
		// since a second entry gets in only when both have the flag.
		if (!(flags & IRQF_SHARED) || !(l->action[0].flags & IRQF_SHARED))
			return -EBUSY;
		if (l->n_actions == MAX_ACTIONS)
			return -ENOMEM;
	}
	i = l->n_actions++;
	l->action[i].handler = handler;
	l->action[i].flags = flags;
	l->action[i].name = name;
	l->action[i].dev = dev;
	// Only the first handler starts the line, without any disable depth or edge left from earlier
	// use. A later sharer must leave both alone, as they belong to the handlers already there.
	if (i == 0) {
		l->disable_depth = 0;
		set_pending(l, false);
		if (chip && chip->startup)
			chip->startup(chip_ctx, irq, flags);
	}
	return 0;
}

const void *free_irq(unsigned int irq, void *dev)
{
	struct irq_line *l = line(irq, "free_irq");
	const char *name;
	int i;

	sim_might_sleep("free_irq");
	// dev is the only key, so of two entries with the same dev the earlier one goes.
	for (i = 0; i < l->n_actions; i++)
		if (l->action[i].dev == dev)
			break;
	if (i == l->n_actions)
		sim_fail("free_irq(%u, %p): the interrupt was not obtained (6.1 warns "
			 "\"Trying to free already-free IRQ %u\")", irq, dev, irq);
	name = l->action[i].name;
	// Closes the gap and keeps the call order: freeing entry 0 of 3 moves 3 - 0 - 1 = 2 entries
	// down.
	memmove(&l->action[i], &l->action[i + 1], (l->n_actions - i - 1) * sizeof(l->action[0]));
	l->n_actions--;
	if (l->n_actions == 0) {
		set_pending(l, false);
		if (chip && chip->shutdown)
			chip->shutdown(chip_ctx, irq);
	}
	return name;
}

int irq_set_irq_type(unsigned int irq, unsigned int type)
{
	line(irq, "irq_set_irq_type");
	if (chip && chip->set_type)
		return chip->set_type(chip_ctx, irq, type);
	return 0;
}

static void deliver(unsigned int irq)
{
	struct irq_line *l = &lines[irq];
	struct sim_cpu saved = sim_cpu;
	int i;

	// Cleared before the handlers run, so that a raise from within one is kept as a new interrupt
	// and not wiped afterwards.
	set_pending(l, false);
	sim_cpu.hardirq++;
	sim_cpu.irq_off = true;
	for (i = 0; i < l->n_actions; i++) {
		l->action[i].handler((int)irq, l->action[i].dev);
		l->handled++;
	}
	if (sim_cpu.locks != saved.locks || sim_cpu.bh != saved.bh)
		sim_fail("interrupt handler of %u returned holding a lock", irq);
	sim_cpu.hardirq--;
	// Put back from the copy, whatever the handler left; only locks and bottom halves are checked
	// above.
	sim_cpu.irq_off = saved.irq_off;
}

void disable_irq_nosync(unsigned int irq)
{
	line(irq, "disable_irq")->disable_depth++;
}

void disable_irq(unsigned int irq)
{
	disable_irq_nosync(irq);
}

void enable_irq(unsigned int irq)
{
	struct irq_line *l = line(irq, "enable_irq");

	if (l->disable_depth == 0)
		sim_fail("unbalanced enable_irq(%u)", irq);
	// After two disables the first enable takes the depth from 2 to 1 and delivers nothing; the
	// second reaches 0. If the CPU cannot take the interrupt then, it stays pending for
	// sim_irq_deliver_pending.
	if (--l->disable_depth == 0 && l->pending && sim_cpu_can_take_irq())
		deliver(irq);
}

void sim_irq_raise(unsigned int irq)
{
	struct irq_line *l = line(irq, "sim_irq_raise");

	// With no handler the edge is counted and dropped, so a later request_irq does not receive it.
	if (!l->n_actions) {
		l->unhandled++;
		return;
	}
	if (l->disable_depth || !sim_cpu_can_take_irq()) {
		set_pending(l, true);
		return;
	}
	deliver(irq);
}

// Does not look at the CPU state itself: the caller must know that interrupts can be taken now.
bool sim_irq_deliver_pending(void)
{
	bool any = false;
	unsigned int irq;

	// A disabled line keeps n_pending above zero, so the scan below may still find nothing to
	// deliver.
	if (!n_pending)
		return false;
	for (irq = 0; irq < SIM_NR_IRQS; irq++) {
		if (lines[irq].pending && !lines[irq].disable_depth && lines[irq].n_actions) {
			deliver(irq);
			any = true;
		}
	}
	return any;
}

bool sim_irq_requested(unsigned int irq)
{
	return irq < SIM_NR_IRQS && lines[irq].n_actions > 0;
}

const char *sim_irq_name(unsigned int irq)
{
	return sim_irq_requested(irq) ? lines[irq].action[0].name : NULL;
}

unsigned long sim_irq_flags(unsigned int irq)
{
	return sim_irq_requested(irq) ? lines[irq].action[0].flags : 0;
}

void *sim_irq_dev(unsigned int irq)
{
	return sim_irq_requested(irq) ? lines[irq].action[0].dev : NULL;
}

uint64_t sim_irq_handled(unsigned int irq)
{
	return irq < SIM_NR_IRQS ? lines[irq].handled : 0;
}

uint64_t sim_irq_unhandled(unsigned int irq)
{
	return irq < SIM_NR_IRQS ? lines[irq].unhandled : 0;
}

// Counts handlers, not lines: a line shared by three adds 3.
size_t sim_irqs_requested(void)
{
	size_t n = 0;
	unsigned int irq;

	for (irq = 0; irq < SIM_NR_IRQS; irq++)
		n += lines[irq].n_actions;
	return n;
}

void sim_irq_fail(unsigned int irq, int err)
{
	line(irq, "sim_irq_fail")->fail_err = err;
}

void sim_irq_leftovers(char *buf, size_t size)
{
	unsigned int irq;
	int i;

	for (irq = 0; irq < SIM_NR_IRQS; irq++)
		for (i = 0; i < lines[irq].n_actions; i++)
			sim_appendf(buf, size, "interrupt %u (\"%s\") requested\n", irq,
				    lines[irq].action[i].name ? lines[irq].action[i].name : "");
}

bool sim_irqs_in_object(void *handle)
{
	unsigned int irq;
	int i;

	for (irq = 0; irq < SIM_NR_IRQS; irq++)
		for (i = 0; i < lines[irq].n_actions; i++)
			if (sim_host_ptr_in_object(handle, (const void *)lines[irq].action[i].handler))
				return true;
	return false;
}
