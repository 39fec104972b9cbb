// SPDX-License-Identifier: GPL-2.0
/*
 * accelmon: the recorder's G-sensor driver: sampling and its character device.
 *
 * While sampling is on, a kernel timer reads the three-axis acceleration
 * sensor on the S3C2410's SPI0 and the volume control on ADC input 0 every
 * 330 ms, keeps the latest values in one 8-byte record and sends SIGIO to the
 * owner of the device. The buttons on EINT3 and EINT16 turn the record into
 * a marker and raise SIGIO at once. One character device, major 211, one open
 * at a time: read gives the record, ioctl starts and stops sampling and reads
 * the volume control.
 *
 * It behaves as the driver written for Linux 2.6.20 did, on 6.1's
 * interfaces: unlocked_ioctl, two-argument interrupt handlers with the
 * trigger in request_irq, timer_setup/mod_timer/del_timer_sync, periods in
 * jiffies of the kernel's HZ, access_ok without a direction, Samsung pin
 * functions through s3c_gpio_cfgpin and the chip select through gpiolib,
 * interrupt numbers by symbol (IRQ_EINT16 is 64 on 6.1, not 60).
 *
 * Decisions on points the recorder's design leaves open:
 * - SPI transactions are serialised by spi_lock: the tick takes it, open and
 *   release take it with spin_lock_bh (the tick is a softirq); it is never
 *   held across del_timer_sync.
 * - Every wait for SPSTA bit 0 draws on the transaction's one budget of
 *   SPI_WAIT_BUDGET waits (a status read that found the bit clear, then
 *   udelay(2)); when it is spent the waits give up silently.
 * - A start while sampling is on re-arms the running timer (mod_timer).
 * - A read with count below 8 copies count bytes; an invalid buffer gets
 *   nothing; both return 0.
 * - open's test and set of accelmon_usage is one atomic step.
 */

#include <linux/bitops.h>
#include <linux/clk.h>
#include <linux/delay.h>
#include <linux/fs.h>
#include <linux/gpio.h>
#include <linux/init.h>
#include <linux/interrupt.h>
#include <linux/io.h>
#include <linux/ioctl.h>
#include <linux/ioport.h>
#include <linux/jiffies.h>
#include <linux/kernel.h>
#include <linux/module.h>
#include <linux/signal.h>
#include <linux/spinlock.h>
#include <linux/string.h>
#include <linux/timer.h>
#include <linux/types.h>
#include <linux/uaccess.h>

#include "gpio-cfg.h"
#include "gpio-samsung.h"
#include "irqs.h"
#include "map.h"

#include "spk_vol.h"

#define ACCELMON_MAJOR		211
#define ACCELMON_NAME		"accelmon"
#define ACCELMON_REGION_NAME	"Gsensor+Volume"
#define ACCELMON_REGION_SIZE	32

/* ioctl commands: matched whole, after the type and number check. */
#define ACCELMON_IOC_MAGIC	'K'
#define ACCELMON_IOC_START	_IO(ACCELMON_IOC_MAGIC, 0)		/* 0x4B00 */
#define ACCELMON_IOC_STOP	_IO(ACCELMON_IOC_MAGIC, 1)		/* 0x4B01 */
#define ACCELMON_IOC_GET_VOLUME	_IOR(ACCELMON_IOC_MAGIC, 2, int)	/* 0x80044B02 */
#define ACCELMON_IOC_MAXNR	5

/* SPI0 registers (8-bit, polled) */
#define SPCON			0x00
#define SPSTA			0x04
#define SPPIN			0x08
#define SPPRE			0x0C
#define SPTDAT			0x10
#define SPRDAT			0x14
#define SPSTA_READY		0x01
#define SPCON_POLL_MASTER_B	0x1E	/* polling, clock on, master, active low, format B */
#define SPPIN_VALUE		0x02
#define SPI_WAIT_BUDGET		300	/* waits per transaction */
#define SPI_WAIT_US		2

/* ADC registers */
#define ADCCON			0x00
#define ADCDLY			0x08
#define ADCDAT0			0x0C
#define ADCCON_START		0x4001	/* prescaler enabled, input 0, start */
#define ADCCON_PRESCALER_SHIFT	6
#define ADCDAT0_DATA		0x3FF
#define ADCDLY_BITS		0x9C40
#define ADC_RATE_HZ		2000000

/* The sensor's registers */
#define SENSOR_READ		0x80
#define SENSOR_CTRL		0x20
#define SENSOR_CTRL_ON		0xC7
#define SENSOR_CTRL_OFF_MASK	0x3F	/* the two top bits cleared */
#define SENSOR_OUT_X_L		0x28
#define SENSOR_OUT_X_H		0x29
#define SENSOR_OUT_Y_L		0x2A
#define SENSOR_OUT_Y_H		0x2B
#define SENSOR_OUT_Z_L		0x2C
#define SENSOR_OUT_Z_H		0x2D
#define SENSOR_DUMMY		0xFF

/* The sensor's chip select: active low, high when idle. */
#define ACCELMON_CS		S3C2410_GPG(2)

/* The record */
#define VOLUME_RECORD_MAX	54
#define VOLUME_UNCHANGED	255
#define VOLUME_AFTER_LOAD	100
#define MARKER_XY		255
#define MARKER_Z_EINT3		253
#define MARKER_Z_EINT16		254
#define BUTTON_EINT16		1	/* values of g_bInt */
#define BUTTON_EINT3		2

static volume_t volume;
static char g_bInt;
static int timer_flag;
static int frame = 3;
static struct timer_list timer_task;
static unsigned int baudrate = 1;
static unsigned long prescaler;
static unsigned int delay_time;

/* SPI transaction state, guarded by spi_lock */
static DEFINE_SPINLOCK(spi_lock);
static u8 tx_command[2];
static u8 spi_buf[4096];
static u8 *rxStr;
static u8 tx_cnt, rx_cnt;
static u8 endSpiTx;
static unsigned int spi_budget;
static s8 xh, xl, yh, yl, zh, zl;

static s16 XYZ[4];
static unsigned long accelmon_usage;	/* bit 0: the device is open */
static struct fasync_struct *g_asqueue;

static void __iomem *spi_base;
static void __iomem *adc_base;
static struct clk *adc_clk;
static bool eint16_obtained;
static bool eint3_obtained;

/* The sampling period: 200 / frame ticks of the 2.6.20 kernel's 200 Hz, 330 ms. */
static unsigned long sample_period(void)
{
	return msecs_to_jiffies(5 * (200 / frame));
}

/*
 * Waits for SPSTA bit 0 (transfer ready). One wait is a status read that
 * found the bit clear, then udelay(2); the waits draw on the transaction's
 * budget and give up silently when it is spent.
 */
static void spi_wait_ready(void)
{
	while (!(readb(spi_base + SPSTA) & SPSTA_READY)) {
		if (!spi_budget)
			return;
		spi_budget--;
		udelay(SPI_WAIT_US);
	}
}

static void spi_begin(void)
{
	tx_cnt = 0;
	rx_cnt = 0;
	rxStr = spi_buf;
	endSpiTx = 0;
	spi_budget = SPI_WAIT_BUDGET;
	gpio_set_value(ACCELMON_CS, 0);
}

static void spi_end(void)
{
	gpio_set_value(ACCELMON_CS, 1);
	endSpiTx = 1;
	memset(tx_command, 0, sizeof(tx_command));
	memset(spi_buf, 0, sizeof(spi_buf));
}

/* Sends the two bytes of tx_command as one transaction. Caller holds spi_lock. */
static void spi_send(void)
{
	spi_begin();
	for (tx_cnt = 0; tx_cnt < sizeof(tx_command); tx_cnt++) {
		spi_wait_ready();
		writeb(tx_command[tx_cnt], spi_base + SPTDAT);
	}
	spi_wait_ready();	/* the second byte has gone out */
	spi_end();
}

/*
 * Sends the two bytes of tx_command and returns the byte received during the
 * second one (0 to 255). Caller holds spi_lock.
 */
static int spi_recv(void)
{
	int result;

	spi_begin();
	for (tx_cnt = 0; tx_cnt < sizeof(tx_command); tx_cnt++) {
		spi_wait_ready();
		writeb(tx_command[tx_cnt], spi_base + SPTDAT);
		spi_wait_ready();	/* spent budget: SPRDAT is read without waiting */
		*rxStr++ = readb(spi_base + SPRDAT);
		rx_cnt++;
	}
	spi_wait_ready();
	result = spi_buf[1];	/* taken before spi_end clears the buffer */
	spi_end();
	return result;
}

/* Reads one axis, high register first; high byte * 256 + low byte unsigned. */
static s16 read_axis(u8 high_reg, u8 low_reg, s8 *high, s8 *low)
{
	tx_command[0] = SENSOR_READ | high_reg;
	tx_command[1] = SENSOR_DUMMY;
	*high = (s8)spi_recv();
	tx_command[0] = SENSOR_READ | low_reg;
	tx_command[1] = SENSOR_DUMMY;
	*low = (s8)spi_recv();
	return (s16)(*high * 256 + (u8)*low);
}

/*
 * Starts a conversion of input 0 and reads ADCDAT0 at once, which then holds
 * the previous conversion's result; returns it as a level 0 to 63.
 */
static int adc_level(void)
{
	writel(ADCCON_START | (prescaler << ADCCON_PRESCALER_SHIFT), adc_base + ADCCON);
	return (readl(adc_base + ADCDAT0) & ADCDAT0_DATA) >> 4;
}

/* Volume sample into XYZ[3]: the level up to 54 when it changed, else 255. */
static void read_adc(void)
{
	int level = min(adc_level(), VOLUME_RECORD_MAX);

	if (level != volume.reserved) {
		volume.lavel = level;
		volume.reserved = level;
		XYZ[3] = level;
	} else {
		volume.lavel = level;
		XYZ[3] = VOLUME_UNCHANGED;
	}
}

/* The volume level 0 to 63, unclamped, for the ioctl; the record is not touched. */
static int return_adc(void)
{
	volume.lavel = adc_level();
	return volume.lavel;
}

/*
 * Sets the ADC prescaler for 2 MHz from the peripheral clock. On 6.1 PCLK is
 * reached as the ADC's gate clock "adc" (same rate; 6.1 has no "pclk" lookup),
 * which must also be enabled there. Returns 1, or a negative errno.
 */
static int init_adc(void)
{
	int ret;

	adc_clk = clk_get(NULL, "adc");
	if (IS_ERR(adc_clk))
		return PTR_ERR(adc_clk);
	ret = clk_prepare_enable(adc_clk);
	if (ret) {
		clk_put(adc_clk);
		return ret;
	}
	prescaler = clk_get_rate(adc_clk) / ADC_RATE_HZ - 1;
	return 1;
}

static void exit_adc(void)
{
	clk_disable_unprepare(adc_clk);
	clk_put(adc_clk);
}

/* ADCDLY = ADCDLY OR 0x9C40, kept also in delay_time. */
static void delay_set(void)
{
	delay_time = readl(adc_base + ADCDLY) | ADCDLY_BITS;
	writel(delay_time, adc_base + ADCDLY);
}

static void write_marker(int z)
{
	XYZ[0] = MARKER_XY;
	XYZ[1] = MARKER_XY;
	XYZ[2] = z;
}

/* The sampling tick: six sensor reads, the volume, a pending marker, SIGIO. */
static void timer_handler(struct timer_list *unused)
{
	spin_lock(&spi_lock);
	XYZ[0] = read_axis(SENSOR_OUT_X_H, SENSOR_OUT_X_L, &xh, &xl);
	XYZ[1] = read_axis(SENSOR_OUT_Y_H, SENSOR_OUT_Y_L, &yh, &yl);
	XYZ[2] = read_axis(SENSOR_OUT_Z_H, SENSOR_OUT_Z_L, &zh, &zl);
	spin_unlock(&spi_lock);

	read_adc();

	if (g_bInt == BUTTON_EINT16) {
		g_bInt = 0;
		write_marker(MARKER_Z_EINT16);
	} else if (g_bInt == BUTTON_EINT3) {
		g_bInt = 0;
		write_marker(MARKER_Z_EINT3);
	}

	kill_fasync(&g_asqueue, SIGIO, POLL_IN);
	mod_timer(&timer_task, jiffies + sample_period());
}

/* Both buttons: the marker in the record and SIGIO at once. */
static irqreturn_t bt_interrupt(int irq, void *dev_id)
{
	if (irq == IRQ_EINT3) {
		g_bInt = BUTTON_EINT3;
		XYZ[2] = MARKER_Z_EINT3;
	} else if (irq == IRQ_EINT16) {
		g_bInt = BUTTON_EINT16;
		XYZ[2] = MARKER_Z_EINT16;
	} else {
		return IRQ_HANDLED;
	}
	XYZ[0] = MARKER_XY;
	XYZ[1] = MARKER_XY;
	kill_fasync(&g_asqueue, SIGIO, POLL_IN);
	return IRQ_HANDLED;
}

static int accelmon_fasync(int fd, struct file *filp, int on)
{
	return fasync_helper(fd, filp, on, &g_asqueue);
}

/* One open at a time; powers the sensor up and prepares the tick (not started). */
static int accelmon_open(struct inode *inode, struct file *filp)
{
	if (test_and_set_bit(0, &accelmon_usage))
		return -EBUSY;

	spin_lock_bh(&spi_lock);
	writeb(baudrate, spi_base + SPPRE);
	writeb(SPCON_POLL_MASTER_B, spi_base + SPCON);
	writeb(SPPIN_VALUE, spi_base + SPPIN);
	tx_command[0] = SENSOR_CTRL;
	tx_command[1] = SENSOR_CTRL_ON;
	spi_send();
	spin_unlock_bh(&spi_lock);

	timer_setup(&timer_task, timer_handler, 0);
	return 0;
}

/* Powers the sensor down, leaves the SIGIO queue, stops sampling. */
static int accelmon_release(struct inode *inode, struct file *filp)
{
	spin_lock_bh(&spi_lock);
	/* the buffer was cleared by the last transaction: the bytes are 0x20, 0x00 */
	tx_command[0] = SENSOR_CTRL;
	tx_command[1] &= SENSOR_CTRL_OFF_MASK;
	spi_send();
	spin_unlock_bh(&spi_lock);

	accelmon_fasync(-1, filp, 0);
	del_timer_sync(&timer_task);
	timer_flag = 0;
	clear_bit(0, &accelmon_usage);
	return 0;
}

/*
 * Copies the 8-byte record (count bytes if fewer) when the buffer is a valid
 * user range; returns 0 in every case, as the recorder application expects.
 */
static ssize_t accelmon_read(struct file *filp, char __user *buf, size_t count,
			     loff_t *offp)
{
	size_t len = min(count, sizeof(XYZ));

	if (!access_ok(buf, len))
		return 0;
	if (copy_to_user(buf, XYZ, len))
		return 0;	/* a fault: still 0 */
	return 0;
}

static ssize_t accelmon_write(struct file *filp, const char __user *buf, size_t count,
			      loff_t *offp)
{
	return 0;
}

static long accelmon_ioctl(struct file *filp, unsigned int cmd, unsigned long uarg)
{
	int __user *argp = (int __user *)uarg;
	int level;

	if (_IOC_TYPE(cmd) != ACCELMON_IOC_MAGIC || _IOC_NR(cmd) > ACCELMON_IOC_MAXNR)
		return -ENOTTY;

	switch (cmd) {
	case ACCELMON_IOC_START:
		g_bInt = 0;
		timer_flag = 1;
		/* adds the timer, or re-arms it when sampling is already on */
		mod_timer(&timer_task, jiffies + sample_period());
		break;
	case ACCELMON_IOC_STOP:
		del_timer_sync(&timer_task);
		timer_flag = 0;
		break;
	case ACCELMON_IOC_GET_VOLUME:
		return_adc();
		mdelay(1);
		level = return_adc();	/* the conversion the first call started */
		if (access_ok(argp, sizeof(level)) && copy_to_user(argp, &level, sizeof(level)))
			return 0;	/* a fault: still 0 */
		break;
	default:
		break;		/* other 'K' commands up to 5: nothing */
	}
	return 0;
}

static const struct file_operations accelmon_fops = {
	.owner = THIS_MODULE,
	.read = accelmon_read,
	.write = accelmon_write,
	.unlocked_ioctl = accelmon_ioctl,
	.open = accelmon_open,
	.release = accelmon_release,
	.fasync = accelmon_fasync,
};

/* SPI0 pins, and the chip select high, then an output, then high again. */
static int setup_pins(void)
{
	int ret;

	ret = s3c_gpio_cfgpin(S3C2410_GPE(11), S3C_GPIO_SFN(2));	/* SPIMISO0 */
	if (!ret)
		ret = s3c_gpio_cfgpin(S3C2410_GPE(12), S3C_GPIO_SFN(2));	/* SPIMOSI0 */
	if (!ret)
		ret = s3c_gpio_cfgpin(S3C2410_GPE(13), S3C_GPIO_SFN(2));	/* SPICLK0 */
	if (ret)
		return ret;

	ret = gpio_request(ACCELMON_CS, ACCELMON_NAME);
	if (ret)
		return ret;
	gpio_set_value(ACCELMON_CS, 1);
	ret = gpio_direction_output(ACCELMON_CS, 1);
	if (ret) {
		gpio_free(ACCELMON_CS);
		return ret;
	}
	gpio_set_value(ACCELMON_CS, 1);
	return 0;
}

/*
 * Both buttons, falling edge, no device identity. A refusal is not acted on,
 * but only the interrupts obtained are freed later. The EINT3 request turns
 * GPF3, which the camera driver's port F set-up made a reset output, into
 * the interrupt pin: both as the board needs (imgcodec is loaded first).
 */
static void request_buttons(void)
{
	eint16_obtained = !request_irq(IRQ_EINT16, bt_interrupt, IRQF_TRIGGER_FALLING,
				       ACCELMON_NAME, NULL);
	eint3_obtained = !request_irq(IRQ_EINT3, bt_interrupt, IRQF_TRIGGER_FALLING,
				      ACCELMON_NAME, NULL);
}

static void free_buttons(void)
{
	if (eint16_obtained)
		free_irq(IRQ_EINT16, NULL);
	if (eint3_obtained)
		free_irq(IRQ_EINT3, NULL);
	eint16_obtained = false;
	eint3_obtained = false;
}

static int __init accelmon_init_module(void)
{
	int ret;

	ret = register_chrdev(ACCELMON_MAJOR, ACCELMON_NAME, &accelmon_fops);
	if (ret < 0)
		return ret;

	if (!request_mem_region(S3C2410_PA_SPI, ACCELMON_REGION_SIZE, ACCELMON_REGION_NAME)) {
		ret = -ENODEV;
		goto err_unregister;
	}
	spi_base = ioremap(S3C2410_PA_SPI, ACCELMON_REGION_SIZE);
	if (!spi_base) {
		ret = -ENODEV;
		goto err_release_spi;
	}

	ret = setup_pins();
	if (ret)
		goto err_unmap_spi;

	request_buttons();

	if (!request_mem_region(S3C2410_PA_ADC, ACCELMON_REGION_SIZE, ACCELMON_REGION_NAME)) {
		ret = -ENODEV;
		goto err_free_buttons;
	}
	adc_base = ioremap(S3C2410_PA_ADC, ACCELMON_REGION_SIZE);
	if (!adc_base) {
		ret = -ENOMEM;
		goto err_release_adc;
	}

	ret = init_adc();
	if (ret < 0)
		goto err_unmap_adc;
	delay_set();
	volume.reserved = VOLUME_AFTER_LOAD;

	pr_info("Gsensor module init. Ver_2.00 \n");
	return 0;

err_unmap_adc:
	iounmap(adc_base);
err_release_adc:
	release_mem_region(S3C2410_PA_ADC, ACCELMON_REGION_SIZE);
err_free_buttons:
	free_buttons();
	gpio_free(ACCELMON_CS);
err_unmap_spi:
	iounmap(spi_base);
err_release_spi:
	release_mem_region(S3C2410_PA_SPI, ACCELMON_REGION_SIZE);
err_unregister:
	unregister_chrdev(ACCELMON_MAJOR, ACCELMON_NAME);
	return ret;
}

static void __exit accelmon_cleanup_module(void)
{
	free_buttons();
	gpio_free(ACCELMON_CS);
	iounmap(spi_base);
	release_mem_region(S3C2410_PA_SPI, ACCELMON_REGION_SIZE);
	exit_adc();
	iounmap(adc_base);
	release_mem_region(S3C2410_PA_ADC, ACCELMON_REGION_SIZE);
	unregister_chrdev(ACCELMON_MAJOR, ACCELMON_NAME);
}

module_init(accelmon_init_module);
module_exit(accelmon_cleanup_module);

MODULE_LICENSE("GPL");
MODULE_DESCRIPTION("G-sensor, volume control and buttons of the recorder (SPI0, ADC, EINT3/16)");
