// SPDX-License-Identifier: GPL-2.0
/*
 * Allocations: kmalloc/vmalloc on the host heap with a header that links the
 * block into a list, so that leaks are reported and bad frees caught; the
 * n-th allocation can be made to fail; a sleeping allocation in atomic
 * context fails the test.
 */
#include <linux/gfp.h>
#include "internal.h"

#define BLOCK_MAGIC 0x4b4d414cu
#define FREED_MAGIC 0x46524545u

struct block {
	u32 magic;
	const char *kind;
	size_t size;
	struct block *prev, *next;
	u64 pad; /* keeps the payload 16-byte aligned */
};

static struct block *blocks;
static size_t n_blocks;
static unsigned long fail_countdown;

void sim_slab_reset(void)
{
	while (blocks) {
		struct block *b = blocks;

		blocks = b->next;
		b->magic = FREED_MAGIC;
		sim_host_free(b);
	}
	n_blocks = 0;
	fail_countdown = 0;
}

void sim_alloc_fail_nth(unsigned long n)
{
	fail_countdown = n;
}

void *sim_kmalloc(size_t size, unsigned int gfp, bool zero, const char *kind)
{
	struct block *b;

	if (gfp & __GFP_RECLAIM)
		sim_might_sleep(kind);
	if (fail_countdown && --fail_countdown == 0)
		return NULL;
	b = zero ? sim_host_calloc(1, sizeof(*b) + size) : sim_host_malloc(sizeof(*b) + size);
	b->magic = BLOCK_MAGIC;
	b->kind = kind;
	b->size = size;
	sim_host_lock();
	b->prev = NULL;
	b->next = blocks;
	if (blocks)
		blocks->prev = b;
	blocks = b;
	n_blocks++;
	sim_host_unlock();
	return b + 1;
}

void sim_kfree(const void *p, const char *kind)
{
	struct block *b;

	if (!p)
		return;
	b = (struct block *)p - 1;
	if (b->magic == FREED_MAGIC)
		sim_fail("%s free of %p twice", kind, p);
	if (b->magic != BLOCK_MAGIC)
		sim_fail("%s free of %p, which no allocation returned", kind, p);
	if (strcmp(b->kind, kind) != 0)
		sim_fail("%s free of %p, which came from %s", kind, p, b->kind);
	sim_host_lock();
	if (b->prev)
		b->prev->next = b->next;
	else
		blocks = b->next;
	if (b->next)
		b->next->prev = b->prev;
	n_blocks--;
	sim_host_unlock();
	b->magic = FREED_MAGIC;
	sim_host_free(b);
}

size_t sim_allocations(void)
{
	return n_blocks;
}

void sim_slab_leftovers(char *buf, size_t size)
{
	struct block *b;

	for (b = blocks; b; b = b->next)
		sim_appendf(buf, size, "%s of %zu bytes at %p not freed\n", b->kind, b->size,
			    (void *)(b + 1));
}
