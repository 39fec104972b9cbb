// SPDX-License-Identifier: GPL-2.0
/* Kernel library routines that the C library does not have under these names. */
#include "internal.h"

// Formats, copies and parses strings with the kernel's return conventions, and hands out the one
// static task that serves as the current process.
int scnprintf(char *buf, size_t size, const char *fmt, ...)
{
	va_list ap;
	int n;

	if (!size)
		return 0;
	va_start(ap, fmt);
	n = vsnprintf(buf, size, fmt, ap);
	va_end(ap);
	if (n < 0)
		return 0;
	// vsnprintf returns the length it wanted: 11 characters into size 8 give 7, the number really
	// stored.
	return (size_t)n >= size ? (int)size - 1 : n;
}

size_t strscpy(char *dest, const char *src, size_t count)
{
	size_t len = strnlen(src, count);

	if (!count)
		return (size_t)-E2BIG;
	// No terminator within count: "abcd" with count 4 is stored as "abc" and reported as too long.
	if (len == count) {
		memcpy(dest, src, count - 1);
		dest[count - 1] = '\0';
		return (size_t)-E2BIG;
	}
	memcpy(dest, src, len + 1);
	return len;
}

int kstrtoul(const char *s, unsigned int base, unsigned long *res)
{
	char *end;
	unsigned long v;

	if (!s || !*s || *s == '-')
		return -EINVAL;
	v = sim_host_strtoul(s, &end, (int)base);
	// One trailing newline is accepted, as text written with echo ends in one.
	if (*end == '\n')
		end++;
	if (*end)
		return -EINVAL;
	*res = v;
	return 0;
}

int kstrtoint(const char *s, unsigned int base, int *res)
{
	char *end;
	long v;

	if (!s || !*s)
		return -EINVAL;
	v = sim_host_strtol(s, &end, (int)base);
	if (*end == '\n')
		end++;
	if (*end)
		return -EINVAL;
	if (v > INT_MAX || v < INT_MIN)
		return -ERANGE;
	*res = (int)v;
	return 0;
}

static struct task_struct task = { .pid = 1000, .comm = "recorder" };

struct task_struct *sim_current_task(void)
{
	return &task;
}
