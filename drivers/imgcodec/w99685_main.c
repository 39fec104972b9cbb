// SPDX-License-Identifier: GPL-2.0
/*
 * imgcodec: the recorder's two W99685 camera codec chips as one character
 * device, minor 0 the rear camera and minor 1 the front one. Opening a
 * minor brings its camera up; each read returns one JPEG frame. Test and
 * maintenance commands go through ioctl. The board set-up (interrupt
 * lines, clock requests, reset pulses) is in w99685_board.c.
 */
#include <linux/bitops.h>
#include <linux/delay.h>
#include <linux/errno.h>
#include <linux/fs.h>
#include <linux/interrupt.h>
#include <linux/jiffies.h>
#include <linux/io.h>
#include <linux/module.h>
#include <linux/mutex.h>
#include <linux/poll.h>
#include <linux/sched.h>
#include <linux/sched/signal.h>
#include <linux/slab.h>
#include <linux/string.h>
#include <linux/uaccess.h>
#include <linux/vmalloc.h>
#include <linux/wait.h>

#include "irqs.h"

#include "w99685.h"

#define W99685_MAJOR	240
#define W99685_NAME	"W99685BSG"
#define W99685_MINORS	2

/* A frame takes at most about 70 ms: wait a few frame times for its interrupt. */
#define W99685_FRAME_WAIT_MS	300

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

static int device_type = 1;
module_param(device_type, int, 0);
MODULE_PARM_DESC(device_type,
		 "0: front camera only; 1: two cameras, reset at rear open; other: two cameras, no reset");

/* Minors with a camera brought up; a second open of one is refused. */
static unsigned long minors_open;

/*
 * Both chips are reset by the first camera the recorder opens. The reset
 * lines are shared: while the other camera is open its chip would lose its
 * firmware, so the reset is skipped then.
 */
static bool w99685_resets_chips(const struct W99685_DEV *pDev)
{
	bool rule = pDev->irq == IRQ_EINT0 ? device_type == 0 || device_type == 1 :
					     device_type == 0;

	if (rule && test_bit(pDev->irq == IRQ_EINT0 ? 1 : 0, &minors_open)) {
		pr_info("%s: other camera open, reset skipped\n", __func__);
		return false;
	}
	return rule;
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
	ret = request_irq(pDev->irq, w99685_isr, 0, W99685_NAME, pDev);
	if (ret) {
		pr_info("%s: interrupt %d refused (%d)\n", __func__, pDev->irq, ret);
		iounmap(pDev->reg_base);
		return ret;
	}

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
 * frame-ready interrupt (or a signal, or W99685_FRAME_WAIT_MS, after which
 * the frame is fetched anyway) and copies at most count bytes of it.
 * Returns the bytes copied. Captures and interrupts are counted: the
 * interrupt of an earlier capture (a test command, the capture sweep) does
 * not end the wait. A wait that times out (a lost interrupt) counts the
 * interrupts as caught up, so the next read waits for its own.
 */
static ssize_t w99685_read(struct file *filp, char __user *buf, size_t count, loff_t *f_pos)
{
	struct W99685_DEV *pDev = filp->private_data;
	unsigned int snapshot;
	ssize_t ret;
	long wait;
	u32 size;

	if (pDev->disregarded)
		return 0;
	if (mutex_lock_interruptible(&pDev->io_lock))
		return -ERESTARTSYS;
	if (pDev->sensor_type != SENSOR_MT9M112D)
		SetOpMode(0, 2, 1, pDev);
	FastSnapShot(0, pDev);
	snapshot = pDev->snapshots;
	wait = wait_event_interruptible_timeout(pDev->wq, w99685_frame_in(pDev, snapshot),
						msecs_to_jiffies(W99685_FRAME_WAIT_MS));
	if (wait < 0) {
		pr_debug("%s: woken by a signal\n", __func__);
	} else if (!wait) {
		pr_info("%s: no frame interrupt\n", __func__);
		pDev->snapshots = READ_ONCE(pDev->frames);
	}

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
		pll_normal();
		break;
	case W99685_IOC_PLL_OFF:
		pll_slow();
		break;
	case W99685_IOC_SPI_CLOCK_OFF:
		spi_clock_off();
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
