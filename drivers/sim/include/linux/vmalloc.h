/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_VMALLOC_H
#define SIM_LINUX_VMALLOC_H
#include <linux/types.h>
#include <linux/gfp.h>
#include <sim/bridge.h>
/* Passes vmalloc calls to the simulator's allocator under the kind "vmalloc", the same kind that
   vfree hands over, with GFP_KERNEL as the flags. */
static inline void *vmalloc(unsigned long size)
{
	return sim_kmalloc(size, GFP_KERNEL, false, "vmalloc");
}
static inline void *vzalloc(unsigned long size)
{
	return sim_kmalloc(size, GFP_KERNEL, true, "vmalloc");
}
static inline void vfree(const void *p)
{
	sim_kfree(p, "vmalloc");
}
#endif
