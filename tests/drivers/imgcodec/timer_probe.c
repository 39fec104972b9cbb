// SPDX-License-Identifier: GPL-2.0
/*
 * Test module: the imgcodec driver unchanged, with an init that calls its
 * timer set-up at probe_pclk Hz and nothing else, so that tests reach clocks
 * the driver's own requests never ask for. The driver's own entry points are
 * kept under other names.
 */
#include <linux/module.h>

#pragma push_macro("module_init")
#pragma push_macro("module_exit")
#undef module_init
#undef module_exit
#define module_init(fn) static int (*const imgcodec_init)(void) __maybe_unused = fn
#define module_exit(fn) static void (*const imgcodec_exit)(void) __maybe_unused = fn
#include "w99685_main.c"
#pragma pop_macro("module_init")
#pragma pop_macro("module_exit")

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
