// SPDX-License-Identifier: GPL-2.0
/*
 * Clocks by connection name. Models register the names the board's 6.1
 * clock tree answers; each clk_get hands out a fresh handle (6.1 allocates
 * one) that clk_put must return, and enables must be undone before it.
 */
#include <linux/clk.h>
#include "internal.h"

// Models a clock tree as a table of named clocks plus the handles that clk_get gives out for them.
// Each handle counts its own prepares and enables, and the clock adds up those of all its handles,
// so balance is checked per user while the model's hook fires only on the clock's first enable and
// last disable. A driver must go through clk_get, clk_prepare and clk_enable, then undo them in
// reverse before clk_put; breaking the order checked here fails the test.
#define MAX_CLOCKS 48
#define HANDLE_MAGIC 0x434c4b31u

struct clock {
	char *name;
	unsigned long rate;
	int prepared, enabled;
	int fail_err;
	sim_clk_hook hook;
	void *ctx;
};

struct clk {
	// Holds HANDLE_MAGIC while the handle is live, which lets usable reject pointers that clk_get
	// did not return.
	u32 magic;
	struct clock *c;
	int prepared, enabled;
};

static struct clock clocks[MAX_CLOCKS];
static int n_clocks;
static struct sim_ptrs handles;

void sim_clk_reset(void)
{
	size_t i;
	int c;

	for (i = 0; i < handles.n; i++)
		sim_host_free(handles.v[i]);
	sim_ptrs_clear(&handles);
	for (c = 0; c < n_clocks; c++)
		sim_host_free(clocks[c].name);
	// Clearing the table also drops hooks, use counts and armed errors. Handles go first, as they
	// point into it.
	memset(clocks, 0, sizeof(clocks));
	n_clocks = 0;
}

static struct clock *find_clock(const char *name)
{
	int i;

	for (i = 0; i < n_clocks; i++)
		if (strcmp(clocks[i].name, name) == 0)
			return &clocks[i];
	return NULL;
}

void sim_clk_add(const char *name, unsigned long rate, sim_clk_hook hook, void *ctx)
{
	struct clock *c = find_clock(name);

	// Adding a known name updates rate and hook in place, so existing handles see the new rate and
	// the counts and any armed error survive.
	if (!c) {
		if (n_clocks == MAX_CLOCKS)
			sim_fail("too many clocks");
		c = &clocks[n_clocks++];
		c->name = sim_host_strdup(name);
	}
	c->rate = rate;
	c->hook = hook;
	c->ctx = ctx;
}

void sim_clk_set_rate(const char *name, unsigned long rate)
{
	struct clock *c = find_clock(name);

	if (!c)
		sim_fail("sim_clk_set_rate: no clock \"%s\"", name);
	c->rate = rate;
}

void sim_clk_fail(const char *name, int err)
{
	struct clock *c = find_clock(name);

	if (!c) {
		// An unknown name gets an entry with rate 0, because clk_get can return the armed error
		// only for a clock it finds.
		sim_clk_add(name, 0, NULL, NULL);
		c = find_clock(name);
	}
	c->fail_err = err;
}

int sim_clk_enable_count(const char *name)
{
	struct clock *c = find_clock(name);

	return c ? c->enabled : 0;
}

size_t sim_clk_handles(void)
{
	return handles.n;
}

struct clk *clk_get(struct device *dev, const char *id)
{
	struct clock *c;
	struct clk *h;

	(void)dev;
	sim_might_sleep("clk_get");
	sim_call_sleep_hook("clk_get"); /* the clock lookup takes a mutex */
	c = id ? find_clock(id) : NULL;
	// A clock with rate 0 and no armed error is treated as absent. With an error armed, the next
	// test returns that error instead.
	if (!c || (!c->rate && !c->fail_err))
		return ERR_PTR(-ENOENT);
	if (c->fail_err)
		return ERR_PTR(c->fail_err);
	h = sim_host_calloc(1, sizeof(*h));
	h->magic = HANDLE_MAGIC;
	h->c = c;
	sim_ptrs_push(&handles, h);
	return h;
}

static bool usable(struct clk *h, const char *what)
{
	if (!h)
		return false; /* the NULL clock is a valid dummy */
	if (IS_ERR(h))
		sim_fail("%s of an error pointer", what);
	if (h->magic != HANDLE_MAGIC)
		sim_fail("%s of a clock that clk_get did not return (or was put)", what);
	return true;
}

void clk_put(struct clk *h)
{
	if (IS_ERR_OR_NULL(h))
		return;
	usable(h, "clk_put");
	// Only this handle's counts matter; another handle may keep the same clock running.
	if (h->enabled || h->prepared)
		sim_fail("clk_put of \"%s\" while still enabled or prepared", h->c->name);
	sim_ptrs_remove(&handles, h);
	h->magic = 0;
	sim_host_free(h);
}

int clk_prepare(struct clk *h)
{
	if (!usable(h, "clk_prepare"))
		return 0;
	sim_might_sleep("clk_prepare");
	h->prepared++;
	h->c->prepared++;
	return 0;
}

void clk_unprepare(struct clk *h)
{
	if (!usable(h, "clk_unprepare"))
		return;
	if (!h->prepared)
		sim_fail("unbalanced clk_unprepare of \"%s\"", h->c->name);
	h->prepared--;
	h->c->prepared--;
}

int clk_enable(struct clk *h)
{
	if (!usable(h, "clk_enable"))
		return 0;
	if (!h->prepared)
		sim_fail("clk_enable of \"%s\" before clk_prepare", h->c->name);
	h->enabled++;
	// With two handles enabling the clock, the count goes 0, 1, 2 and the hook runs only on the
	// step from 0 to 1; clk_disable mirrors this on the step from 1 to 0.
	if (h->c->enabled++ == 0 && h->c->hook)
		h->c->hook(h->c->ctx, h->c->name, true);
	return 0;
}

void clk_disable(struct clk *h)
{
	if (!usable(h, "clk_disable"))
		return;
	if (!h->enabled)
		sim_fail("unbalanced clk_disable of \"%s\"", h->c->name);
	h->enabled--;
	if (--h->c->enabled == 0 && h->c->hook)
		h->c->hook(h->c->ctx, h->c->name, false);
}

unsigned long clk_get_rate(struct clk *h)
{
	if (!usable(h, "clk_get_rate"))
		return 0;
	return h->c->rate;
}

void sim_clk_leftovers(char *buf, size_t size)
{
	size_t i;

	for (i = 0; i < handles.n; i++) {
		struct clk *h = handles.v[i];

		sim_appendf(buf, size, "clock \"%s\" not put%s\n", h->c->name,
			    h->enabled ? " (and still enabled)" : "");
	}
}
