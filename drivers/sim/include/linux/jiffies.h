/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: HZ 100 as in s3c2410_defconfig; jiffies follows the simulated clock. */
#ifndef SIM_LINUX_JIFFIES_H
#define SIM_LINUX_JIFFIES_H

#include <linux/types.h>
#include <sim/bridge.h>

/* Converts between time units and ticks of 10 ms, and compares tick counts in a way that survives
   wraparound. */
#define HZ 100
#define MSEC_PER_SEC 1000L
#define USEC_PER_SEC 1000000L
/* Lies 30000 ticks, or 300 s, below the 32-bit wrap; the cast through unsigned int keeps the upper
   half zero where long has 64 bits. */
#define INITIAL_JIFFIES ((unsigned long)(unsigned int)(-300 * HZ))
#define MAX_JIFFY_OFFSET ((LONG_MAX >> 1) - 1)

/* The sign of the difference gives the order even across the wrap, provided the two are less than
   half the range apart: for a = 5 and b = ULONG_MAX it is -6, so a is later. */
#define time_after(a, b) ((long)((b) - (a)) < 0)
#define time_before(a, b) time_after(b, a)
#define time_after_eq(a, b) ((long)((a) - (b)) >= 0)
#define time_before_eq(a, b) time_after_eq(b, a)
#define time_is_before_jiffies(a) time_after(jiffies, a)
#define time_is_after_jiffies(a) time_before(jiffies, a)

static inline unsigned long msecs_to_jiffies(const unsigned int m)
{
	/* Rounds up so that a timeout is not cut short: 11 ms gives (11 + 9) / 10 = 2 ticks, and 0
	   stays 0. */
	return (m + (MSEC_PER_SEC / HZ) - 1) / (MSEC_PER_SEC / HZ);
}

static inline unsigned long usecs_to_jiffies(const unsigned int u)
{
	return (u + (USEC_PER_SEC / HZ) - 1) / (USEC_PER_SEC / HZ);
}

static inline unsigned int jiffies_to_msecs(const unsigned long j)
{
	return (MSEC_PER_SEC / HZ) * j;
}

static inline unsigned int jiffies_to_usecs(const unsigned long j)
{
	return (USEC_PER_SEC / HZ) * j;
}

#endif
