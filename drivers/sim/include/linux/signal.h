/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_SIGNAL_H
#define SIM_LINUX_SIGNAL_H
/* Defines signal numbers and the SIGIO band reasons for driver code, with the numbering Linux uses
   on ARM and x86. */
#define SIGHUP 1
#define SIGINT 2
#define SIGKILL 9
#define SIGUSR1 10
#define SIGUSR2 12
#define SIGPIPE 13
#define SIGALRM 14
#define SIGTERM 15
#define SIGURG 23
#define SIGIO 29
#define SIGPOLL SIGIO
/* si_code values for SIGIO (band reasons) */
#define POLL_IN 1
#define POLL_OUT 2
#define POLL_MSG 3
#define POLL_ERR 4
#define POLL_PRI 5
#define POLL_HUP 6
#endif
