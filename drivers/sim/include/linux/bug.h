/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: BUG and WARN end the test with the location (a test must not hit them). */
#ifndef SIM_LINUX_BUG_H
#define SIM_LINUX_BUG_H

#include <linux/compiler.h>
#include <sim/bridge.h>

#define BUG() sim_fail("BUG at %s:%d", __FILE__, __LINE__)
#define BUG_ON(cond) do { if (unlikely(cond)) BUG(); } while (0)
#define WARN_ON(cond) ({ int _w = !!(cond); if (unlikely(_w)) sim_warn(__FILE__, __LINE__, #cond); unlikely(_w); })
#define WARN_ON_ONCE(cond) WARN_ON(cond)
#define WARN(cond, ...) WARN_ON(cond)
#define BUILD_BUG_ON(cond) _Static_assert(!(cond), #cond)

#endif
