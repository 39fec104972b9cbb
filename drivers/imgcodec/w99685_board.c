// SPDX-License-Identifier: GPL-2.0
/*
 * The recorder board's set-up for the cameras: routing the chips'
 * frame-ready lines and their interrupt mask bits at load, the clock
 * requests of the test commands, and the chips' reset pulses.
 *
 * On 6.1 the kernel owns most of what these requests were written to
 * program: samsung_pwm_timer.c ticks on PWM timer 3 and keeps its clock
 * source on timer 4 (sharing the prescaler of timers 2 to 4), the clock
 * framework owns the PLLs and dividers, and the serial driver owns the UART
 * baud dividers. Writing them behind the kernel's back would make its tick
 * run fast, its clock source wrap early and every clock rate and console
 * wrong without telling it. So the requests read and log what they always
 * did, log what they leave to the kernel, and write only CLKCON's gates.
 */
#include <linux/bitops.h>
#include <linux/clk.h>
#include <linux/delay.h>
#include <linux/err.h>
#include <linux/io.h>
#include <linux/mutex.h>
#include <linux/printk.h>
#include <linux/sched.h>

#include "gpio-cfg.h"
#include "gpio-samsung.h"
#include "map.h"
#include "regs-clock.h"
#include "regs-gpio.h"
#include "regs-irq.h"
#include "regs-mem-s3c24xx.h"

#include "w99685.h"

/* PWM timer block: prescalers, dividers and control. */
#define S3C2410_TIMERREG(x)	(S3C24XX_VA_TIMER + (x))
#define S3C2410_TCFG0		S3C2410_TIMERREG(0x00)
#define S3C2410_TCFG1		S3C2410_TIMERREG(0x04)
#define S3C2410_TCON		S3C2410_TIMERREG(0x08)
#define TCFG0_PRESCALER1_MASK	0xFF00
#define TCFG1_MUX4_MASK		0xF0000
#define TIMER4_MAX_COUNT	0xFFFF

#define INTMSK_BOARD		0x675D3DCC
/* The mask bits of the chips' frame-ready lines, the only ones set here. */
#define INTMSK_CAMERAS		(BIT(0) | BIT(1))	/* EINT0, EINT1 */

/* CLKCON gates of the S3C2410, by what they clock. */
#define CLKCON_IDLE		BIT(2)
#define CLKCON_POWER_OFF	BIT(3)
#define CLKCON_NAND		BIT(4)
#define CLKCON_LCD		BIT(5)
#define CLKCON_USB_HOST		BIT(6)
#define CLKCON_USB_DEVICE	BIT(7)
#define CLKCON_ADC		BIT(15)
#define CLKCON_IIC		BIT(16)
#define CLKCON_IIS		BIT(17)
/* The recorder's slow mode gates these (its value 0x380FC). */
#define CLKCON_SLOW_OFF		(CLKCON_IDLE | CLKCON_POWER_OFF | CLKCON_NAND | CLKCON_LCD | \
				 CLKCON_USB_HOST | CLKCON_USB_DEVICE | CLKCON_ADC | \
				 CLKCON_IIC | CLKCON_IIS)

#define MPLLCON_SLOW		0x52013
#define MPLLCON_NORMAL		0xA1031

/* CLKCON is changed by both minors' requests. */
static DEFINE_MUTEX(clock_lock);

/*
 * Logs the bus and clock set-up and routes the chips' frame-ready lines:
 * GPF0 and GPF1 to EINT0 and EINT1 on the falling edge, GPF2 and GPF3 to
 * outputs for the reset pulses (the G-sensor driver later takes GPF3 as its
 * EINT3 pin), and unmasks EINT0 and EINT1. Of the recorder's interrupt mask
 * only those two bits are written: the rest belongs to other drivers (on
 * 6.1 the kernel's tick is PWM timer 3, which the recorder's value masks).
 */
int s3c2410_reg_set(void)
{
	u32 intmsk;
	int ret;

	pr_info("%s: Bus width & control register %x\n", __func__, readl(S3C2410_BWSCON));
	pr_info("%s: BANKCON2 %x\n", __func__, readl(S3C2410_BANKCON2));
	pr_info("%s: GPIO Port A %x\n", __func__, readl(S3C2410_GPACON));
	pr_info("%s: GPFCON %x\n", __func__, readl(S3C2410_GPFCON));

	ret = s3c_gpio_cfgpin(S3C2410_GPF(0), S3C_GPIO_SFN(2));
	if (ret)
		return ret;
	ret = s3c_gpio_cfgpin(S3C2410_GPF(1), S3C_GPIO_SFN(2));
	if (ret)
		return ret;
	pr_info("%s: GPFCON %x\n", __func__, readl(S3C2410_GPFCON));

	pr_info("%s: MPLLCON %x\n", __func__, readl(S3C2410_MPLLCON));
	pr_info("%s: UPLLCON %x\n", __func__, readl(S3C2410_UPLLCON));
	pr_info("%s: CLKCON %x\n", __func__, readl(S3C2410_CLKCON));
	pr_info("%s: CLKSLOW %x\n", __func__, readl(S3C2410_CLKSLOW));
	pr_info("%s: CLKDIVN %x\n", __func__, readl(S3C2410_CLKDIVN));

	writel(0x25A, S3C2410_GPFCON);
	pr_info("%s: GPF con. register %x \n", __func__, readl(S3C2410_GPFCON));
	writel(0x33, S3C2410_EXTINT0);
	pr_info("%s: External interrupt trigger mode %x\n", __func__, readl(S3C2410_EXTINT0));

	writel(0x3, S3C2410_SRCPND);
	intmsk = readl(S3C2410_INTMSK);
	writel((intmsk & ~INTMSK_CAMERAS) | (INTMSK_BOARD & INTMSK_CAMERAS), S3C2410_INTMSK);
	pr_info("%s: SRCPND %x\n", __func__, readl(S3C2410_SRCPND));
	pr_info("%s: INTMOD %x\n", __func__, readl(S3C2410_INTMOD));
	pr_info("%s: INTMSK %x\n", __func__, readl(S3C2410_INTMSK));
	return 0;
}

/*
 * The recorder's timer 4 set-up for 200 Hz at the peripheral clock pclk:
 * timer 4 counting at pclk / 6 (prescaler 1 = 2, divider 2), reloading
 * pclk / 1200 - 1. Timer 4 is the kernel's clock source and the prescaler
 * also drives its tick, so the set-up is computed and logged but not
 * written. A count beyond 16 bits (pclk above 78,643,200 Hz) or a missing
 * timer clock is logged as before.
 */
void s3c2410_timer_setup(unsigned long pclk)
{
	unsigned long tcon, tcfg0, tcfg1, tcnt, timer_usec_ticks, khz;
	struct clk *clk;

	clk = clk_get(NULL, "timers");
	if (IS_ERR(clk)) {
		pr_info("failed to get clock for system timer\n");
		return;
	}
	if (clk_prepare_enable(clk)) {
		pr_info("failed to get clock for system timer\n");
		goto out_put;
	}
	pr_info("PCLK %lu\n", pclk);

	khz = pclk / 1000;
	timer_usec_ticks = ((1000 * 65536) * 6 + khz / 2) / khz;
	tcnt = pclk / 1200 - 1;

	tcon = readl(S3C2410_TCON);
	tcfg0 = (readl(S3C2410_TCFG0) & ~TCFG0_PRESCALER1_MASK) | 2 << 8;
	tcfg1 = readl(S3C2410_TCFG1) & ~TCFG1_MUX4_MASK;

	pr_info("timer tcon=%08lx, tcnt %04lx, tcfg %08lx,%08lx, usec %08lx\n",
		tcon, tcnt, tcfg0, tcfg1, timer_usec_ticks);
	if (tcnt > TIMER4_MAX_COUNT)
		pr_info("setup_timer: HZ is too small, cannot configure timer!\n");
	else
		pr_info("%s: timer 4 left to the kernel's clock source\n", __func__);

	clk_disable_unprepare(clk);
out_put:
	clk_put(clk);
}

/*
 * The recorder's slow (drMode 1) and normal clock settings. Slow mode gates
 * the clocks in CLKCON_SLOW_OFF, which the normal setting does not restore,
 * except the ADC's while it runs: the G-sensor driver reads the volume
 * control through it. The PLL and the UARTs' settings for the new clock
 * are left to the clock framework and the serial driver.
 */
static void s3c2410_clock_change(int drMode)
{
	bool slow = drMode == 1;
	u32 clkcon, off = CLKCON_SLOW_OFF;

	if (slow) {
		clkcon = readl(S3C2410_CLKCON);
		if (clkcon & CLKCON_ADC) {
			off &= ~CLKCON_ADC;
			pr_info("%s: ADC clock kept on\n", __func__);
		}
		writel(clkcon & ~off, S3C2410_CLKCON);
		mdelay(3);
	}
	pr_info("%s: MPLLCON %x and the UARTs left to the kernel\n", __func__,
		slow ? MPLLCON_SLOW : MPLLCON_NORMAL);
	mdelay(3);
}

void pll_normal(void)
{
	mutex_lock(&clock_lock);
	s3c2410_clock_change(2);
	s3c2410_timer_setup(12675000);
	pr_info("----- PLL ON -> Normal Mode.. -----\n");
	pr_info("CLKCON %x\n", readl(S3C2410_CLKCON));
	mutex_unlock(&clock_lock);
}

void pll_slow(void)
{
	mutex_lock(&clock_lock);
	s3c2410_clock_change(1);
	s3c2410_timer_setup(11250000);
	pr_info("----- PLL OFF -> Slow Mode.. -----\n");
	pr_info("CLKCON %x\n", readl(S3C2410_CLKCON));
	mutex_unlock(&clock_lock);
}

/*
 * The request the recorder calls "SPI clock off" clears CLKCON bit 17,
 * which on the S3C2410 gates the IIS (sound) clock; the SPI clock (bit 18)
 * drives the G-sensor and is left on.
 */
void spi_clock_off(void)
{
	mutex_lock(&clock_lock);
	writel(readl(S3C2410_CLKCON) & ~CLKCON_IIS, S3C2410_CLKCON);
	mdelay(3);
	pr_info("CLKCON %x\n", readl(S3C2410_CLKCON));
	mutex_unlock(&clock_lock);
}

/* Pulses all port-F outputs (both chips' reset lines) four times, ending low. */
void w99685_reset(void)
{
	int i;

	pr_info(" ************** reset backend device... ********************\n");
	for (i = 0; i < 4; i++) {
		writel(0xFF, S3C2410_GPFDAT);
		mdelay(15);
		writel(0x00, S3C2410_GPFDAT);
		mdelay(15);
		cond_resched();
	}
}
