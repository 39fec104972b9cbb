/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: every register access goes to the routed bus, which finds the model
 * that owns the address (a static mapping or an ioremap handle). An access to an
 * unknown address, or with a width the model refuses, fails the test.
 */
#ifndef SIM_LINUX_IO_H
#define SIM_LINUX_IO_H

#include <linux/types.h>
#include <sim/bridge.h>

static inline u8 readb(const volatile void __iomem *addr)
{
	return (u8)sim_bus_read(addr, 1);
}

static inline u16 readw(const volatile void __iomem *addr)
{
	return (u16)sim_bus_read(addr, 2);
}

static inline u32 readl(const volatile void __iomem *addr)
{
	return sim_bus_read(addr, 4);
}

static inline void writeb(u8 value, volatile void __iomem *addr)
{
	sim_bus_write(addr, 1, value);
}

static inline void writew(u16 value, volatile void __iomem *addr)
{
	sim_bus_write(addr, 2, value);
}

static inline void writel(u32 value, volatile void __iomem *addr)
{
	sim_bus_write(addr, 4, value);
}

#define __raw_readb(a) readb(a)
#define __raw_readw(a) readw(a)
#define __raw_readl(a) readl(a)
#define __raw_writeb(v, a) writeb(v, a)
#define __raw_writew(v, a) writew(v, a)
#define __raw_writel(v, a) writel(v, a)
#define readb_relaxed(a) readb(a)
#define readw_relaxed(a) readw(a)
#define readl_relaxed(a) readl(a)
#define writeb_relaxed(v, a) writeb(v, a)
#define writew_relaxed(v, a) writew(v, a)
#define writel_relaxed(v, a) writel(v, a)
#define ioread8(a) readb(a)
#define ioread16(a) readw(a)
#define ioread32(a) readl(a)
#define iowrite8(v, a) writeb(v, a)
#define iowrite16(v, a) writew(v, a)
#define iowrite32(v, a) writel(v, a)

static inline void __iomem *ioremap(phys_addr_t phys, size_t size)
{
	return (void __iomem *)sim_ioremap(phys, size);
}

static inline void iounmap(volatile void __iomem *addr)
{
	sim_iounmap(addr);
}

static inline void memcpy_fromio(void *to, const volatile void __iomem *from, size_t n)
{
	u8 *d = to;
	const volatile u8 __iomem *s = from;

	while (n--)
		*d++ = readb(s++);
}

static inline void memcpy_toio(volatile void __iomem *to, const void *from, size_t n)
{
	volatile u8 __iomem *d = to;
	const u8 *s = from;

	while (n--)
		writeb(*s++, d++);
}

static inline void memset_io(volatile void __iomem *to, int c, size_t n)
{
	volatile u8 __iomem *d = to;

	while (n--)
		writeb((u8)c, d++);
}

#endif
