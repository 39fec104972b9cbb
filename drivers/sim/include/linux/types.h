/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: the kernel's fixed-size and system types. */
#ifndef SIM_LINUX_TYPES_H
#define SIM_LINUX_TYPES_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <linux/compiler_types.h>

/* Builds the kernel's integer names on the fixed-width types of stdint.h. The __le and __be names
   are plain aliases, so the compiler does not catch a missing byte swap. */
typedef uint8_t u8;
typedef uint16_t u16;
typedef uint32_t u32;
typedef uint64_t u64;
typedef int8_t s8;
typedef int16_t s16;
typedef int32_t s32;
typedef int64_t s64;
typedef u8 __u8;
typedef u16 __u16;
typedef u32 __u32;
typedef u64 __u64;
typedef s8 __s8;
typedef s16 __s16;
typedef s32 __s32;
typedef s64 __s64;
typedef u16 __le16;
typedef u32 __le32;
typedef u16 __be16;
typedef u32 __be32;

typedef long ssize_t;
typedef long long loff_t;
typedef u32 dev_t;
typedef unsigned short umode_t;
typedef unsigned int gfp_t;
typedef unsigned long phys_addr_t;
typedef phys_addr_t resource_size_t;
typedef unsigned int __poll_t;
typedef int pid_t;
typedef long long ktime_t;

/* Wrapping the counter in a struct stops plain arithmetic on an atomic_t, or assigning an int to
   it, from compiling. */
typedef struct {
	int counter;
} atomic_t;

#endif
