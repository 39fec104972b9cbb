/* SPDX-License-Identifier: GPL-2.0 */
/*
 * The few C library and system services the harness core needs. The core is
 * compiled against the stand-in kernel headers (like a driver); host.c is the
 * one file compiled against the C library and provides these.
 */
#ifndef SIM_CORE_HOST_H
#define SIM_CORE_HOST_H

#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

void *sim_host_malloc(size_t n);
void *sim_host_calloc(size_t n, size_t size);
void *sim_host_realloc(void *p, size_t n);
void sim_host_free(void *p);
char *sim_host_strdup(const char *s);

void sim_host_vreport(const char *fmt, va_list ap);
__attribute__((__format__(printf, 1, 2))) void sim_host_report(const char *fmt, ...);
__attribute__((__noreturn__)) void sim_host_abort(void);
const char *sim_host_getenv(const char *name);

void *sim_host_dlopen(const char *path);
const char *sim_host_dlerror(void);
void *sim_host_dlsym(void *handle, const char *symbol);
void sim_host_dlclose(void *handle);
/* Whether ptr lies in the object loaded as handle. */
bool sim_host_ptr_in_object(void *handle, const void *ptr);

long sim_host_strtol(const char *s, char **end, int base);
unsigned long sim_host_strtoul(const char *s, char **end, int base);

void sim_host_lock(void);
void sim_host_unlock(void);
void sim_host_yield(void);
uintptr_t sim_host_thread_token(void);

#endif
