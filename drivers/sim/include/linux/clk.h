/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: clocks by connection name, as the board's models register them
 * (only names that 6.1's clock lookups know; "pclk" is not one of them).
 * Every clk_get hands out a handle that clk_put must return; enables must be
 * balanced by unload.
 */
#ifndef SIM_LINUX_CLK_H
#define SIM_LINUX_CLK_H

#include <linux/types.h>
#include <linux/err.h>

struct device;
struct clk;

struct clk *clk_get(struct device *dev, const char *id);
void clk_put(struct clk *clk);
int clk_prepare(struct clk *clk);
void clk_unprepare(struct clk *clk);
int clk_enable(struct clk *clk);
void clk_disable(struct clk *clk);
unsigned long clk_get_rate(struct clk *clk);

static inline int clk_prepare_enable(struct clk *clk)
{
	int ret = clk_prepare(clk);

	if (ret)
		return ret;
	ret = clk_enable(clk);
	if (ret)
		clk_unprepare(clk);
	return ret;
}

static inline void clk_disable_unprepare(struct clk *clk)
{
	clk_disable(clk);
	clk_unprepare(clk);
}

#endif
