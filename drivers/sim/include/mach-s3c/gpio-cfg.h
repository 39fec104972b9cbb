/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: Samsung pin function and pull configuration. As on 6.1, only the
 * S3C_GPIO_SFN/INPUT/OUTPUT values are pin functions; any other value is
 * written into the control register unshifted (the old shifted constants
 * compile and set the wrong bits, as there).
 */
#ifndef SIM_MACH_S3C_GPIO_CFG_H
#define SIM_MACH_S3C_GPIO_CFG_H

#include <linux/types.h>

typedef unsigned int samsung_gpio_pull_t;

#define S3C_GPIO_SPECIAL_MARK (0xfffffff0)
#define S3C_GPIO_SPECIAL(x) (S3C_GPIO_SPECIAL_MARK | (x))
#define S3C_GPIO_INPUT (S3C_GPIO_SPECIAL(0))
#define S3C_GPIO_OUTPUT (S3C_GPIO_SPECIAL(1))
#define S3C_GPIO_SFN(x) (S3C_GPIO_SPECIAL(x))
#define samsung_gpio_is_cfg_special(cfg) (((cfg) & S3C_GPIO_SPECIAL_MARK) == S3C_GPIO_SPECIAL_MARK)

#define S3C_GPIO_PULL_NONE ((samsung_gpio_pull_t)0x00)
#define S3C_GPIO_PULL_DOWN ((samsung_gpio_pull_t)0x01)
#define S3C_GPIO_PULL_UP ((samsung_gpio_pull_t)0x02)

int s3c_gpio_cfgpin(unsigned int pin, unsigned int to);
unsigned int s3c_gpio_getcfg(unsigned int pin);
int s3c_gpio_setpull(unsigned int pin, samsung_gpio_pull_t pull);
samsung_gpio_pull_t s3c_gpio_getpull(unsigned int pin);

#endif
