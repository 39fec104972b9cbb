// SPDX-License-Identifier: GPL-2.0
/*
 * Test module: the imgcodec board set-up with an init that calls its timer
 * set-up at probe_pclk Hz and nothing else, so that tests reach clocks the
 * driver's own requests never ask for.
 */
#include <linux/module.h>

#include "w99685.h"

static unsigned long probe_pclk;
module_param(probe_pclk, ulong, 0);

static int __init probe_init(void)
{
	s3c2410_timer_setup(probe_pclk);
	return 0;
}

static void __exit probe_exit(void)
{
}

module_init(probe_init);
module_exit(probe_exit);

MODULE_LICENSE("GPL");
