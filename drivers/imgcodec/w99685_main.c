// SPDX-License-Identifier: GPL-2.0
/*
 * imgcodec: the recorder's two W99685 camera codec chips as one character
 * device, minor 0 the rear camera and minor 1 the front one. Opening a
 * minor brings its camera up; each read returns one JPEG frame. Test and
 * maintenance commands go through ioctl.
 *
 * Also here: the recorder's board set-up at load and its clock requests,
 * which program S3C2410 registers the kernel otherwise owns (interrupt
 * mask, PLL, UARTs, the PWM timers) with the recorder's own values.
 */
#include <linux/bitops.h>
#include <linux/clk.h>
#include <linux/delay.h>
#include <linux/errno.h>
#include <linux/fs.h>
#include <linux/interrupt.h>
#include <linux/io.h>
#include <linux/module.h>
#include <linux/mutex.h>
#include <linux/poll.h>
#include <linux/sched.h>
#include <linux/sched/signal.h>
#include <linux/serial_s3c.h>
#include <linux/slab.h>
#include <linux/spinlock.h>
#include <linux/string.h>
#include <linux/uaccess.h>
#include <linux/vmalloc.h>
#include <linux/wait.h>
#include <clocksource/samsung_pwm.h>

#include "gpio-cfg.h"
#include "gpio-samsung.h"
#include "irqs.h"
#include "map.h"
#include "regs-clock.h"
#include "regs-gpio.h"
#include "regs-irq.h"
#include "regs-mem-s3c24xx.h"

#include "w99685.h"

#define W99685_MAJOR	240
#define W99685_NAME	"W99685BSG"
#define W99685_MINORS	2

#define W99685_REAR_PADDR	0x10000000	/* bank 2 */
#define W99685_FRONT_PADDR	0x18000000	/* bank 3 */

/* ioctl commands, numbered as the recorder application sends them. */
#define W99685_IOC_TEST			1
#define W99685_IOC_IIC_WRITE		2
#define W99685_IOC_IIC_READ		3
#define W99685_IOC_CAPTURE_SWEEP	4
#define W99685_IOC_SET_QP		5
#define W99685_IOC_NOP			6
#define W99685_IOC_PLL_ON		7
#define W99685_IOC_PLL_OFF		8
#define W99685_IOC_SPI_CLOCK_OFF	9

/* Sub-commands of W99685_IOC_TEST. */
#define W99685_TEST_VERSION		1
#define W99685_TEST_SNAPSHOT		2
#define W99685_TEST_SENSOR_ID		3
#define W99685_TEST_MASS_DMA		4
#define W99685_TEST_MASS_CMD		5
#define W99685_TEST_LCD_PREVIEW		6
#define W99685_TEST_LCD_FILL		7
#define W99685_TEST_LCD_CONTROL		8
#define W99685_TEST_LCD_REGISTER	9
#define W99685_TEST_OV7725_SET1		10
#define W99685_TEST_OV7725_SET3		12

/* Sensor registers the test commands use. */
#define OV7725_COM7		0x12	/* 0x80: reset */
#define OV7725_COM4		0x0D
#define OV7725_COM10		0x15

/* The sweep's frames: JPEG format 1, image format 8. */
#define SWEEP_JPEG_FORMAT	1
#define SWEEP_IMAGE_FORMAT	8

/* PWM timer block: prescalers, dividers, control and timer 4's buffers. */
#define S3C2410_TIMERREG(x)	(S3C24XX_VA_TIMER + (x))
#define S3C2410_TCFG0		S3C2410_TIMERREG(0x00)
#define S3C2410_TCFG1		S3C2410_TIMERREG(0x04)
#define S3C2410_TCON		S3C2410_TIMERREG(0x08)
#define S3C2410_TCNTB4		S3C2410_TIMERREG(0x3C)
#define S3C2410_TCMPB4		S3C2410_TIMERREG(0x40)
#define TCFG0_PRESCALER1_MASK	0xFF00
#define TCFG1_MUX4_MASK		0xF0000
#define TCON_T4_START		BIT(20)
#define TCON_T4_MANUALUPDATE	BIT(21)
#define TCON_T4_RELOAD		BIT(22)
#define TIMER4_MAX_COUNT	0xFFFF

/* UART n's registers within the UART block. */
#define S3C2410_UARTREG(n, r)	(S3C24XX_VA_UART + (n) * 0x4000 + (r))
#define UART_COUNT		3

#define INTMSK_BOARD		0x675D3DCC
#define INTMSK_TIMER3		BIT(13)
/*
 * CLKCON bits as the recorder's board numbers them, whatever the kernel's
 * headers call these bits: the slow-mode gates (IDLE, POWER_OFF, NAND, LCD,
 * USB host and device, IIS, IIC, SPI) and its SPI clock.
 */
#define CLKCON_SLOW_OFF		0x380FC
#define CLKCON_SPI		BIT(17)

static int device_type = 1;
module_param(device_type, int, 0);
MODULE_PARM_DESC(device_type,
		 "0: front camera only; 1: two cameras, reset at rear open; other: two cameras, no reset");

/* Minors with a camera brought up; a second open of one is refused. */
static unsigned long minors_open;

/* CLKCON, MPLLCON, the UARTs and timer 4 are shared by both minors' requests. */
static DEFINE_MUTEX(clock_lock);

/*
 * Logs the bus and clock set-up and routes the chips' frame-ready lines:
 * GPF0 and GPF1 to EINT0 and EINT1 on the falling edge, GPF2 and GPF3 to
 * outputs for the reset pulses (the G-sensor driver later takes GPF3 as its
 * EINT3 pin), and writes the recorder's interrupt mask whole.
 */
static int s3c2410_reg_set(void)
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

	/*
	 * The mask unmasks EINT0, EINT1, EINT4_7, EINT8_23, WDT, TIMER4, UART2,
	 * DMA0, SDI, UART1, IIC, UART0 and ADC. This kernel ticks on PWM timer 3,
	 * so the TIMER3 bit keeps the value it has.
	 */
	writel(0x3, S3C2410_SRCPND);
	intmsk = readl(S3C2410_INTMSK);
	writel((INTMSK_BOARD & ~INTMSK_TIMER3) | (intmsk & INTMSK_TIMER3), S3C2410_INTMSK);
	pr_info("%s: SRCPND %x\n", __func__, readl(S3C2410_SRCPND));
	pr_info("%s: INTMOD %x\n", __func__, readl(S3C2410_INTMOD));
	pr_info("%s: INTMSK %x\n", __func__, readl(S3C2410_INTMSK));
	return 0;
}

/*
 * Loads timer 4 with count tcnt and starts it in auto-reload, from the TCON
 * value read before. Caller holds samsung_pwm_lock.
 */
static void timer4_program(unsigned long tcon, unsigned long tcfg0, unsigned long tcfg1,
			   unsigned long tcnt)
{
	writel(tcfg1, S3C2410_TCFG1);
	writel(tcfg0, S3C2410_TCFG0);
	writel(tcnt, S3C2410_TCNTB4);
	tcon &= ~(TCON_T4_START | TCON_T4_MANUALUPDATE | TCON_T4_RELOAD);
	tcon |= TCON_T4_RELOAD | TCON_T4_MANUALUPDATE;
	writel(tcon, S3C2410_TCON);
	writel(tcnt, S3C2410_TCNTB4);
	writel(tcnt, S3C2410_TCMPB4);
	tcon |= TCON_T4_START;
	tcon &= ~TCON_T4_MANUALUPDATE;
	writel(tcon, S3C2410_TCON);
}

/*
 * Re-programs PWM timer 4 for 200 Hz at the peripheral clock pclk: timer 4
 * counts at pclk / 6, reloading pclk / 1200 - 1. A count beyond 16 bits
 * (pclk above 78,643,200 Hz) or a missing timer clock leaves the timer as
 * it was. The kernel's own PWM code shares TCON, TCFG0 and TCFG1 under
 * samsung_pwm_lock, which is held with interrupts off: the log lines are
 * printed after it is dropped.
 */
static void s3c2410_timer_setup(unsigned long pclk)
{
	unsigned long tcon, tcfg0, tcfg1, tcnt, timer_usec_ticks, khz, flags;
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

	raw_spin_lock_irqsave(&samsung_pwm_lock, flags);
	tcon = readl(S3C2410_TCON);
	/* timers 2 to 4 divide by 3 (prescaler 1 = 2), timer 4 then by 2 (mux 0) */
	tcfg0 = (readl(S3C2410_TCFG0) & ~TCFG0_PRESCALER1_MASK) | 2 << 8;
	tcfg1 = readl(S3C2410_TCFG1) & ~TCFG1_MUX4_MASK;
	if (tcnt <= TIMER4_MAX_COUNT)
		timer4_program(tcon, tcfg0, tcfg1, tcnt);
	raw_spin_unlock_irqrestore(&samsung_pwm_lock, flags);

	pr_info("timer tcon=%08lx, tcnt %04lx, tcfg %08lx,%08lx, usec %08lx\n",
		tcon, tcnt, tcfg0, tcfg1, timer_usec_ticks);
	if (tcnt > TIMER4_MAX_COUNT)
		pr_info("setup_timer: HZ is too small, cannot configure timer!\n");

	/* the kernel's PWM driver keeps its own enable of the clock */
	clk_disable_unprepare(clk);
out_put:
	clk_put(clk);
}

/*
 * Switches the main PLL between the recorder's slow (drMode 1) and normal
 * setting and re-programs the three UARTs for the new clock. The slow
 * setting also gates the clocks in CLKCON_SLOW_OFF, which the normal
 * setting does not restore.
 */
static void s3c2410_clock_change(int drMode)
{
	bool slow = drMode == 1;
	int n;

	if (slow) {
		writel(readl(S3C2410_CLKCON) & ~CLKCON_SLOW_OFF, S3C2410_CLKCON);
		mdelay(3);
		writel(0x52013, S3C2410_MPLLCON);
	} else {
		writel(0xA1031, S3C2410_MPLLCON);
	}
	for (n = 0; n < UART_COUNT; n++)
		writel(0x07, S3C2410_UARTREG(n, S3C2410_UFCON));
	for (n = 0; n < UART_COUNT; n++)
		writel(0x00, S3C2410_UARTREG(n, S3C2410_UMCON));
	for (n = 0; n < UART_COUNT; n++)
		writel(0x03, S3C2410_UARTREG(n, S3C2410_ULCON));
	for (n = 0; n < UART_COUNT; n++)
		writel(0x245, S3C2410_UARTREG(n, S3C2410_UCON));
	writel(slow ? 5 : 26, S3C2410_UARTREG(0, S3C2410_UBRDIV));
	writel(slow ? 72 : 329, S3C2410_UARTREG(1, S3C2410_UBRDIV));
	writel(slow ? 72 : 329, S3C2410_UARTREG(2, S3C2410_UBRDIV));
	mdelay(3);
}

static void pll_normal(void)
{
	s3c2410_clock_change(2);
	s3c2410_timer_setup(12675000);
	pr_info("----- PLL ON -> Normal Mode.. -----\n");
	pr_info("CLKCON %x\n", readl(S3C2410_CLKCON));
}

static void pll_slow(void)
{
	s3c2410_clock_change(1);
	s3c2410_timer_setup(11250000);
	pr_info("----- PLL OFF -> Slow Mode.. -----\n");
	pr_info("CLKCON %x\n", readl(S3C2410_CLKCON));
}

static void spi_clock_off(void)
{
	writel(readl(S3C2410_CLKCON) & ~CLKCON_SPI, S3C2410_CLKCON);
	mdelay(3);
	pr_info("CLKCON %x\n", readl(S3C2410_CLKCON));
}

/* Pulses all port-F outputs (both chips' reset lines) four times, ending low. */
static void w99685_reset(void)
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

/* Both chips are reset by the first camera the recorder opens. */
static bool w99685_resets_chips(const struct W99685_DEV *pDev)
{
	if (pDev->irq == IRQ_EINT0)
		return device_type == 0 || device_type == 1;
	return device_type == 0;
}

static irqreturn_t w99685_isr(int irq, void *dev_instance)
{
	struct W99685_DEV *pDev = dev_instance;

	WRITE_ONCE(pDev->frames, pDev->frames + 1);
	wake_up_interruptible(&pDev->wq);
	return IRQ_HANDLED;
}

/*
 * Brings one camera up: maps its chip, resets the chips when this camera
 * is the one to, loads the firmware, takes the frame-ready interrupt,
 * powers the sensor and detects and initialises it.
 */
static int init_dev(struct W99685_DEV *pDev)
{
	int ret;

	pDev->reg_base = ioremap(pDev->paddr, W99685_WINDOW_SIZE);
	if (!pDev->reg_base)
		return -EIO;
	if (w99685_resets_chips(pDev))
		w99685_reset();
	msleep(100);
	ret = DownloadFirmware(pDev);
	if (ret) {
		iounmap(pDev->reg_base);
		return ret;
	}
	/* Without the interrupt the camera still works; its reads end only on a signal. */
	pDev->irq_requested = !request_irq(pDev->irq, w99685_isr, 0, W99685_NAME, pDev);

	SetPort31(1, pDev);
	msleep(20);
	SetPort30(1, pDev);
	msleep(20);
	SetPort30(0, pDev);
	msleep(20);
	SetPort30(1, pDev);
	msleep(20);

	detect_sensor(pDev);
	init_sensor(pDev);
	return 0;
}

static int w99685_open(struct inode *inode, struct file *filp)
{
	unsigned int minor = iminor(inode);
	struct W99685_DEV *pDev;
	u8 fw_major, fw_minor;
	int ret;

	if (minor >= W99685_MINORS)
		return -EPERM;
	pDev = kzalloc(sizeof(*pDev), GFP_KERNEL);
	if (!pDev)
		return -ENOMEM;
	mutex_init(&pDev->io_lock);
	init_waitqueue_head(&pDev->wq);
	pDev->paddr = minor ? W99685_FRONT_PADDR : W99685_REAR_PADDR;
	pDev->irq = minor ? IRQ_EINT1 : IRQ_EINT0;
	filp->private_data = pDev;

	if (device_type == 0 && minor == 0) {
		pr_info("Disregard rear video open in QT7310\n");
		pDev->disregarded = true;
		return 0;
	}
	/* A second bring-up would fight the first over the chip and its interrupt. */
	if (test_and_set_bit(minor, &minors_open)) {
		ret = -EBUSY;
		goto err_free_dev;
	}
	pDev->frame_buf = vmalloc(W99685_FRAME_MAX);
	if (!pDev->frame_buf) {
		ret = -ENOMEM;
		goto err_release_minor;
	}
	ret = init_dev(pDev);
	if (ret)
		goto err_free_buf;

	GetFirmwareVersion(&fw_major, &fw_minor, pDev);
	pr_info("Firmware version marjor %x,minor %x\n", fw_major, fw_minor);
	return 0;

err_free_buf:
	vfree(pDev->frame_buf);
err_release_minor:
	clear_bit(minor, &minors_open);
err_free_dev:
	kfree(pDev);
	filp->private_data = NULL;
	return ret;
}

static int w99685_release(struct inode *inode, struct file *filp)
{
	struct W99685_DEV *pDev = filp->private_data;

	if (!pDev->disregarded) {
		if (pDev->irq_requested)
			free_irq(pDev->irq, pDev);
		iounmap(pDev->reg_base);
		vfree(pDev->frame_buf);
		clear_bit(iminor(inode), &minors_open);
	}
	kfree(pDev);
	return 0;
}

/* Whether the interrupt of capture number snapshot has come. */
static bool w99685_frame_in(struct W99685_DEV *pDev, unsigned int snapshot)
{
	return (int)(READ_ONCE(pDev->frames) - snapshot) >= 0;
}

/*
 * Takes one fresh frame: starts a capture, sleeps until the chip's
 * frame-ready interrupt (or a signal, after which the frame is fetched
 * anyway) and copies at most count bytes of it. Returns the bytes copied.
 * Captures and interrupts are counted: the interrupt of an earlier capture
 * (a test command, the capture sweep) does not end the wait.
 */
static ssize_t w99685_read(struct file *filp, char __user *buf, size_t count, loff_t *f_pos)
{
	struct W99685_DEV *pDev = filp->private_data;
	unsigned int snapshot;
	ssize_t ret;
	u32 size;

	if (pDev->disregarded)
		return 0;
	if (mutex_lock_interruptible(&pDev->io_lock))
		return -ERESTARTSYS;
	if (pDev->sensor_type != SENSOR_MT9M112D)
		SetOpMode(0, 2, 1, pDev);
	FastSnapShot(0, pDev);
	snapshot = pDev->snapshots;
	if (wait_event_interruptible(pDev->wq, w99685_frame_in(pDev, snapshot)))
		pr_debug("%s: woken by a signal\n", __func__);

	ret = SingleCapture(pDev->frame_buf, &size, pDev);
	if (!ret) {
		ret = min_t(size_t, size, count);
		if (copy_to_user(buf, pDev->frame_buf, ret))
			ret = -EFAULT;
	}
	mutex_unlock(&pDev->io_lock);
	return ret;
}

/* Data written to the device is not used. */
static ssize_t w99685_write(struct file *filp, const char __user *buf, size_t count,
			    loff_t *f_pos)
{
	return count;
}

/* Frames are only taken by read: poll never reports an event. */
static __poll_t w99685_poll(struct file *filp, poll_table *wait)
{
	struct W99685_DEV *pDev = filp->private_data;

	poll_wait(filp, &pDev->wq, wait);
	return 0;
}

/*
 * Capture sweep: one frame for each OV7725 register 0x15 value with bit 5
 * clear, without waiting for the frame-ready interrupt. Talks to the
 * OV7725 address whatever sensor is fitted. Returns 0, or -EINTR when the
 * caller is killed.
 */
static int SingleCaptureCommand(struct W99685_DEV *pDev)
{
	unsigned int v;
	u32 size;
	int ret;

	pr_info("%s: single capture test 2\n", __func__);
	for (v = 0; v < 256; v++) {
		if (v & 0x20)
			continue;
		if (fatal_signal_pending(current))
			return -EINTR;
		iic_write(OV7725_ADDR, OV7725_COM7, 0x80, pDev);
		mdelay(1);
		iic_write(OV7725_ADDR, OV7725_COM7, 0x00, pDev);
		iic_write(OV7725_ADDR, OV7725_COM4, 0x01, pDev);
		mdelay(1);
		iic_write(OV7725_ADDR, OV7725_COM10, v, pDev);
		msleep(60);

		SetOpMode(0, 2, 0, pDev);
		PreViewControl(0, pDev);
		SetJPEGFormat(SWEEP_JPEG_FORMAT, pDev);
		SetImageFormat(SWEEP_IMAGE_FORMAT, pDev);
		SetOpMode(0, 2, 0, pDev);
		SnapShot(0, pDev);
		udelay(100);
		ret = SingleCapture(pDev->frame_buf, &size, pDev);
		PreViewControl(1, pDev);
		if (!ret && size)
			pr_info("%s: size %d 0x15 register value \n", __func__, v);
	}
	return 0;
}

/* Reads an ioctl argument; one that cannot be read counts as zeros. */
static void w99685_get_arg(void *dst, const void __user *argp, size_t len)
{
	if (copy_from_user(dst, argp, len))
		memset(dst, 0, len);
}

/* The test command's sub-commands; returns 0, or -EINTR when a self test is killed. */
static int w99685_test(const char *name, const void __user *argp, struct W99685_DEV *pDev)
{
	u8 raw[2], major, minor, format, value8;
	u16 value16, sub;

	w99685_get_arg(raw, argp, sizeof(raw));
	sub = raw[0] | raw[1] << 8;
	switch (sub) {
	case W99685_TEST_VERSION:
		GetFirmwareVersion(&major, &minor, pDev);
		pr_info("%s: \n drv result : Firmware version major %x,minor %x\n",
			name, major, minor);
		GetImageFormat(&format, pDev);
		break;
	case W99685_TEST_SNAPSHOT:
		SetOpMode(0, 2, 1, pDev);
		FastSnapShot(0, pDev);
		break;
	case W99685_TEST_SENSOR_ID:
		if (pDev->sensor_type == SENSOR_MT9V111) {
			iic_read16bit(MT9V111_ADDR, MT9V111_CHIP_VERSION, &value16, pDev);
		} else {
			SetSensorSlaveAddress(OV7725_ADDR, 1, pDev);
			iic_read(OV7725_ADDR, OV7725_PID, &value8, pDev);
		}
		break;
	case W99685_TEST_MASS_DMA:
		return Test_W99685CMD_MassDataDMA(pDev);
	case W99685_TEST_MASS_CMD:
		return Test_W99685CMD_MassDataCMD(pDev);
	case W99685_TEST_LCD_PREVIEW:
		PreviewLCM(pDev);
		break;
	case W99685_TEST_LCD_FILL:
		LCDFillTest(pDev);
		break;
	case W99685_TEST_LCD_CONTROL:
		SetLCMControlMode(1, pDev);
		break;
	case W99685_TEST_LCD_REGISTER:
		LCDWriteCMDAddrWORD(0x15, pDev);
		LCDWriteCMDRegWORD(0xA05D, pDev);
		break;
	case W99685_TEST_OV7725_SET1 ... W99685_TEST_OV7725_SET3:
		OV7725Set(sub - W99685_TEST_OV7725_SET1 + 1, pDev);
		break;
	}
	return 0;
}

/* iic_cmd: u8 register number, a pad byte, little-endian u16 value. */
static void w99685_get_iic_cmd(const void __user *argp, u8 *subaddr, u16 *data)
{
	u8 raw[4];

	w99685_get_arg(raw, argp, sizeof(raw));
	*subaddr = raw[0];
	*data = raw[2] | raw[3] << 8;
}

static void w99685_iic_write_cmd(const char *name, const void __user *argp,
				 struct W99685_DEV *pDev)
{
	u8 subaddr;
	u16 data;

	w99685_get_iic_cmd(argp, &subaddr, &data);
	pr_info("%s: iic wirte %x,%x\n", name, subaddr, data);
	if (pDev->sensor_type == SENSOR_MT9V111) {
		SetSensorInputFormat(SENSOR_INPUT_MT9V111, pDev);
		iic_write16bit(MT9V111_ADDR, subaddr, data, pDev);
	} else {
		SetSensorSlaveAddress(OV7725_ADDR, 1, pDev);
		SetSensorInputFormat(SENSOR_INPUT_OV7725, pDev);
		iic_write(OV7725_ADDR, subaddr, data & 0xFF, pDev);
	}
}

static void w99685_iic_read_cmd(const void __user *argp, struct W99685_DEV *pDev)
{
	u8 subaddr, value8;
	u16 data, value16;

	w99685_get_iic_cmd(argp, &subaddr, &data);
	if (pDev->sensor_type == SENSOR_OV7725) {
		SetSensorSlaveAddress(OV7725_ADDR, 1, pDev);
		SetSensorInputFormat(SENSOR_INPUT_OV7725, pDev);
		iic_read(OV7725_ADDR, subaddr, &value8, pDev);
		pr_info("read value 0x%02x\n", value8);
	} else {
		SetSensorInputFormat(SENSOR_INPUT_MT9V111, pDev);
		iic_read16bit(MT9V111_ADDR, subaddr, &value16, pDev);
		pr_info("read value %04x\n", value16);
	}
}

/* Compression quality; the MT9M112D switches to its scaler for 3 and 4. */
static void w99685_set_qp(const char *name, const void __user *argp, struct W99685_DEV *pDev)
{
	u8 index;

	w99685_get_arg(&index, argp, sizeof(index));
	pr_info("%s: Encoding QP set %d\n", name, index);
	if (pDev->sensor_type == SENSOR_MT9M112D) {
		if (index == 3 || index == 4) {
			MT9M112D_MegaSetting(pDev);
			pr_info("!!!!!!!!!!!!! Use Scaler... !!!!!!!!!!!!!!!!!\n");
		} else if (index == 5) {
			index = 4;
		}
	}
	SetQPValue(index, pDev);
}

/*
 * Test and maintenance commands. Each one does its work and then answers
 * -ENOTTY, as the recorder application expects; the disregarded rear
 * camera answers 0. A self test or sweep ended by a fatal signal answers
 * -EINTR.
 */
static long w99685_ioctl(struct file *filp, unsigned int cmd, unsigned long arg)
{
	struct W99685_DEV *pDev = filp->private_data;
	const void __user *argp = (const void __user *)arg;
	long ret = 0;

	if (pDev->disregarded)
		return 0;
	if (mutex_lock_interruptible(&pDev->io_lock))
		return -ERESTARTSYS;
	switch (cmd) {
	case W99685_IOC_TEST:
		ret = w99685_test(__func__, argp, pDev);
		break;
	case W99685_IOC_IIC_WRITE:
		/*
		 * The kernel answers command 2 (FIGETBSZ) itself for every file
		 * before a driver sees it, so ioctl(2) cannot reach this; it is
		 * kept for callers of the file operations.
		 */
		w99685_iic_write_cmd(__func__, argp, pDev);
		break;
	case W99685_IOC_IIC_READ:
		w99685_iic_read_cmd(argp, pDev);
		break;
	case W99685_IOC_CAPTURE_SWEEP:
		ret = SingleCaptureCommand(pDev);
		break;
	case W99685_IOC_SET_QP:
		w99685_set_qp(__func__, argp, pDev);
		break;
	case W99685_IOC_NOP:
		break;
	case W99685_IOC_PLL_ON:
		mutex_lock(&clock_lock);
		pll_normal();
		mutex_unlock(&clock_lock);
		break;
	case W99685_IOC_PLL_OFF:
		mutex_lock(&clock_lock);
		pll_slow();
		mutex_unlock(&clock_lock);
		break;
	case W99685_IOC_SPI_CLOCK_OFF:
		mutex_lock(&clock_lock);
		spi_clock_off();
		mutex_unlock(&clock_lock);
		break;
	}
	mutex_unlock(&pDev->io_lock);
	return ret ? ret : -ENOTTY;
}

static const struct file_operations w99685_fops = {
	.owner = THIS_MODULE,
	.read = w99685_read,
	.write = w99685_write,
	.poll = w99685_poll,
	.unlocked_ioctl = w99685_ioctl,
	.open = w99685_open,
	.release = w99685_release,
};

static int __init w99685_driver_init(void)
{
	int ret;

	pr_info("+++  w99685 driver version 1.126 - auto detect CMOS sensor +++\n");
	pr_info("device type %d\n", device_type);
	/* the device node appears only once the board is set up */
	ret = s3c2410_reg_set();
	if (ret)
		return ret;
	return register_chrdev(W99685_MAJOR, W99685_NAME, &w99685_fops);
}

/* Board set-up stays as it is: the recorder never runs without this module. */
static void __exit w99685_driver_exit(void)
{
	unregister_chrdev(W99685_MAJOR, W99685_NAME);
}

module_init(w99685_driver_init);
module_exit(w99685_driver_exit);

MODULE_LICENSE("GPL");
MODULE_DESCRIPTION("W99685 camera codec chips: JPEG frames and test commands");
