// SPDX-License-Identifier: GPL-2.0
/*
 * Modules as shared objects: each test opens a fresh copy (dlopen of an
 * object not yet loaded gives the globals as the build left them, like a
 * module freshly inserted), sets parameters, runs init and exit in process
 * context, and closes it again. Also the models' extra leak checks.
 */
#include <linux/moduleparam.h>
#include "internal.h"

// Tracks open shared objects in a small slot table and drives each through open, parameters, init,
// exit and close. The live flag ties the steps together: it is set only by an init that returned
// 0, bars parameter changes while set, and is required by exit. Closing looks for timers,
// interrupt handlers and character devices that still point into the object before unmapping it.
// The leak checks are a separate list, run in the order they were added and emptied by the reset.
#define MAX_MODULES 8
#define MAX_LEAK_CHECKS 8

struct sim_module {
	char *path;
	void *handle;
	// Address of a variable in the object that holds the function pointer, hence the extra
	// dereference at the call.
	int (*const *init)(void);
	void (*const *exit)(void);
	bool live;
};

static struct sim_module *modules[MAX_MODULES];
static struct {
	sim_leak_check_fn fn;
	void *ctx;
} leak_checks[MAX_LEAK_CHECKS];
static int n_leak_checks;

void sim_module_reset(void)
{
	int i;

	for (i = 0; i < MAX_MODULES; i++)
		if (modules[i])
			sim_fail("sim_reset while module %s is still open", modules[i]->path);
	n_leak_checks = 0;
}

struct sim_module *sim_module_open(const char *path)
{
	struct sim_module *m;
	int i, slot = -1;

	// The loop goes on after a free slot is found, because the same path may sit in a later slot.
	for (i = 0; i < MAX_MODULES; i++) {
		if (modules[i] && strcmp(modules[i]->path, path) == 0)
			sim_fail("module %s is already open: close it first for fresh globals",
				 path);
		if (!modules[i] && slot < 0)
			slot = i;
	}
	if (slot < 0)
		sim_fail("too many modules open");
	m = sim_host_calloc(1, sizeof(*m));
	m->path = sim_host_strdup(path);
	m->handle = sim_host_dlopen(path);
	if (!m->handle)
		sim_fail("cannot load module %s: %s", path, sim_host_dlerror());
	m->init = sim_host_dlsym(m->handle, "sim_module_init_fn");
	m->exit = sim_host_dlsym(m->handle, "sim_module_exit_fn");
	// Only init is required; a missing exit leaves a null pointer that sim_module_exit skips.
	if (!m->init)
		sim_fail("module %s has no module_init", path);
	modules[slot] = m;
	return m;
}

static void set_number(const struct sim_module_param *p, const char *value)
{
	char *end;
	long long v;

	if (strcmp(p->type, "bool") == 0) {
		*(bool *)p->ptr = value[0] == '1' || value[0] == 'y' || value[0] == 'Y';
		return;
	}
	// Unsigned types go through the unsigned parser, so that values above the signed maximum
	// survive. Base 0 lets the text choose: "0x10" is 16 and "010" is 8.
	if (p->type[0] == 'u' || strcmp(p->type, "byte") == 0)
		v = (long long)sim_host_strtoul(value, &end, 0);
	else
		v = sim_host_strtol(value, &end, 0);
	if (*end)
		sim_fail("module parameter %s: \"%s\" is not a number", p->name, value);
	// One unsigned store per width also serves signed types: "-1" for a 4-byte int is stored as
	// 0xffffffff, which reads back as -1.
	switch (p->size) {
	case 1:
		*(u8 *)p->ptr = (u8)v;
		break;
	case 2:
		*(u16 *)p->ptr = (u16)v;
		break;
	case 4:
		*(u32 *)p->ptr = (u32)v;
		break;
	case 8:
		*(u64 *)p->ptr = (u64)v;
		break;
	default:
		sim_fail("module parameter %s: unexpected size %zu", p->name, p->size);
	}
}

int sim_module_param(struct sim_module *m, const char *name, const char *value)
{
	char symbol[128];
	const struct sim_module_param *p;

	snprintf(symbol, sizeof(symbol), "sim_param_%s", name);
	p = sim_host_dlsym(m->handle, symbol);
	if (!p)
		return -ENOENT;
	// An unknown name has already returned -ENOENT, so only a parameter that exists can fail here.
	if (m->live)
		sim_fail("module parameter %s set after init", name);
	if (strcmp(p->type, "charp") == 0)
		*(const char **)p->ptr = value; /* the caller keeps the text alive */
	else
		set_number(p, value);
	return 0;
}

int sim_module_init(struct sim_module *m)
{
	int ret;

	if (m->live)
		sim_fail("module %s initialised twice", m->path);
	sim_check_process_context("module init");
	ret = (*m->init)();
	sim_check_process_context("module init");
	// A failed init leaves the module not live, so it can be closed without calling exit.
	m->live = ret == 0;
	return ret;
}

void sim_module_exit(struct sim_module *m)
{
	if (!m->live)
		sim_fail("module %s unloaded without a successful init", m->path);
	// Counts open files of the whole simulation, not just those of this module.
	if (sim_files_open())
		sim_fail("module %s unloaded while %zu file(s) are open (the kernel refuses)",
			 m->path, sim_files_open());
	if (m->exit)
		(*m->exit)();
	sim_check_process_context("module exit");
	m->live = false;
}

void sim_module_close(struct sim_module *m)
{
	int i;

	// These checks must come before dlclose: afterwards the pointers would lead into unmapped
	// memory, and the handle could no longer be used to look them up.
	if (sim_timers_in_object(m->handle))
		sim_fail("module %s closed with a timer of it pending", m->path);
	if (sim_irqs_in_object(m->handle))
		sim_fail("module %s closed with an interrupt handler of it registered", m->path);
	if (sim_chrdevs_in_object(m->handle))
		sim_fail("module %s closed with its character device registered", m->path);
	sim_host_dlclose(m->handle);
	for (i = 0; i < MAX_MODULES; i++)
		if (modules[i] == m)
			modules[i] = NULL;
	sim_host_free(m->path);
	sim_host_free(m);
}

// Returns the address of the symbol itself, so it must name a character array, and the text is
// gone once the module is closed.
const char *sim_module_string(struct sim_module *m, const char *symbol)
{
	return sim_host_dlsym(m->handle, symbol);
}

void sim_add_leak_check(sim_leak_check_fn fn, void *ctx)
{
	if (n_leak_checks == MAX_LEAK_CHECKS)
		sim_fail("too many leak checks");
	leak_checks[n_leak_checks].fn = fn;
	leak_checks[n_leak_checks++].ctx = ctx;
}

void sim_leak_checks_run(char *buf, size_t size)
{
	int i;

	for (i = 0; i < n_leak_checks; i++)
		leak_checks[i].fn(leak_checks[i].ctx, buf, size);
}
