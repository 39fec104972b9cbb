/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: allocations are counted (leaks fail the unload check) and can be made to fail. */
#ifndef SIM_LINUX_SLAB_H
#define SIM_LINUX_SLAB_H

#include <linux/types.h>
#include <linux/gfp.h>
#include <sim/bridge.h>

static inline void *kmalloc(size_t size, gfp_t flags)
{
	return sim_kmalloc(size, flags, (flags & __GFP_ZERO) != 0, "kmalloc");
}

static inline void *kzalloc(size_t size, gfp_t flags)
{
	return sim_kmalloc(size, flags, true, "kmalloc");
}

static inline void *kmalloc_array(size_t n, size_t size, gfp_t flags)
{
	if (size && n > (size_t)-1 / size)
		return NULL;
	return kmalloc(n * size, flags);
}

static inline void *kcalloc(size_t n, size_t size, gfp_t flags)
{
	return kmalloc_array(n, size, flags | __GFP_ZERO);
}

static inline void kfree(const void *p)
{
	sim_kfree(p, "kmalloc");
}

#endif
