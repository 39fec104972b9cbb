/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: S3C2410 clock and power registers (offsets and bits from the S3C2410 manual). */
#ifndef SIM_MACH_S3C_REGS_CLOCK_H
#define SIM_MACH_S3C_REGS_CLOCK_H

#include "map.h"

/* Maps the clock and power registers to virtual addresses by adding each offset to
   S3C24XX_VA_CLKPWR, and names bits of CLKCON, CLKDIVN and CLKSLOW. The bit names are masks, not
   bit numbers, so they can be combined with OR. */
#define S3C2410_CLKREG(x) ((x) + S3C24XX_VA_CLKPWR)
/* Packs three PLL fields: _m from bit 12, _p from bit 4 and _s from bit 0. For example (0x5C, 8,
   0) gives 0x5C080. No field is masked, so an oversized value spills into its neighbour. */
#define S3C2410_PLLVAL(_m, _p, _s) ((_m) << 12 | ((_p) << 4) | ((_s)))

#define S3C2410_LOCKTIME S3C2410_CLKREG(0x00)
#define S3C2410_MPLLCON S3C2410_CLKREG(0x04)
#define S3C2410_UPLLCON S3C2410_CLKREG(0x08)
#define S3C2410_CLKCON S3C2410_CLKREG(0x0C)
#define S3C2410_CLKSLOW S3C2410_CLKREG(0x10)
#define S3C2410_CLKDIVN S3C2410_CLKREG(0x14)

#define S3C2410_CLKCON_IDLE (1 << 2)
#define S3C2410_CLKCON_POWER (1 << 3)
#define S3C2410_CLKCON_NAND (1 << 4)
#define S3C2410_CLKCON_LCDC (1 << 5)
#define S3C2410_CLKCON_USBH (1 << 6)
#define S3C2410_CLKCON_USBD (1 << 7)
#define S3C2410_CLKCON_PWMT (1 << 8)
#define S3C2410_CLKCON_SDI (1 << 9)
#define S3C2410_CLKCON_UART0 (1 << 10)
#define S3C2410_CLKCON_UART1 (1 << 11)
#define S3C2410_CLKCON_UART2 (1 << 12)
#define S3C2410_CLKCON_GPIO (1 << 13)
#define S3C2410_CLKCON_RTC (1 << 14)
#define S3C2410_CLKCON_ADC (1 << 15)
#define S3C2410_CLKCON_IIC (1 << 16)
#define S3C2410_CLKCON_IIS (1 << 17)
#define S3C2410_CLKCON_SPI (1 << 18)

#define S3C2410_CLKDIVN_PDIVN (1 << 0)
#define S3C2410_CLKDIVN_HDIVN (1 << 1)

#define S3C2410_CLKSLOW_UCLK_OFF (1 << 7)
#define S3C2410_CLKSLOW_MPLL_OFF (1 << 5)
#define S3C2410_CLKSLOW_SLOW (1 << 4)

#endif
