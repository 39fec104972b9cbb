/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: module metadata and entry points. module_init and module_exit
 * publish the functions under fixed names (sim_module_init_fn, sim_module_exit_fn)
 * that the harness finds in the module's shared object (drivers/sim/README.md).
 * KBUILD_MODNAME comes from the build, as in Kbuild.
 */
#ifndef SIM_LINUX_MODULE_H
#define SIM_LINUX_MODULE_H

#include <linux/types.h>
#include <linux/compiler.h>
#include <linux/export.h>
#include <linux/moduleparam.h>

struct module {
	const char *name;
};

extern struct module __this_module;
#define THIS_MODULE (&__this_module)

#define __SIM_CAT2(a, b) a##b
#define __SIM_CAT(a, b) __SIM_CAT2(a, b)
#define __SIM_UNIQUE(prefix) __SIM_CAT(prefix, __COUNTER__)

#define module_init(fn)                                                                    \
	struct module __this_module = { .name = KBUILD_MODNAME };                          \
	int (*const sim_module_init_fn)(void) __used = fn
#define module_exit(fn) void (*const sim_module_exit_fn)(void) __used = fn

#define MODULE_LICENSE(s) const char sim_module_license[] __used = s
#define MODULE_DESCRIPTION(s) const char sim_module_description[] __used = s
#define MODULE_AUTHOR(s) static const char __SIM_UNIQUE(sim_module_author_)[] __used = s
#define MODULE_VERSION(s) static const char __SIM_UNIQUE(sim_module_version_)[] __used = s
#define MODULE_ALIAS(s) static const char __SIM_UNIQUE(sim_module_alias_)[] __used = s
#define MODULE_ALIAS_CHARDEV_MAJOR(m)

bool try_module_get(struct module *m);
void module_put(struct module *m);

#endif
