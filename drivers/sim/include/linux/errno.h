/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: error numbers (the Linux values). */
#ifndef SIM_LINUX_ERRNO_H
#define SIM_LINUX_ERRNO_H

/* Names the error numbers that kernel-style functions return negated, so a rejected argument comes
   back as -EINVAL, which is -22. */
#define EPERM 1
#define ENOENT 2
#define ESRCH 3
#define EINTR 4
#define EIO 5
#define ENXIO 6
#define E2BIG 7
#define ENOEXEC 8
#define EBADF 9
#define ECHILD 10
#define EAGAIN 11
#define ENOMEM 12
#define EACCES 13
#define EFAULT 14
#define EBUSY 16
#define EEXIST 17
#define ENODEV 19
#define ENOTDIR 20
#define EINVAL 22
#define ENFILE 23
#define EMFILE 24
#define ENOTTY 25
#define EFBIG 27
#define ENOSPC 28
#define ESPIPE 29
#define EROFS 30
#define EPIPE 32
#define EDOM 33
#define ERANGE 34
#define EDEADLK 35
#define ENOSYS 38
#define ENODATA 61
#define ETIME 62
#define EPROTO 71
#define EOVERFLOW 75
#define EOPNOTSUPP 95
#define ETIMEDOUT 110

/* Kernel-internal codes, never seen by user space. */
#define ERESTARTSYS 512
/* Restarts the interrupted system call whatever the signal handler's flags say, while ERESTARTSYS
   depends on SA_RESTART. */
#define ERESTARTNOINTR 513
#define ENOIOCTLCMD 515
/* A probe returns this when something it depends on is not there yet, to be tried again later. */
#define EPROBE_DEFER 517

#endif
