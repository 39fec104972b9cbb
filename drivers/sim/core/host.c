// SPDX-License-Identifier: GPL-2.0
/* The harness core's C library and system services (see host.h). */
#define _GNU_SOURCE
#include "host.h"

#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Wraps the C library, the dynamic loader and the host's threads for the rest of the core. The
// allocators never return NULL: they abort when memory runs out, and they ask for at least one
// byte so that a NULL from the library can only mean failure.
void *sim_host_malloc(size_t n)
{
	void *p = malloc(n ? n : 1);

	if (!p)
		abort();
	return p;
}

void *sim_host_calloc(size_t n, size_t size)
{
	void *p = calloc(n ? n : 1, size ? size : 1);

	if (!p)
		abort();
	return p;
}

void *sim_host_realloc(void *p, size_t n)
{
	void *q = realloc(p, n ? n : 1);

	if (!q)
		abort();
	return q;
}

void sim_host_free(void *p)
{
	free(p);
}

char *sim_host_strdup(const char *s)
{
	char *d = strdup(s ? s : "");

	if (!d)
		abort();
	return d;
}

void sim_host_vreport(const char *fmt, va_list ap)
{
	vfprintf(stderr, fmt, ap);
	fflush(stderr);
}

void sim_host_report(const char *fmt, ...)
{
	va_list ap;

	va_start(ap, fmt);
	sim_host_vreport(fmt, ap);
	va_end(ap);
}

void sim_host_abort(void)
{
	abort();
}

const char *sim_host_getenv(const char *name)
{
	return getenv(name);
}

void *sim_host_dlopen(const char *path)
{
	// RTLD_NOW makes unresolved functions fail at load rather than at the first call, and
	// RTLD_LOCAL keeps the object's symbols from resolving references in objects loaded later.
	return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

const char *sim_host_dlerror(void)
{
	return dlerror();
}

void *sim_host_dlsym(void *handle, const char *symbol)
{
	return dlsym(handle, symbol);
}

void sim_host_dlclose(void *handle)
{
	dlclose(handle);
}

bool sim_host_ptr_in_object(void *handle, const void *ptr)
{
	struct link_map *map = NULL;
	Dl_info info;

	if (!ptr || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
		return false;
	if (!dladdr(ptr, &info))
		return false;
	// Both names come from the loader, so equal paths mean that the address lies in the object
	// behind handle.
	return info.dli_fname && strcmp(info.dli_fname, map->l_name) == 0;
}

long sim_host_strtol(const char *s, char **end, int base)
{
	return strtol(s, end, base);
}

unsigned long sim_host_strtoul(const char *s, char **end, int base)
{
	return strtoul(s, end, base);
}

// Not recursive: code between sim_host_lock and sim_host_unlock must not take it again.
static pthread_mutex_t host_mutex = PTHREAD_MUTEX_INITIALIZER;

void sim_host_lock(void)
{
	pthread_mutex_lock(&host_mutex);
}

void sim_host_unlock(void)
{
	pthread_mutex_unlock(&host_mutex);
}

void sim_host_yield(void)
{
	sched_yield();
}

uintptr_t sim_host_thread_token(void)
{
	static _Thread_local char token;

	// The address of a thread-local is distinct among live threads and never 0, which the lock
	// code uses to mean free.
	return (uintptr_t)&token;
}
