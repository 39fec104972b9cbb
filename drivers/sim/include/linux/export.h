/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_EXPORT_H
#define SIM_LINUX_EXPORT_H
/* Expands to nothing, so an export leaves no trace in the object. */
#define EXPORT_SYMBOL(sym)
#define EXPORT_SYMBOL_GPL(sym)
#endif
