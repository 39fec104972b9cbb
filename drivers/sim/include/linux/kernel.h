/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_KERNEL_H
#define SIM_LINUX_KERNEL_H

#include <stdarg.h>
#include <linux/types.h>
#include <linux/compiler.h>
#include <linux/limits.h>
#include <linux/minmax.h>
#include <linux/printk.h>
#include <linux/bug.h>
#include <linux/err.h>
#include <linux/string.h>

/* Gathers the basic kernel headers and adds small helpers for arrays, rounding and pointers, with
   the formatting and parsing calls. ARRAY_SIZE needs a real array, as a pointer would give a wrong
   count. */
#define ARRAY_SIZE(a) (sizeof(a) / sizeof((a)[0]))
#define DIV_ROUND_UP(n, d) (((n) + (d) - 1) / (d))
/* Rounds up, and a must be a power of two: ALIGN(13, 8) is 20 & ~7 = 16. */
#define ALIGN(x, a) (((x) + (a) - 1) & ~((__typeof__(x))(a) - 1))
/* Steps back from a member to the structure around it. Nothing checks that ptr really points at
   that member. */
#define container_of(ptr, type, member) ((type *)((char *)(ptr) - offsetof(type, member)))
#define swap(a, b) do { __typeof__(a) _t = (a); (a) = (b); (b) = _t; } while (0)
#define abs(x) ({ __typeof__(x) _a = (x); _a < 0 ? -_a : _a; })

__printf(2, 3) int sprintf(char *buf, const char *fmt, ...);
__printf(3, 4) int snprintf(char *buf, size_t size, const char *fmt, ...);
int vsnprintf(char *buf, size_t size, const char *fmt, va_list args);
/* Returns the characters actually stored, where snprintf returns the length the full text would
   need. */
__printf(3, 4) int scnprintf(char *buf, size_t size, const char *fmt, ...);
__scanf(2, 3) int sscanf(const char *buf, const char *fmt, ...);
int kstrtoint(const char *s, unsigned int base, int *res);
int kstrtoul(const char *s, unsigned int base, unsigned long *res);

#endif
