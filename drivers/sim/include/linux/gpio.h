/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: the legacy gpiolib calls, on the board's GPIO model. Requests are
 * counted (a pin left requested fails the unload check), can be made to fail,
 * and a second request of a pin fails with -EBUSY as in gpiolib.
 */
#ifndef SIM_LINUX_GPIO_H
#define SIM_LINUX_GPIO_H

#include <linux/types.h>
#include <linux/errno.h>

#define GPIOF_DIR_OUT (0 << 0)
#define GPIOF_DIR_IN (1 << 0)
#define GPIOF_INIT_LOW (0 << 1)
#define GPIOF_INIT_HIGH (1 << 1)
#define GPIOF_IN (GPIOF_DIR_IN)
#define GPIOF_OUT_INIT_LOW (GPIOF_DIR_OUT | GPIOF_INIT_LOW)
#define GPIOF_OUT_INIT_HIGH (GPIOF_DIR_OUT | GPIOF_INIT_HIGH)

bool gpio_is_valid(int gpio);
int gpio_request(unsigned int gpio, const char *label);
int gpio_request_one(unsigned int gpio, unsigned long flags, const char *label);
void gpio_free(unsigned int gpio);
int gpio_direction_input(unsigned int gpio);
int gpio_direction_output(unsigned int gpio, int value);
int gpio_get_value(unsigned int gpio);
void gpio_set_value(unsigned int gpio, int value);
int gpio_to_irq(unsigned int gpio);

#endif
