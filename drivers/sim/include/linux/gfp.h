/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_GFP_H
#define SIM_LINUX_GFP_H
/* Harness values: only "may sleep" matters (GFP_KERNEL in atomic context fails the test). */
#define __GFP_DMA 0x01u
#define __GFP_HIGH 0x20u
#define __GFP_NOWARN 0x200u
#define __GFP_ZERO 0x100u
#define __GFP_RECLAIM 0x400u
#define GFP_ATOMIC (__GFP_HIGH)
#define GFP_NOWAIT 0u
#define GFP_KERNEL (__GFP_RECLAIM)
#define GFP_DMA (__GFP_DMA)
#endif
