/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: compiler attributes and sparse annotations (empty outside sparse). */
#ifndef SIM_LINUX_COMPILER_TYPES_H
#define SIM_LINUX_COMPILER_TYPES_H

#define __user
#define __iomem
#define __force
#define __kernel
#define __rcu
#define __percpu
#define __bitwise
/* The lock annotations discard their argument unevaluated, so it has no effect at run time. */
#define __must_hold(x)
#define __acquires(x)
#define __releases(x)

#define __init
#define __exit
#define __initdata
#define __exitdata
#define __initconst
#define __devinit
#define __always_inline inline __attribute__((__always_inline__))
#define noinline __attribute__((__noinline__))
#define __noreturn __attribute__((__noreturn__))
#define __maybe_unused __attribute__((__unused__))
#define __always_unused __attribute__((__unused__))
#define __used __attribute__((__used__))
#define __must_check __attribute__((__warn_unused_result__))
#define __packed __attribute__((__packed__))
#define __aligned(x) __attribute__((__aligned__(x)))
#define __printf(a, b) __attribute__((__format__(printf, a, b)))
#define __scanf(a, b) __attribute__((__format__(scanf, a, b)))
#define __cold __attribute__((__cold__))
#define __weak __attribute__((__weak__))
#define __section(s) __attribute__((__section__(s)))
/* Stands as a statement of its own, with a semicolon, right before the next case label. */
#define fallthrough __attribute__((__fallthrough__))

/* The !! reduces x to 0 or 1, because __builtin_expect compares with exactly 1: a flag test that
   yields 4 still counts as likely. The result is that 0 or 1, not x itself. */
#define likely(x) __builtin_expect(!!(x), 1)
#define unlikely(x) __builtin_expect(!!(x), 0)
/* Emits no instruction, but the memory clobber stops the compiler from keeping memory values in
   registers across this point. It does not order accesses on the CPU. */
#define barrier() __asm__ __volatile__("" : : : "memory")

#endif
