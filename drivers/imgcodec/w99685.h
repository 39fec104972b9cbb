/* SPDX-License-Identifier: GPL-2.0 */
/*
 * W99685 image and JPEG codec chips on the S3C2410 memory bus: per-camera
 * state, the command protocol and the sensor bring-up shared by the files
 * of the imgcodec module.
 */
#ifndef W99685_H
#define W99685_H

#include <linux/mutex.h>
#include <linux/types.h>
#include <linux/wait.h>

/* Largest JPEG frame a read can take; a longer frame is refused. */
#define W99685_FRAME_MAX 409600

/* Chip window offsets: eight byte registers at even offsets. */
#define W99685_REG_DATA   0x10	/* register 0: bulk data port */
#define W99685_REG_1      0x12	/* register 1: firmware download only */
#define W99685_REG_2      0x14
#define W99685_REG_3      0x16
#define W99685_REG_4      0x18
#define W99685_REG_5      0x1A
#define W99685_REG_SUBCMD 0x1C
#define W99685_REG_CMD    0x1E	/* write: command code; read: status */
#define W99685_WINDOW_SIZE 256

#define W99685_CMD_CAMERA  0x57	/* camera, codec and LCD commands */
#define W99685_CMD_SPECIAL 0x58	/* chip registers and memory */

/* Sensors' I2C addresses (write form) and the chip's input format for each. */
#define OV7725_ADDR		0x42
#define MT9V111_ADDR		0xB8
#define MT9M112D_ADDR		0x90
#define SENSOR_INPUT_OV7725	0xE3
#define SENSOR_INPUT_MT9V111	0xF1

/* The sensors' identification registers. */
#define OV7725_PID		0x0A
#define OV7725_VER		0x0B
#define MT9V111_CHIP_VERSION	0xFF

/* Detected sensor, steering bring-up, reads and test commands. */
#define SENSOR_OV7725   0
#define SENSOR_MT9V111  1
#define SENSOR_MT9M112D 2

/* One open camera: its chip window, interrupt and frame buffer. */
struct W99685_DEV {
	int paddr;		/* physical address of the chip window */
	u8 __iomem *reg_base;	/* the window, mapped uncached */
	int irq;		/* frame-ready interrupt (IRQ_EINT0 or IRQ_EINT1) */
	int sensor_type;	/* SENSOR_* */
	struct mutex io_lock;	/* one read or ioctl of this camera at a time */
	wait_queue_head_t wq;	/* the reader waits here for its frame */
	unsigned int snapshots;	/* captures started (under io_lock) */
	unsigned int frames;	/* frame-ready interrupts received */
	bool disregarded;	/* rear minor of a front-only recorder */
	u8 *frame_buf;		/* W99685_FRAME_MAX bytes: this camera's frame */
};

/* The four parameter or result bytes of a command frame. */
struct cmdparam_struct {
	u8 reg2;
	u8 reg3;
	u8 reg4;
	u8 reg5;
};

/* w99685_board.c: board set-up, clock requests, reset pulses */
int s3c2410_reg_set(void);
void s3c2410_timer_setup(unsigned long pclk);
void pll_normal(void);
void pll_slow(void);
void spi_clock_off(void);
void w99685_reset(void);

/* w99685_cmd.c: register access and frames */
int SingleCapture(u8 *buffer, u32 *size, struct W99685_DEV *pDev);
int DownloadFirmware(struct W99685_DEV *pDev);

/* w99685_cmd.c: the command library */
void GetFirmwareVersion(u8 *major, u8 *minor, struct W99685_DEV *pDev);
void SetJPEGFormat(u8 format, struct W99685_DEV *pDev);
void SetImageFormat(u8 format, struct W99685_DEV *pDev);
void GetImageFormat(u8 *format, struct W99685_DEV *pDev);
void iic_write(u8 cAddr, u8 subaddr, u8 wdata, struct W99685_DEV *pDev);
void iic_write16bit(u8 cAddr, u8 subaddr, u16 wdata, struct W99685_DEV *pDev);
void iic_read(u8 cAddr, u8 subaddr, u8 *rdata, struct W99685_DEV *pDev);
void iic_read16bit(u8 cAddr, u8 subaddr, u16 *rdata, struct W99685_DEV *pDev);
void SetQPValue(u8 index, struct W99685_DEV *pDev);
void SetOpMode(u8 opMode, u8 format, u8 onoff, struct W99685_DEV *pDev);
void SnapShot(u16 cnt, struct W99685_DEV *pDev);
void FastSnapShot(u16 cnt, struct W99685_DEV *pDev);
void SetLCMControlMode(u8 mode, struct W99685_DEV *pDev);
void PreViewControl(u8 sw, struct W99685_DEV *pDev);
void SetPort30(u8 ucLevel, struct W99685_DEV *pDev);
void SetPort31(u8 ucLevel, struct W99685_DEV *pDev);
void SetSensorSlaveAddress(u8 cAddr, u8 type, struct W99685_DEV *pDev);
void SetSensorInputFormat(u8 format, struct W99685_DEV *pDev);
void SetSpecialRegister(u8 highByte, u8 lowByte, u8 value, struct W99685_DEV *pDev);

/* w99685_cmd.c: self tests */
int Test_W99685CMD_MassDataDMA(struct W99685_DEV *pDev);
int Test_W99685CMD_MassDataCMD(struct W99685_DEV *pDev);

/* w99685_cmd.c: the LCD module behind the chip */
void LCDWriteCMDAddrWORD(u16 data, struct W99685_DEV *pDev);
void LCDWriteCMDRegWORD(u16 data, struct W99685_DEV *pDev);
void PreviewLCM(struct W99685_DEV *pDev);
void LCDFillTest(struct W99685_DEV *pDev);

/* cmos.c: sensors */
void detect_sensor(struct W99685_DEV *pDev);
void init_sensor(struct W99685_DEV *pDev);
void OV7725Set(u8 type, struct W99685_DEV *pDev);
void MT9M112D_MegaSetting(struct W99685_DEV *pDev);

#endif /* W99685_H */
