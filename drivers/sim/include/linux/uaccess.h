/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: user memory. access_ok only checks that the range lies in user
 * space, as the kernel's does; the copies then fault on bytes that the test has
 * not mapped (sim_user_alloc), copy what they can and return what they could not.
 * Every copy is recorded. Copying in atomic context fails the test.
 */
#ifndef SIM_LINUX_UACCESS_H
#define SIM_LINUX_UACCESS_H

#include <linux/types.h>
#include <linux/compiler.h>
#include <linux/errno.h>
#include <sim/bridge.h>

#define access_ok(addr, size) sim_access_ok((const void *)(addr), (unsigned long)(size))

static inline unsigned long __must_check copy_to_user(void __user *to, const void *from,
						      unsigned long n)
{
	return sim_copy_to_user((void *)to, from, n);
}

static inline unsigned long __must_check copy_from_user(void *to, const void __user *from,
							unsigned long n)
{
	return sim_copy_from_user(to, (const void *)from, n);
}

static inline unsigned long __must_check clear_user(void __user *to, unsigned long n)
{
	return sim_clear_user((void *)to, n);
}

#define get_user(x, ptr)                                                                    \
	({                                                                                  \
		unsigned long long __gu_raw = 0;                                            \
		_Static_assert(sizeof(*(ptr)) <= sizeof(__gu_raw), "get_user size");        \
		int __gu_err = sim_copy_from_user(&__gu_raw, (const void *)(ptr),           \
						  sizeof(*(ptr))) ? -EFAULT : 0;            \
		if (__gu_err)                                                               \
			__gu_raw = 0;                                                       \
		(x) = (__typeof__(*(ptr)))__gu_raw;                                         \
		__gu_err;                                                                   \
	})

#define put_user(x, ptr)                                                                    \
	({                                                                                  \
		__typeof__(*(ptr)) __pu_val = (x);                                          \
		sim_copy_to_user((void *)(ptr), &__pu_val, sizeof(*(ptr))) ? -EFAULT : 0;   \
	})

#define __get_user(x, ptr) get_user(x, ptr)
#define __put_user(x, ptr) put_user(x, ptr)

#endif
