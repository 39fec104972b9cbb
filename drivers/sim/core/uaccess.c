// SPDX-License-Identifier: GPL-2.0
/*
 * User memory: the buffers a test maps (sim_user_alloc) are the only user
 * bytes that exist. access_ok checks only that a range lies in user space;
 * a copy moves the bytes up to the first one that is not mapped and returns
 * how many it could not move, like the kernel's. Every copy is recorded.
 */
#include "internal.h"

#define USER_TOP 0x0000800000000000ULL	   /* end of user space (x86-64 layout) */
#define UNMAPPED_ADDRESS 0x10000UL	   /* never a test buffer */
#define KERNEL_ADDRESS 0xffff888000001000ULL /* outside user space */

struct user_region {
	uintptr_t base;
	size_t size;
};

static struct user_region *regions;
static size_t n_regions, cap_regions;
static struct sim_user_copy *copies;
static size_t n_copies, cap_copies;

void sim_user_reset(void)
{
	size_t i;

	for (i = 0; i < n_regions; i++)
		sim_host_free((void *)regions[i].base);
	sim_host_free(regions);
	regions = NULL;
	n_regions = 0;
	cap_regions = 0;
	sim_host_free(copies);
	copies = NULL;
	n_copies = 0;
	cap_copies = 0;
}

void *sim_user_alloc(size_t n)
{
	void *p = sim_host_calloc(1, n ? n : 1);

	sim_host_lock();
	if (n_regions == cap_regions) {
		cap_regions = cap_regions ? 2 * cap_regions : 16;
		regions = sim_host_realloc(regions, cap_regions * sizeof(*regions));
	}
	regions[n_regions++] = (struct user_region){ (uintptr_t)p, n };
	sim_host_unlock();
	return p;
}

void sim_user_free(void *p)
{
	size_t i;

	sim_host_lock();
	for (i = 0; i < n_regions; i++) {
		if (regions[i].base == (uintptr_t)p) {
			regions[i] = regions[--n_regions];
			sim_host_unlock();
			sim_host_free(p);
			return;
		}
	}
	sim_host_unlock();
	sim_fail("sim_user_free(%p): not a user buffer", p);
}

void *sim_user_unmapped(void)
{
	return (void *)UNMAPPED_ADDRESS;
}

void *sim_user_kernel_address(void)
{
	return (void *)(uintptr_t)KERNEL_ADDRESS;
}

bool sim_access_ok(const void *p, unsigned long n)
{
	uintptr_t a = (uintptr_t)p;

	return a <= USER_TOP && n <= USER_TOP - a;
}

/* Bytes from p that are mapped, up to n. */
static size_t mapped_prefix(uintptr_t p, size_t n)
{
	size_t i;

	for (i = 0; i < n_regions; i++) {
		if (p >= regions[i].base && p - regions[i].base < regions[i].size) {
			size_t avail = regions[i].size - (p - regions[i].base);

			return avail < n ? avail : n;
		}
	}
	return 0;
}

static unsigned long copy(char dir, void *kbuf, uintptr_t uaddr, unsigned long n)
{
	size_t ok = 0;

	sim_might_sleep(dir == 'o' ? "copy_to_user" : "copy_from_user");
	sim_call_sleep_hook(dir == 'o' ? "copy_to_user" : "copy_from_user");
	sim_host_lock();
	if (sim_access_ok((const void *)uaddr, n))
		ok = mapped_prefix(uaddr, n);
	if (ok) {
		size_t i;

		/* byte by byte: the copy may fault and sleep at any byte */
		for (i = 0; i < ok; i++) {
			if (i) {
				sim_host_unlock();
				sim_call_access_hook("user copy");
				sim_host_lock();
			}
			if (dir == 'o')
				((char *)uaddr)[i] = ((const char *)kbuf)[i];
			else
				((char *)kbuf)[i] = ((const char *)uaddr)[i];
		}
	}
	if (dir == 'i' && ok < n)
		memset((char *)kbuf + ok, 0, n - ok);
	if (n_copies == cap_copies) {
		cap_copies = cap_copies ? 2 * cap_copies : 64;
		copies = sim_host_realloc(copies, cap_copies * sizeof(*copies));
	}
	copies[n_copies++] = (struct sim_user_copy){ dir, uaddr, n, n - ok };
	sim_host_unlock();
	return n - ok;
}

unsigned long sim_copy_to_user(void *to, const void *from, unsigned long n)
{
	return copy('o', (void *)from, (uintptr_t)to, n);
}

unsigned long sim_copy_from_user(void *to, const void *from, unsigned long n)
{
	return copy('i', to, (uintptr_t)from, n);
}

unsigned long sim_clear_user(void *to, unsigned long n)
{
	size_t ok = 0;

	sim_might_sleep("clear_user");
	if (sim_access_ok(to, n))
		ok = mapped_prefix((uintptr_t)to, n);
	memset(to, 0, ok);
	return n - ok;
}

size_t sim_user_copies(void)
{
	return n_copies;
}

const struct sim_user_copy *sim_user_copy_at(size_t i)
{
	return i < n_copies ? &copies[i] : NULL;
}
