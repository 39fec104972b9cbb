// SPDX-License-Identifier: GPL-2.0
/*
 * The routed bus. Models own physical windows (sim_bus_add). Virtual
 * addresses reach them through the board's static mappings or through
 * ioremap handles, which are fake addresses handed out from a window of
 * their own. Every access is looked up, checked and passed to the model;
 * the trace records them, with runs of identical reads merged.
 * Also the I/O memory region table of request_mem_region.
 */
#include <linux/ioport.h>
#include "internal.h"

// Routes each simulated access in two steps: route turns the virtual address into a physical one
// through the map table, then finds the device whose window holds it. sim_bus_read and
// sim_bus_write hand the offset within that window to the model's callbacks and record the access.
// The tables are unsorted arrays whose entries are removed by moving the last one into the gap.
// Misuse ends in sim_fail, and the code after such a call counts on it not returning: route would
// otherwise dereference a NULL map.
#define IOREMAP_BASE 0xC8000000UL /* fake handles, never physical addresses */
#define IOREMAP_END 0xE0000000UL
#define MAX_DEVICES 64
#define MAX_MAPS 64
#define MAX_REGIONS 64
#define MAX_FAILS 16

// The name, ops and ctx pointers are kept, not copied, so what they point to must stay valid until
// sim_bus_reset.
struct device_entry {
	const char *name;
	unsigned long phys, size;
	const struct sim_bus_ops *ops;
	void *ctx;
};

struct map_entry {
	uintptr_t va;
	unsigned long phys, size;
	bool dynamic; /* an ioremap handle */
};

struct region_entry {
	unsigned long start, n;
	const char *name;
	struct resource *res;
};

static struct device_entry devices[MAX_DEVICES];
static int n_devices;
static struct map_entry maps[MAX_MAPS];
static int n_maps;
static uintptr_t next_handle;
static struct region_entry regions[MAX_REGIONS];
static int n_regions;
static unsigned long region_fails[MAX_FAILS], ioremap_fails[MAX_FAILS];
static int n_region_fails, n_ioremap_fails;

static bool tracing = true;
static struct sim_bus_access *trace;
static size_t n_trace, cap_trace;

// The last hits of find_map and find_device, tried before the tables are scanned. They point into
// the arrays, so code that moves or drops entries must clear them.
static const struct map_entry *last_map;
static const struct device_entry *last_device;

void sim_bus_reset(void)
{
	int i;

	// Each claimed region owns its resource, so these are freed before the count is zeroed.
	// Handles start again from IOREMAP_BASE afterwards, so one kept from before the reset may
	// match a new mapping.
	for (i = 0; i < n_regions; i++)
		sim_host_free(regions[i].res);
	n_devices = 0;
	n_maps = 0;
	n_regions = 0;
	n_region_fails = 0;
	n_ioremap_fails = 0;
	next_handle = IOREMAP_BASE;
	last_map = NULL;
	last_device = NULL;
	tracing = true;
	sim_bus_trace_clear();
}

void sim_bus_add(const char *name, unsigned long phys, unsigned long size,
		 const struct sim_bus_ops *ops, void *ctx)
{
	int i;

	// Windows are half-open: with a device at 0x1000 of size 0x100, a new one at 0x1100 is
	// accepted and one at 0x10FF is not.
	for (i = 0; i < n_devices; i++)
		if (phys < devices[i].phys + devices[i].size && devices[i].phys < phys + size)
			sim_fail("bus: %s at %#lx overlaps %s", name, phys, devices[i].name);
	if (n_devices == MAX_DEVICES)
		sim_fail("bus: too many devices");
	devices[n_devices++] = (struct device_entry){ name, phys, size, ops, ctx };
	last_device = NULL;
}

static void add_map(uintptr_t va, unsigned long phys, unsigned long size, bool dynamic)
{
	if (n_maps == MAX_MAPS)
		sim_fail("bus: too many mappings");
	maps[n_maps++] = (struct map_entry){ va, phys, size, dynamic };
	last_map = NULL;
}

void sim_bus_map_static(uintptr_t va, unsigned long phys, unsigned long size)
{
	add_map(va, phys, size, false);
}

void sim_bus_fail_ioremap(unsigned long phys, bool fail)
{
	int i;

	// An address is listed at most once: setting it again changes nothing, and clearing one that
	// is not listed does nothing.
	for (i = 0; i < n_ioremap_fails; i++) {
		if (ioremap_fails[i] == phys) {
			if (!fail)
				ioremap_fails[i] = ioremap_fails[--n_ioremap_fails];
			return;
		}
	}
	if (fail && n_ioremap_fails < MAX_FAILS)
		ioremap_fails[n_ioremap_fails++] = phys;
}

void *sim_ioremap(unsigned long phys, size_t size)
{
	uintptr_t va;
	int i;

	// The failing address may lie anywhere in the requested range, not just at its start.
	for (i = 0; i < n_ioremap_fails; i++)
		if (ioremap_fails[i] >= phys && ioremap_fails[i] < phys + size)
			return NULL;
	if (!size)
		return NULL;
	va = next_handle;
	// A size of 0x1800 rounds up to 0x2000, and the next handle lies 0x3000 further on. Handles
	// are not reused before a reset, so an access through an unmapped one finds no mapping instead
	// of hitting a newer one.
	next_handle += ((size + 0xFFF) & ~0xFFFUL) + 0x1000; /* a guard page between */
	if (next_handle > IOREMAP_END)
		sim_fail("bus: ioremap window exhausted");
	add_map(va, phys, size, true);
	return (void *)va;
}

void sim_iounmap(volatile void *addr)
{
	int i;

	for (i = 0; i < n_maps; i++) {
		if (maps[i].dynamic && maps[i].va == (uintptr_t)addr) {
			// The last entry takes over the freed slot, so last_map could now point at a different
			// mapping or past the end of the table.
			maps[i] = maps[--n_maps];
			last_map = NULL;
			return;
		}
	}
	sim_fail("iounmap(%p): not an ioremap handle (or unmapped twice)", (void *)addr);
}

size_t sim_bus_mappings(void)
{
	size_t n = 0;
	int i;

	for (i = 0; i < n_maps; i++)
		n += maps[i].dynamic;
	return n;
}

static const struct map_entry *find_map(uintptr_t va)
{
	int i;

	// Comparing the offset with the size avoids computing va + size, which could wrap at the top
	// of the address space.
	if (last_map && va >= last_map->va && va - last_map->va < last_map->size)
		return last_map;
	for (i = 0; i < n_maps; i++) {
		if (va >= maps[i].va && va - maps[i].va < maps[i].size) {
			last_map = &maps[i];
			return last_map;
		}
	}
	return NULL;
}

static const struct device_entry *find_device(unsigned long phys)
{
	int i;

	if (last_device && phys >= last_device->phys && phys - last_device->phys < last_device->size)
		return last_device;
	for (i = 0; i < n_devices; i++) {
		if (phys >= devices[i].phys && phys - devices[i].phys < devices[i].size) {
			last_device = &devices[i];
			return last_device;
		}
	}
	return NULL;
}

static const struct device_entry *route(const volatile void *addr, unsigned int width,
					const char *op, unsigned long *phys)
{
	uintptr_t va = (uintptr_t)addr;
	const struct map_entry *m = find_map(va);
	const struct device_entry *d;

	if (!m)
		sim_fail("bus: %u-bit %s at %p, an address nothing maps", width * 8, op,
			 (void *)addr);
	// find_map checks only the first byte. A 4-byte access at offset 0xE of a 0x10-byte mapping
	// starts inside but would end at 0x12.
	if (va - m->va + width > m->size)
		sim_fail("bus: %u-bit %s at %p runs past its mapping", width * 8, op, (void *)addr);
	if (va % width)
		sim_fail("bus: unaligned %u-bit %s at %p", width * 8, op, (void *)addr);
	*phys = m->phys + (va - m->va);
	d = find_device(*phys);
	if (!d)
		sim_fail("bus: %u-bit %s at physical %#lx (%p): no device there", width * 8, op,
			 *phys, (void *)addr);
	// A mapping may be larger than the device behind it, so the end is checked against the device
	// window as well.
	if (*phys - d->phys + width > d->size)
		sim_fail("bus: %u-bit %s at %#lx runs past %s", width * 8, op, *phys, d->name);
	return d;
}

static void record(char op, unsigned int width, unsigned long phys, uint32_t value,
		   const char *device)
{
	struct sim_bus_access *last;

	if (!tracing)
		return;
	last = n_trace ? &trace[n_trace - 1] : NULL;
	// Only the newest entry is compared: 1000 polls reading the same value become one entry with
	// count 1000, while a write or a changed value in between starts a new one. The entry keeps
	// the time of its first read.
	if (op == 'r' && last && last->op == 'r' && last->phys == phys &&
	    last->width == width && last->value == value) {
		last->count++;
		return;
	}
	if (n_trace == cap_trace) {
		cap_trace = cap_trace ? 2 * cap_trace : 1024;
		trace = sim_host_realloc(trace, cap_trace * sizeof(*trace));
	}
	trace[n_trace++] = (struct sim_bus_access){ op, (uint8_t)width, phys, value, 1,
						    sim_clock_ns(), device };
}

uint32_t sim_bus_read(const volatile void *addr, unsigned int width)
{
	unsigned long phys;
	const struct device_entry *d = route(addr, width, "read", &phys);
	uint32_t value = 0;

	// The value is known only after the model has answered, so a read is recorded after the
	// callback and a refused read leaves no entry.
	if (!d->ops->read || !d->ops->read(d->ctx, (uint32_t)(phys - d->phys), width, &value))
		sim_fail("bus: %s refuses a %u-bit read at +%#lx", d->name, width * 8,
			 phys - d->phys);
	record('r', width, phys, value, d->name);
	sim_time_bus_access();
	return value;
}

void sim_bus_write(volatile void *addr, unsigned int width, uint32_t value)
{
	unsigned long phys;
	const struct device_entry *d = route(addr, width, "write", &phys);

	// Recorded before the model acts, so the trace already holds the write if the callback refuses
	// it or causes further accesses.
	record('w', width, phys, value, d->name);
	if (!d->ops->write || !d->ops->write(d->ctx, (uint32_t)(phys - d->phys), width, value))
		sim_fail("bus: %s refuses a %u-bit write of %#x at +%#lx", d->name, width * 8,
			 value, phys - d->phys);
	sim_time_bus_access();
}

void sim_bus_trace(bool on)
{
	// Switching off keeps the entries recorded so far.
	tracing = on;
}

void sim_bus_trace_clear(void)
{
	sim_host_free(trace);
	trace = NULL;
	n_trace = 0;
	cap_trace = 0;
}

size_t sim_bus_trace_count(void)
{
	return n_trace;
}

const struct sim_bus_access *sim_bus_trace_at(size_t i)
{
	// The pointer holds only until the trace next grows or is cleared, since both can release the
	// array.
	return i < n_trace ? &trace[i] : NULL;
}

/* ---- I/O memory regions ---- */

void sim_region_fail(unsigned long start, bool fail)
{
	int i;

	for (i = 0; i < n_region_fails; i++) {
		if (region_fails[i] == start) {
			if (!fail)
				region_fails[i] = region_fails[--n_region_fails];
			return;
		}
	}
	if (fail && n_region_fails < MAX_FAILS)
		region_fails[n_region_fails++] = start;
}

void *sim_request_mem_region(unsigned long start, unsigned long n, const char *name)
{
	struct resource *res;
	int i;

	// Matches the exact start of the request, unlike the ioremap failures, which match within a
	// range.
	for (i = 0; i < n_region_fails; i++)
		if (region_fails[i] == start)
			return NULL;
	for (i = 0; i < n_regions; i++)
		if (start < regions[i].start + regions[i].n && regions[i].start < start + n)
			return NULL;
	if (n_regions == MAX_REGIONS)
		sim_fail("too many I/O memory regions");
	res = sim_host_calloc(1, sizeof(*res));
	res->start = start;
	// The end is inclusive: start 0x1000 with n 0x100 gives 0x10FF.
	res->end = start + n - 1;
	res->name = name;
	res->flags = IORESOURCE_MEM;
	regions[n_regions++] = (struct region_entry){ start, n, name, res };
	return res;
}

void sim_release_mem_region(unsigned long start, unsigned long n)
{
	int i;

	for (i = 0; i < n_regions; i++) {
		// Start and length must both equal those of the claim; part of a region cannot be
		// released. The resource returned by the request is freed here.
		if (regions[i].start == start && regions[i].n == n) {
			sim_host_free(regions[i].res);
			regions[i] = regions[--n_regions];
			return;
		}
	}
	sim_fail("release_mem_region(%#lx, %lu): no such region was claimed", start, n);
}

bool sim_region_claimed(unsigned long start, unsigned long n, const char **name)
{
	int i;

	for (i = 0; i < n_regions; i++) {
		if (regions[i].start == start && regions[i].n == n) {
			// The name is written only when the region is found; otherwise the caller's pointer is
			// left untouched.
			if (name)
				*name = regions[i].name;
			return true;
		}
	}
	return false;
}

size_t sim_regions_claimed(void)
{
	return (size_t)n_regions;
}

void sim_bus_leftovers(char *buf, size_t size)
{
	int i;

	for (i = 0; i < n_regions; i++)
		sim_appendf(buf, size, "I/O memory region %#lx+%lu (\"%s\") claimed\n",
			    regions[i].start, regions[i].n, regions[i].name ? regions[i].name : "");
	// Static mappings belong to the board and are not reported as leftovers.
	for (i = 0; i < n_maps; i++)
		if (maps[i].dynamic)
			sim_appendf(buf, size, "ioremap of %#lx+%lu not unmapped\n", maps[i].phys,
				    maps[i].size);
}
