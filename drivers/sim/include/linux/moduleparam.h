/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: module_param publishes each parameter as sim_param_<name>, which
 * sim_module_param() sets before the module's init runs.
 */
#ifndef SIM_LINUX_MODULEPARAM_H
#define SIM_LINUX_MODULEPARAM_H

#include <linux/types.h>

/* Describes a module parameter by name, address, size and type word, so that code outside the
   module can find the variable and set it. The module_param macro emits one such constant record
   for each parameter. */
struct sim_module_param {
	const char *name;
	void *ptr;
	size_t size;
	const char *type;
	unsigned int perm;
};

typedef int sim_param_type_int;
typedef unsigned int sim_param_type_uint;
typedef long sim_param_type_long;
typedef unsigned long sim_param_type_ulong;
typedef short sim_param_type_short;
typedef unsigned short sim_param_type_ushort;
typedef unsigned char sim_param_type_byte;
typedef bool sim_param_type_bool;
typedef char *sim_param_type_charp;

/* The type word is pasted onto sim_param_type_, so a word without a typedef above does not
   compile, and neither does a variable of another type. For an int named debug this defines
   sim_param_debug, with the type string "int". */
#define module_param(name, type, perm)                                                        \
	_Static_assert(__builtin_types_compatible_p(__typeof__(name), sim_param_type_##type), \
		       "module_param type of " #name);                                        \
	const struct sim_module_param sim_param_##name __used = { #name, &(name),             \
								    sizeof(name), #type, perm }
#define MODULE_PARM_DESC(name, desc) const char sim_parm_desc_##name[] __used = desc

#endif
