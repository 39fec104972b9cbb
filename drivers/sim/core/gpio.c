// SPDX-License-Identifier: GPL-2.0
/*
 * The legacy gpiolib calls over the board's GPIO model (sim_gpio_set_chip):
 * requests with labels, refusals, and the pass-through of direction and value.
 */
#include <linux/gpio.h>
#include "internal.h"

// Puts the legacy GPIO calls in front of a board model supplied as a table of callbacks. Requests,
// labels and armed errors are kept here in arrays indexed by GPIO number, while direction, value
// and interrupt mapping go straight to the model. Until sim_gpio_set_chip installs a model, no
// GPIO is valid: gpio_request then returns an error, and the other driver calls fail the test.
#define MAX_GPIOS 512

static const struct sim_gpio_chip *chip;
static void *chip_ctx;
static const char *labels[MAX_GPIOS];
static bool requested[MAX_GPIOS];
static int fail_err[MAX_GPIOS];

void sim_gpio_reset(void)
{
	chip = NULL;
	chip_ctx = NULL;
	memset(labels, 0, sizeof(labels));
	memset(requested, 0, sizeof(requested));
	memset(fail_err, 0, sizeof(fail_err));
}

void sim_gpio_set_chip(const struct sim_gpio_chip *c, void *ctx)
{
	chip = c;
	chip_ctx = ctx;
}

bool gpio_is_valid(int gpio)
{
	// The range and chip tests come first so that the model is asked only about numbers the arrays
	// can hold. An unsigned 4294967295 arrives here as -1 and is refused.
	return gpio >= 0 && gpio < MAX_GPIOS && chip && chip->valid(chip_ctx, (unsigned int)gpio);
}

static void need_valid(unsigned int gpio, const char *what)
{
	if (!gpio_is_valid((int)gpio))
		sim_fail("%s(%u): no such GPIO on the board", what, gpio);
}

int gpio_request(unsigned int gpio, const char *label)
{
	if (!gpio_is_valid((int)gpio))
		return -EINVAL;
	// An armed error wins over -EBUSY and leaves the GPIO unrequested; sim_gpio_fail with 0
	// disarms it.
	if (fail_err[gpio])
		return fail_err[gpio];
	if (requested[gpio])
		return -EBUSY;
	requested[gpio] = true;
	// The label is kept as a pointer, so the string must outlive the request.
	labels[gpio] = label;
	return 0;
}

int gpio_request_one(unsigned int gpio, unsigned long flags, const char *label)
{
	int ret = gpio_request(gpio, label);

	if (ret)
		return ret;
	if (flags & GPIOF_DIR_IN)
		ret = gpio_direction_input(gpio);
	else
		ret = gpio_direction_output(gpio, (flags & GPIOF_INIT_HIGH) ? 1 : 0);
	// If setting the direction fails, the request is undone, so the caller has nothing to free
	// after an error.
	if (ret)
		gpio_free(gpio);
	return ret;
}

void gpio_free(unsigned int gpio)
{
	need_valid(gpio, "gpio_free");
	if (!requested[gpio])
		sim_fail("gpio_free(%u): the GPIO was not requested", gpio);
	requested[gpio] = false;
	labels[gpio] = NULL;
}

int gpio_direction_input(unsigned int gpio)
{
	need_valid(gpio, "gpio_direction_input");
	return chip->direction_input(chip_ctx, gpio);
}

int gpio_direction_output(unsigned int gpio, int value)
{
	need_valid(gpio, "gpio_direction_output");
	return chip->direction_output(chip_ctx, gpio, value);
}

int gpio_get_value(unsigned int gpio)
{
	need_valid(gpio, "gpio_get_value");
	return chip->get(chip_ctx, gpio);
}

void gpio_set_value(unsigned int gpio, int value)
{
	need_valid(gpio, "gpio_set_value");
	chip->set(chip_ctx, gpio, value);
}

int gpio_to_irq(unsigned int gpio)
{
	need_valid(gpio, "gpio_to_irq");
	// The to_irq callback is optional in the model; without it the GPIO has no interrupt.
	return chip->to_irq ? chip->to_irq(chip_ctx, gpio) : -ENXIO;
}

bool sim_gpio_requested(unsigned int gpio, const char **label)
{
	// Only the array bound is checked here, so this also works when no model is installed.
	if (gpio >= MAX_GPIOS || !requested[gpio])
		return false;
	if (label)
		*label = labels[gpio];
	return true;
}

size_t sim_gpios_requested(void)
{
	size_t n = 0;
	int i;

	for (i = 0; i < MAX_GPIOS; i++)
		n += requested[i];
	return n;
}

void sim_gpio_fail(unsigned int gpio, int err)
{
	if (gpio < MAX_GPIOS)
		fail_err[gpio] = err;
}

void sim_gpio_leftovers(char *buf, size_t size)
{
	int i;

	for (i = 0; i < MAX_GPIOS; i++)
		if (requested[i])
			sim_appendf(buf, size, "GPIO %d (\"%s\") requested\n", i,
				    labels[i] ? labels[i] : "");
}
