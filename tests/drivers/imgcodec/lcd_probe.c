// SPDX-License-Identifier: GPL-2.0
/*
 * Test module: the imgcodec command protocol unchanged, with an init that
 * sends one buffer through RefreshLCDWin_Bypass to the rear chip's LCD port
 * and logs its result, so that tests reach the buffers and lengths no
 * command of the driver passes. bypass_case selects them: 0 a null buffer,
 * else a 6-byte buffer 0x11 .. 0x66 with the length bypass_len.
 */
#include <linux/io.h>
#include <linux/module.h>

#include "w99685_cmd.c"

static int bypass_case;
module_param(bypass_case, int, 0);
static int bypass_len;
module_param(bypass_len, int, 0);

static int __init probe_init(void)
{
	static const u8 bytes[6] = { 0x11, 0x22, 0x33, 0x44, 0x55, 0x66 };
	struct W99685_DEV dev = { .paddr = 0x10000000 };
	int ret;

	dev.reg_base = ioremap(dev.paddr, W99685_WINDOW_SIZE);
	if (!dev.reg_base)
		return -EIO;
	ret = RefreshLCDWin_Bypass(bypass_case ? bytes : NULL, bypass_len, &dev);
	pr_info("bypass %d\n", ret);
	iounmap(dev.reg_base);
	return 0;
}

static void __exit probe_exit(void)
{
}

module_init(probe_init);
module_exit(probe_exit);
MODULE_LICENSE("GPL");
