/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: atomic bit operations (real atomics, so that threads can race them). */
#ifndef SIM_LINUX_BITOPS_H
#define SIM_LINUX_BITOPS_H

#include <linux/types.h>
#include <linux/bits.h>

/* Treats an array of unsigned longs as one string of bits and works on single bits with
   sequentially consistent atomics. One macro picks the word and the other the bit inside it: with
   64-bit longs, bit 70 is bit 6 of word 1. */
#define __SIM_BIT_WORD(nr, addr) ((addr) + (nr) / BITS_PER_LONG)
#define __SIM_BIT_MASK(nr) (1UL << ((nr) % BITS_PER_LONG))

static inline void set_bit(long nr, volatile unsigned long *addr)
{
	__atomic_fetch_or(__SIM_BIT_WORD(nr, addr), __SIM_BIT_MASK(nr), __ATOMIC_SEQ_CST);
}

static inline void clear_bit(long nr, volatile unsigned long *addr)
{
	__atomic_fetch_and(__SIM_BIT_WORD(nr, addr), ~__SIM_BIT_MASK(nr), __ATOMIC_SEQ_CST);
}

static inline void change_bit(long nr, volatile unsigned long *addr)
{
	__atomic_fetch_xor(__SIM_BIT_WORD(nr, addr), __SIM_BIT_MASK(nr), __ATOMIC_SEQ_CST);
}

static inline bool test_and_set_bit(long nr, volatile unsigned long *addr)
{
	/* The fetch returns the word as it was before the OR, so when two threads race to set a clear
	   bit, only one of them gets false. */
	return __atomic_fetch_or(__SIM_BIT_WORD(nr, addr), __SIM_BIT_MASK(nr),
				 __ATOMIC_SEQ_CST) & __SIM_BIT_MASK(nr);
}

static inline bool test_and_clear_bit(long nr, volatile unsigned long *addr)
{
	return __atomic_fetch_and(__SIM_BIT_WORD(nr, addr), ~__SIM_BIT_MASK(nr),
				  __ATOMIC_SEQ_CST) & __SIM_BIT_MASK(nr);
}

static inline bool test_bit(long nr, const volatile unsigned long *addr)
{
	return __atomic_load_n(__SIM_BIT_WORD(nr, addr), __ATOMIC_SEQ_CST) & __SIM_BIT_MASK(nr);
}

/* The kernel's double-underscore forms are not atomic; here they are as strong as the plain ones. */
#define __set_bit(nr, addr) set_bit(nr, addr)
#define __clear_bit(nr, addr) clear_bit(nr, addr)
#define clear_bit_unlock(nr, addr) clear_bit(nr, addr)
#define test_and_set_bit_lock(nr, addr) test_and_set_bit(nr, addr)

#endif
