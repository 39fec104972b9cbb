/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_POLL_H
#define SIM_LINUX_POLL_H

#include <linux/types.h>
#include <linux/wait.h>
#include <linux/fs.h>

/* Defines the poll event bits and the table handed to a driver's poll method. The method passes
   its wait queues to poll_wait and returns the mask of events that are ready now. */
#define POLLIN 0x0001
#define POLLPRI 0x0002
#define POLLOUT 0x0004
#define POLLERR 0x0008
#define POLLHUP 0x0010
#define POLLNVAL 0x0020
#define POLLRDNORM 0x0040
#define POLLRDBAND 0x0080
#define POLLWRNORM 0x0100
#define EPOLLIN ((__poll_t)POLLIN)
#define EPOLLPRI ((__poll_t)POLLPRI)
#define EPOLLOUT ((__poll_t)POLLOUT)
#define EPOLLERR ((__poll_t)POLLERR)
#define EPOLLHUP ((__poll_t)POLLHUP)
#define EPOLLRDNORM ((__poll_t)POLLRDNORM)
#define EPOLLWRNORM ((__poll_t)POLLWRNORM)

/* Sizes sim_queues, so one table has room for eight wait queues. */
#define SIM_POLL_MAX_QUEUES 8

typedef struct poll_table_struct {
	int sim_count;
	wait_queue_head_t *sim_queues[SIM_POLL_MAX_QUEUES];
} poll_table;

void poll_wait(struct file *filp, wait_queue_head_t *wq, poll_table *p);

#endif
