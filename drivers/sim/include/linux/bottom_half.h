/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_BOTTOM_HALF_H
#define SIM_LINUX_BOTTOM_HALF_H
#include <sim/bridge.h>
/* Routes the calls that hold off and readmit bottom halves to the simulator's bridge. */
#define local_bh_disable() sim_local_bh_disable()
#define local_bh_enable() sim_local_bh_enable()
#endif
