/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: I/O memory regions, kept in a table that tests inspect and can make refuse. */
#ifndef SIM_LINUX_IOPORT_H
#define SIM_LINUX_IOPORT_H

#include <linux/types.h>
#include <sim/bridge.h>

struct resource {
	resource_size_t start;
	resource_size_t end;
	const char *name;
	unsigned long flags;
};

#define IORESOURCE_MEM 0x00000200
#define resource_size(r) ((r)->end - (r)->start + 1)

#define request_mem_region(start, n, name)                                                 \
	((struct resource *)sim_request_mem_region((start), (n), (name)))
#define release_mem_region(start, n) sim_release_mem_region((start), (n))

#endif
