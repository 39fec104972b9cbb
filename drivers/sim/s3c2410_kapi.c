// SPDX-License-Identifier: GPL-2.0
/*
 * The S3C2410 platform calls that drivers make by kernel name: the Samsung
 * pin configuration (on the GPIO model) and the PWM timer lock that 6.1's
 * own timer code exports. Compiled against the stand-in kernel headers.
 */
#include <linux/spinlock.h>
#include <clocksource/samsung_pwm.h>
#include "gpio-cfg.h"
#include "s3c2410_internal.h"

DEFINE_RAW_SPINLOCK(samsung_pwm_lock);

int s3c_gpio_cfgpin(unsigned int pin, unsigned int to)
{
	return s3c2410_gpio_setcfg(pin, to);
}

unsigned int s3c_gpio_getcfg(unsigned int pin)
{
	return s3c2410_gpio_getcfg(pin);
}

int s3c_gpio_setpull(unsigned int pin, samsung_gpio_pull_t pull)
{
	return s3c2410_gpio_setpull(pin, pull);
}

samsung_gpio_pull_t s3c_gpio_getpull(unsigned int pin)
{
	return s3c2410_gpio_getpull(pin);
}
