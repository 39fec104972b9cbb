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
 * Written for Linux 6.1 on the S3C2410: unlocked_ioctl, two-argument
 * interrupt handlers with the trigger in request_irq, timer_setup/mod_timer/
 * del_timer_sync, periods in jiffies of the kernel's HZ, access_ok without a
 * direction, Samsung pin functions through s3c_gpio_cfgpin and the chip
 * select through gpiolib, interrupt numbers by symbol (IRQ_EINT16 is 64).
 *
 * Clocks: 6.1 switches off, late in boot, every CLKCON gate that no driver
 * has enabled, so the module enables the "spi" (SPI0) and "adc" gates itself
 * while it is loaded. On 6.1 the S3C2410 clock table registers no lookup for
 * the "spi" gate: the board's kernel adds one next to "adc"'s, else the load
 * fails with a log line naming the clock.
 *
 * The ADC: s3c2410_defconfig builds the kernel's own ADC driver (S3C_ADC=y),
 * which claims the same registers when the board registers its platform
 * device. The recorder's board does not; if another driver holds the ADC
 * (or SPI0) registers, the load fails with a log line saying so, and nothing
 * is shared.
 *
 * Decisions on points the recorder's design leaves open:
 * - SPI transactions are serialised by spi_lock: the tick takes it, open and
 *   release take it with spin_lock_bh (the tick is a softirq); it is never
 *   held across del_timer_sync.
 * - The record and the button flag are written by the tick and the button
 *   handler and read by read under record_lock, with interrupts off outside
 *   the handler: read copies a snapshot, never a record half written. The
 *   tick takes the flag with xchg, so a press is never cleared unseen.
 * - Every wait for SPSTA bit 0 draws on the transaction's one budget of
 *   SPI_WAIT_BUDGET waits (a status read that found the bit clear, then
 *   udelay(2)); when it is spent the waits give up silently.
 * - A start while sampling is on re-arms the running timer (mod_timer).
 * - A read with count below 8 copies count bytes; a buffer outside user
 *   space gets nothing and 0; a fault while copying gives -EFAULT, as the
 *   volume ioctl does.
 * - open's test and set of accelmon_usage is one atomic step.
 * - The character device appears last at load and goes first at unload;
 *   release stops the tick before it powers the sensor down.
 */

#include <linux/atomic.h>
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

/*
 * The one device, the button handler's device identity. spi_lock serialises
 * SPI transactions (the tick is a softirq: process context takes it with
 * spin_lock_bh) and is never held across del_timer_sync; record_lock guards
 * XYZ and g_bInt against the button handler.
 */
struct accelmon {
	void __iomem *spi_base;
	void __iomem *adc_base;
	struct clk *spi_clk;
	struct clk *adc_clk;
	unsigned long prescaler;	/* ADC prescaler for ADC_RATE_HZ */

	spinlock_t spi_lock;
	u8 tx_command[2];
	unsigned int spi_budget;	/* waits left in this transaction */

	spinlock_t record_lock;
	s16 XYZ[4];			/* the record: X, Y, Z, volume */
	volume_t volume;
	char g_bInt;			/* a button seen since the last tick */
	struct timer_list timer_task;
	unsigned long accelmon_usage;	/* bit 0: the device is open */
	struct fasync_struct *g_asqueue;
	bool eint16_obtained;
	bool eint3_obtained;
};

static struct accelmon accelmon = {
	.spi_lock = __SPIN_LOCK_UNLOCKED(accelmon.spi_lock),
	.record_lock = __SPIN_LOCK_UNLOCKED(accelmon.record_lock),
};

static const int frame = 3;
static const unsigned int baudrate = 1;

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
static void spi_wait_ready(struct accelmon *am)
{
	while (!(readb(am->spi_base + SPSTA) & SPSTA_READY)) {
		if (!am->spi_budget)
			return;
		am->spi_budget--;
		udelay(SPI_WAIT_US);
	}
}

/* Starts a transaction with a fresh wait budget: chip select low. */
static void spi_select(struct accelmon *am)
{
	am->spi_budget = SPI_WAIT_BUDGET;
	gpio_set_value(ACCELMON_CS, 0);
}

/* Ends a transaction once its last byte has gone out, and clears tx_command. */
static void spi_deselect(struct accelmon *am)
{
	spi_wait_ready(am);
	gpio_set_value(ACCELMON_CS, 1);
	memset(am->tx_command, 0, sizeof(am->tx_command));
}

/* Sends the two bytes of tx_command as one transaction. Caller holds spi_lock. */
static void spi_send(struct accelmon *am)
{
	unsigned int i;

	spi_select(am);
	for (i = 0; i < sizeof(am->tx_command); i++) {
		spi_wait_ready(am);
		writeb(am->tx_command[i], am->spi_base + SPTDAT);
	}
	spi_deselect(am);
}

/*
 * Sends the two bytes of tx_command and returns the byte received during the
 * second one (0 to 255). A spent budget reads SPRDAT without waiting.
 * Caller holds spi_lock.
 */
static u8 spi_recv(struct accelmon *am)
{
	unsigned int i;
	u8 rx = 0;

	spi_select(am);
	for (i = 0; i < sizeof(am->tx_command); i++) {
		spi_wait_ready(am);
		writeb(am->tx_command[i], am->spi_base + SPTDAT);
		spi_wait_ready(am);
		rx = readb(am->spi_base + SPRDAT);
	}
	spi_deselect(am);
	return rx;
}

/* Reads one sensor register. Caller holds spi_lock. */
static u8 sensor_read(struct accelmon *am, u8 reg)
{
	am->tx_command[0] = SENSOR_READ | reg;
	am->tx_command[1] = SENSOR_DUMMY;
	return spi_recv(am);
}

/* Reads one axis, high register first; high byte * 256 + low byte unsigned. */
static s16 read_axis(struct accelmon *am, u8 high_reg, u8 low_reg)
{
	s8 high = (s8)sensor_read(am, high_reg);
	u8 low = sensor_read(am, low_reg);

	return (s16)(high * 256 + low);
}

/*
 * Starts a conversion of input 0 and reads ADCDAT0 at once, which then holds
 * the previous conversion's result; returns it as a level 0 to 63.
 */
static int adc_level(struct accelmon *am)
{
	writel(ADCCON_START | (am->prescaler << ADCCON_PRESCALER_SHIFT),
	       am->adc_base + ADCCON);
	return (readl(am->adc_base + ADCDAT0) & ADCDAT0_DATA) >> 4;
}

/* The record's volume sample: the level up to 54 when it changed, else 255. */
static s16 read_adc(struct accelmon *am)
{
	int level = min(adc_level(am), VOLUME_RECORD_MAX);

	am->volume.lavel = level;
	if (level == am->volume.reserved)
		return VOLUME_UNCHANGED;
	am->volume.reserved = level;
	return level;
}

/* The volume level 0 to 63, unclamped, for the ioctl; the record is not touched. */
static int return_adc(struct accelmon *am)
{
	am->volume.lavel = adc_level(am);
	return am->volume.lavel;
}

/*
 * Gets and enables a gate clock of the S3C2410's CLKCON: on 6.1 the clock
 * framework switches every gate no driver has enabled off late in boot.
 */
static struct clk *gate_clock_on(const char *name)
{
	struct clk *clk = clk_get(NULL, name);
	int ret;

	if (IS_ERR(clk)) {
		pr_err("%s: no \"%s\" clock (%ld)\n", __func__, name, PTR_ERR(clk));
		return clk;
	}
	ret = clk_prepare_enable(clk);
	if (ret) {
		pr_err("%s: cannot enable the \"%s\" clock (%d)\n", __func__, name, ret);
		clk_put(clk);
		return ERR_PTR(ret);
	}
	return clk;
}

static void gate_clock_off(struct clk *clk)
{
	clk_disable_unprepare(clk);
	clk_put(clk);
}

/*
 * Turns the ADC on and sets its prescaler for 2 MHz from the peripheral
 * clock, which 6.1 gives as the rate of the ADC's gate "adc" (it has no
 * "pclk" lookup), within the prescaler's 8 bits. Returns 0 or a negative
 * errno.
 */
static int init_adc(struct accelmon *am)
{
	am->adc_clk = gate_clock_on("adc");
	if (IS_ERR(am->adc_clk))
		return PTR_ERR(am->adc_clk);
	am->prescaler = clamp_t(unsigned long, clk_get_rate(am->adc_clk) / ADC_RATE_HZ,
				1, 256) - 1;
	return 0;
}

/* ADCDLY = ADCDLY OR 0x9C40. */
static void delay_set(struct accelmon *am)
{
	writel(readl(am->adc_base + ADCDLY) | ADCDLY_BITS, am->adc_base + ADCDLY);
}

static void write_marker(struct accelmon *am, int z)
{
	am->XYZ[0] = MARKER_XY;
	am->XYZ[1] = MARKER_XY;
	am->XYZ[2] = z;
}

/*
 * The sampling tick: six sensor reads and the volume, then the record
 * written at once with a pending marker over it, then SIGIO.
 */
static void timer_handler(struct timer_list *t)
{
	struct accelmon *am = from_timer(am, t, timer_task);
	unsigned long flags;
	s16 x, y, z, vol;
	char button;

	spin_lock(&am->spi_lock);
	x = read_axis(am, SENSOR_OUT_X_H, SENSOR_OUT_X_L);
	y = read_axis(am, SENSOR_OUT_Y_H, SENSOR_OUT_Y_L);
	z = read_axis(am, SENSOR_OUT_Z_H, SENSOR_OUT_Z_L);
	spin_unlock(&am->spi_lock);

	vol = read_adc(am);

	spin_lock_irqsave(&am->record_lock, flags);
	am->XYZ[0] = x;
	am->XYZ[1] = y;
	am->XYZ[2] = z;
	am->XYZ[3] = vol;
	button = xchg(&am->g_bInt, 0);
	if (button == BUTTON_EINT16)
		write_marker(am, MARKER_Z_EINT16);
	else if (button == BUTTON_EINT3)
		write_marker(am, MARKER_Z_EINT3);
	spin_unlock_irqrestore(&am->record_lock, flags);

	kill_fasync(&am->g_asqueue, SIGIO, POLL_IN);
	mod_timer(&am->timer_task, jiffies + sample_period());
}

/* Both buttons: the marker in the record and SIGIO at once. */
static irqreturn_t bt_interrupt(int irq, void *dev_id)
{
	struct accelmon *am = dev_id;

	if (irq != IRQ_EINT3 && irq != IRQ_EINT16)
		return IRQ_HANDLED;
	spin_lock(&am->record_lock);
	if (irq == IRQ_EINT3) {
		am->g_bInt = BUTTON_EINT3;
		write_marker(am, MARKER_Z_EINT3);
	} else {
		am->g_bInt = BUTTON_EINT16;
		write_marker(am, MARKER_Z_EINT16);
	}
	spin_unlock(&am->record_lock);
	kill_fasync(&am->g_asqueue, SIGIO, POLL_IN);
	return IRQ_HANDLED;
}

static int accelmon_fasync(int fd, struct file *filp, int on)
{
	return fasync_helper(fd, filp, on, &accelmon.g_asqueue);
}

/* One open at a time; powers the sensor up (the tick is prepared at load). */
static int accelmon_open(struct inode *inode, struct file *filp)
{
	struct accelmon *am = &accelmon;

	if (test_and_set_bit(0, &am->accelmon_usage))
		return -EBUSY;
	filp->private_data = am;

	spin_lock_bh(&am->spi_lock);
	writeb(baudrate, am->spi_base + SPPRE);
	writeb(SPCON_POLL_MASTER_B, am->spi_base + SPCON);
	writeb(SPPIN_VALUE, am->spi_base + SPPIN);
	am->tx_command[0] = SENSOR_CTRL;
	am->tx_command[1] = SENSOR_CTRL_ON;
	spi_send(am);
	spin_unlock_bh(&am->spi_lock);
	return 0;
}

/*
 * Stops sampling first, so that no tick reads the sensor once it is powered
 * down; then powers it down and leaves the SIGIO queue.
 */
static int accelmon_release(struct inode *inode, struct file *filp)
{
	struct accelmon *am = filp->private_data;

	del_timer_sync(&am->timer_task);

	spin_lock_bh(&am->spi_lock);
	/* the buffer was cleared by the last transaction: the bytes are 0x20, 0x00 */
	am->tx_command[0] = SENSOR_CTRL;
	am->tx_command[1] &= SENSOR_CTRL_OFF_MASK;
	spi_send(am);
	spin_unlock_bh(&am->spi_lock);

	accelmon_fasync(-1, filp, 0);
	clear_bit(0, &am->accelmon_usage);
	return 0;
}

/*
 * Copies the 8-byte record (count bytes if fewer) as one snapshot taken
 * with the tick and the buttons held off. A range outside user space gets
 * nothing and 0, as the recorder application expects; a fault while
 * copying returns -EFAULT.
 */
static ssize_t accelmon_read(struct file *filp, char __user *buf, size_t count,
			     loff_t *offp)
{
	struct accelmon *am = filp->private_data;
	s16 record[ARRAY_SIZE(am->XYZ)];
	size_t len = min(count, sizeof(record));
	unsigned long flags;

	if (!access_ok(buf, len))
		return 0;
	spin_lock_irqsave(&am->record_lock, flags);
	memcpy(record, am->XYZ, sizeof(record));
	spin_unlock_irqrestore(&am->record_lock, flags);
	if (copy_to_user(buf, record, len))
		return -EFAULT;
	return 0;
}

static ssize_t accelmon_write(struct file *filp, const char __user *buf, size_t count,
			      loff_t *offp)
{
	return 0;
}

static long accelmon_ioctl(struct file *filp, unsigned int cmd, unsigned long uarg)
{
	struct accelmon *am = filp->private_data;
	int __user *argp = (int __user *)uarg;
	int level;

	if (_IOC_TYPE(cmd) != ACCELMON_IOC_MAGIC || _IOC_NR(cmd) > ACCELMON_IOC_MAXNR)
		return -ENOTTY;

	switch (cmd) {
	case ACCELMON_IOC_START:
		WRITE_ONCE(am->g_bInt, 0);
		/* adds the timer, or re-arms it when sampling is already on */
		mod_timer(&am->timer_task, jiffies + sample_period());
		break;
	case ACCELMON_IOC_STOP:
		del_timer_sync(&am->timer_task);
		break;
	case ACCELMON_IOC_GET_VOLUME:
		return_adc(am);
		mdelay(1);
		level = return_adc(am);	/* the conversion the first call started */
		if (access_ok(argp, sizeof(level)) && copy_to_user(argp, &level, sizeof(level)))
			return -EFAULT;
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
 * Both buttons, falling edge, the device as identity. A refusal is not acted on,
 * but only the interrupts obtained are freed later. The EINT3 request turns
 * GPF3, which the camera driver's port F set-up made a reset output, into
 * the interrupt pin: both as the board needs (imgcodec is loaded first).
 */
static void request_buttons(struct accelmon *am)
{
	am->eint16_obtained = !request_irq(IRQ_EINT16, bt_interrupt, IRQF_TRIGGER_FALLING,
					   ACCELMON_NAME, am);
	am->eint3_obtained = !request_irq(IRQ_EINT3, bt_interrupt, IRQF_TRIGGER_FALLING,
					  ACCELMON_NAME, am);
}

static void free_buttons(struct accelmon *am)
{
	if (am->eint16_obtained)
		free_irq(IRQ_EINT16, am);
	if (am->eint3_obtained)
		free_irq(IRQ_EINT3, am);
	am->eint16_obtained = false;
	am->eint3_obtained = false;
}

/* Claims and maps a register block; a block another driver holds fails the load. */
static void __iomem *claim_block(resource_size_t phys, const char *what, int map_err,
				 int *err)
{
	void __iomem *base;

	if (!request_mem_region(phys, ACCELMON_REGION_SIZE, ACCELMON_REGION_NAME)) {
		pr_err("%s: %s registers at %#llx are in use by another driver\n",
		       __func__, what, (unsigned long long)phys);
		*err = -ENODEV;
		return NULL;
	}
	base = ioremap(phys, ACCELMON_REGION_SIZE);
	if (!base) {
		release_mem_region(phys, ACCELMON_REGION_SIZE);
		*err = map_err;
	}
	return base;
}

static void release_block(void __iomem *base, resource_size_t phys)
{
	iounmap(base);
	release_mem_region(phys, ACCELMON_REGION_SIZE);
}

/*
 * The character device is registered last and unregistered first: an open
 * can only find a device whose registers, clocks and pins are ready.
 */
static int __init accelmon_init_module(void)
{
	struct accelmon *am = &accelmon;
	int ret;

	am->spi_base = claim_block(S3C2410_PA_SPI, "SPI0", -ENODEV, &ret);
	if (!am->spi_base)
		return ret;
	am->spi_clk = gate_clock_on("spi");
	if (IS_ERR(am->spi_clk)) {
		ret = PTR_ERR(am->spi_clk);
		goto err_release_spi;
	}

	ret = setup_pins();
	if (ret)
		goto err_spi_clock;

	request_buttons(am);

	am->adc_base = claim_block(S3C2410_PA_ADC, "ADC", -ENOMEM, &ret);
	if (!am->adc_base)
		goto err_free_buttons;

	ret = init_adc(am);
	if (ret < 0)
		goto err_release_adc;
	delay_set(am);
	am->volume.reserved = VOLUME_AFTER_LOAD;
	timer_setup(&am->timer_task, timer_handler, 0);

	ret = register_chrdev(ACCELMON_MAJOR, ACCELMON_NAME, &accelmon_fops);
	if (ret < 0)
		goto err_adc_clock;

	pr_info("Gsensor module init. Ver_2.00 \n");
	return 0;

err_adc_clock:
	gate_clock_off(am->adc_clk);
err_release_adc:
	release_block(am->adc_base, S3C2410_PA_ADC);
err_free_buttons:
	free_buttons(am);
	gpio_free(ACCELMON_CS);
err_spi_clock:
	gate_clock_off(am->spi_clk);
err_release_spi:
	release_block(am->spi_base, S3C2410_PA_SPI);
	return ret;
}

static void __exit accelmon_cleanup_module(void)
{
	struct accelmon *am = &accelmon;

	unregister_chrdev(ACCELMON_MAJOR, ACCELMON_NAME);
	free_buttons(am);
	gpio_free(ACCELMON_CS);
	gate_clock_off(am->spi_clk);
	release_block(am->spi_base, S3C2410_PA_SPI);
	gate_clock_off(am->adc_clk);
	release_block(am->adc_base, S3C2410_PA_ADC);
}

module_init(accelmon_init_module);
module_exit(accelmon_cleanup_module);

MODULE_LICENSE("GPL");
MODULE_DESCRIPTION("G-sensor, volume control and buttons of the recorder (SPI0, ADC, EINT3/16)");
