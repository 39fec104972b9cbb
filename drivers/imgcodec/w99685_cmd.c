// SPDX-License-Identifier: GPL-2.0
/*
 * Host side of the W99685 command protocol.
 *
 * The chip's host interface is eight byte registers at even offsets of its
 * window. A command frame is four parameter bytes (registers 2 to 5), a
 * sub-command (register 6) and the command code (register 7), whose write
 * starts the command. Reading register 7 gives the status: bit 7 busy;
 * bit 3 with bit 7 clear: a 512-byte block is ready to be read, or the chip
 * waits for the next block to be written. Results come back in registers
 * 2 to 5, bulk data through register 0 one byte per access.
 *
 * Every wait polls the status every 2 us and gives up after W99685_POLLS
 * reads (about 36 s). Without kernel preemption on the board's one CPU a
 * poll loop would hold the CPU for all that time, so every wait (one per
 * command and per 512-byte block, even when the chip is ready at once) and
 * each poll is a scheduling point, and a wait ends early with -EINTR when
 * the caller is killed; waits of 20 ms or more sleep.
 *
 * Operations of the chip's command set that nothing here needs, and so are
 * left out: the block write (w99685_bf_write), SendJPEGBitstream (0x57/0x44),
 * DecodeJPEGBitstream (0x57/0x45), DecodedJPEGInformation (0x57/0x46),
 * SetDigitalZoom (0x57/0x4C), GetCaptureStatus (0x57/0x59) and
 * GetSpecialRegister (0x58/0x01 with reg5 0).
 */
#include <linux/bug.h>
#include <linux/delay.h>
#include <linux/errno.h>
#include <linux/io.h>
#include <linux/kernel.h>
#include <linux/printk.h>
#include <linux/sched.h>
#include <linux/sched/signal.h>
#include <linux/string.h>

#include "w99685.h"
#include "w99685_fw.h"

#define W99685_POLLS 18000000
#define W99685_BLOCK 512

#define STATUS_BUSY		0x80
#define STATUS_BLOCK_MASK	0x88
#define STATUS_BLOCK_READY	0x08
#define STATUS_FIRMWARE_IDLE	0x50

/* LCD bypass: 16-bit ports passed through to the LCD controller. */
#define LCD_PORT_INDEX 0x00
#define LCD_PORT_DATA  0x02

/* Self tests: cycles, and blocks per DMA transfer. */
#define MASS_CYCLES 1000
#define MASS_BLOCKS 100
#define MASS_SPECIAL_HIGH 0xA0

/* The LCD fill test's frame: 76,800 words of one colour. */
static u8 g_buff[153600];

static void w99685_reg_write(struct W99685_DEV *pDev, unsigned char addr, unsigned char data)
{
	writeb(data, pDev->reg_base + addr);
}

static u8 w99685_reg_read(struct W99685_DEV *pDev, unsigned char addr)
{
	return readb(pDev->reg_base + addr);
}

/*
 * Polls until (status & mask) == want. Returns 0, -ETIMEDOUT after
 * W99685_POLLS reads, or -EINTR when the caller is killed.
 */
static int w99685_wait_status(struct W99685_DEV *pDev, u8 mask, u8 want)
{
	u32 polls;

	cond_resched();
	for (polls = 1;; polls++) {
		if ((w99685_reg_read(pDev, W99685_REG_CMD) & mask) == want)
			return 0;
		if (polls == W99685_POLLS)
			return -ETIMEDOUT;
		if (fatal_signal_pending(current))
			return -EINTR;
		udelay(2);
		cond_resched();
	}
}

static int w99685_wait_idle(struct W99685_DEV *pDev)
{
	return w99685_wait_status(pDev, STATUS_BUSY, 0);
}

static int w99685_wait_block(struct W99685_DEV *pDev)
{
	return w99685_wait_status(pDev, STATUS_BLOCK_MASK, STATUS_BLOCK_READY);
}

/* Returns 1 when the chip stays busy for the whole bound, -EINTR when the
 * caller is killed, else 0.
 */
static int ReadyTimeOut(struct W99685_DEV *pDev)
{
	int ret = w99685_wait_idle(pDev);

	return ret == -ETIMEDOUT ? 1 : ret;
}

static void w99685_write_frame(u8 cmd, u8 subcmd, const struct cmdparam_struct *param,
			       struct W99685_DEV *pDev)
{
	w99685_reg_write(pDev, W99685_REG_2, param->reg2);
	w99685_reg_write(pDev, W99685_REG_3, param->reg3);
	w99685_reg_write(pDev, W99685_REG_4, param->reg4);
	w99685_reg_write(pDev, W99685_REG_5, param->reg5);
	w99685_reg_write(pDev, W99685_REG_SUBCMD, subcmd);
	w99685_reg_write(pDev, W99685_REG_CMD, cmd);
}

static void w99685_read_result(struct W99685_DEV *pDev, struct cmdparam_struct *retval)
{
	retval->reg2 = w99685_reg_read(pDev, W99685_REG_2);
	retval->reg3 = w99685_reg_read(pDev, W99685_REG_3);
	retval->reg4 = w99685_reg_read(pDev, W99685_REG_4);
	retval->reg5 = w99685_reg_read(pDev, W99685_REG_5);
}

/*
 * Command without result. Completion is not awaited: the next command's
 * busy wait covers it. A chip busy for the whole bound is logged and the
 * frame written anyway; a killed caller sends nothing.
 */
static void SendCMDType1(u8 cmd, u8 subcmd, const struct cmdparam_struct *param,
			 struct W99685_DEV *pDev)
{
	int ret = w99685_wait_idle(pDev);

	if (ret == -EINTR)
		return;
	if (ret)
		pr_info("%s: time out - before write\n", __func__);
	w99685_write_frame(cmd, subcmd, param, pDev);
}

/*
 * Command with four result bytes; time-outs are logged, the results read
 * anyway. A killed caller gets zeros.
 */
static void SendCMDType2(u8 cmd, u8 subcmd, const struct cmdparam_struct *param,
			 struct cmdparam_struct *retval, struct W99685_DEV *pDev)
{
	int ret = ReadyTimeOut(pDev);

	memset(retval, 0, sizeof(*retval));
	if (ret < 0)
		return;
	if (ret)
		pr_info("%s: time out - before write \n", __func__);
	w99685_write_frame(cmd, subcmd, param, pDev);
	ret = ReadyTimeOut(pDev);
	if (ret < 0)
		return;
	if (ret)
		pr_info("%s: time out - after write\n", __func__);
	w99685_read_result(pDev, retval);
}

/* Command with a little-endian 32-bit result in registers 2 to 5 (0 when killed). */
static void SendCMDType3(u8 cmd, u8 subcmd, const struct cmdparam_struct *param, u32 *size,
			 struct W99685_DEV *pDev)
{
	struct cmdparam_struct result;
	int ret = ReadyTimeOut(pDev);

	*size = 0;
	if (ret < 0)
		return;
	if (ret)
		pr_info("%s: time out - before write\n", __func__);
	w99685_write_frame(cmd, subcmd, param, pDev);
	ret = ReadyTimeOut(pDev);
	if (ret < 0)
		return;
	if (ret)
		pr_info("%s: time out - after write\n", __func__);
	w99685_read_result(pDev, &result);
	*size = result.reg2 | result.reg3 << 8 | result.reg4 << 16 | (u32)result.reg5 << 24;
}

/*
 * Reads iLength bytes (at most W99685_FRAME_MAX) in whole 512-byte blocks;
 * the rest of the last block is read and dropped. Returns iLength, -EIO,
 * or -EINTR when the caller is killed.
 */
static int w99685_bf_read(u8 *buffer, unsigned int iLength, struct W99685_DEV *pDev)
{
	unsigned int blocks = DIV_ROUND_UP(iLength, W99685_BLOCK);
	unsigned int block, i, pos = 0;
	u8 byte;
	int ret;

	for (block = 0; block < blocks; block++) {
		ret = w99685_wait_block(pDev);
		if (ret == -EINTR)
			return ret;
		if (ret) {
			pr_info("%s: Read timedout\n", __func__);
			return -EIO;
		}
		for (i = 0; i < W99685_BLOCK; i++, pos++) {
			byte = w99685_reg_read(pDev, W99685_REG_DATA);
			if (pos < iLength)
				buffer[pos] = byte;
		}
	}
	return iLength;
}

/*
 * Fetches the frame the chip holds into buffer (W99685_FRAME_MAX bytes);
 * *size receives the length the chip reports. A longer frame is not read.
 */
int SingleCapture(u8 *buffer, u32 *size, struct W99685_DEV *pDev)
{
	static const struct cmdparam_struct none;
	int ret;

	SendCMDType3(W99685_CMD_CAMERA, 0x02, &none, size, pDev);
	if (*size > W99685_FRAME_MAX) {
		pr_info("%s: frame too large %u\n", __func__, *size);
		return -EIO;
	}
	ret = w99685_bf_read(buffer, *size, pDev);
	if (ret < 0) {
		pr_info("%s: jpeg read error ->  wait error\n", __func__);
		return ret;
	}
	return 0;
}

/* A 0x57 command without result; multi-byte values are split low byte first. */
static void w99685_set(u8 subcmd, u8 reg2, u8 reg3, u8 reg4, u8 reg5, struct W99685_DEV *pDev)
{
	const struct cmdparam_struct param = { reg2, reg3, reg4, reg5 };

	SendCMDType1(W99685_CMD_CAMERA, subcmd, &param, pDev);
}

static void w99685_get(u8 subcmd, u8 reg4, u8 reg5, struct cmdparam_struct *result,
		       struct W99685_DEV *pDev)
{
	const struct cmdparam_struct param = { 0, 0, reg4, reg5 };

	SendCMDType2(W99685_CMD_CAMERA, subcmd, &param, result, pDev);
}

void GetFirmwareVersion(u8 *major, u8 *minor, struct W99685_DEV *pDev)
{
	struct cmdparam_struct result;

	w99685_get(0x00, 0, 0, &result, pDev);
	*major = result.reg5;
	*minor = result.reg4;
}

void SetJPEGFormat(u8 format, struct W99685_DEV *pDev)
{
	w99685_set(0x06, 0, 0, 0, format, pDev);
}

void SetImageFormat(u8 format, struct W99685_DEV *pDev)
{
	w99685_set(0x09, 0, 0, 0, format, pDev);
}

void GetImageFormat(u8 *format, struct W99685_DEV *pDev)
{
	struct cmdparam_struct result;

	w99685_get(0x0A, 0, 0, &result, pDev);
	*format = result.reg5;
	pr_info("%s: format %x\n", __func__, *format);
}

/* Sensor register access through the chip's I2C master; cAddr in write form. */
void iic_write(u8 cAddr, u8 subaddr, u8 wdata, struct W99685_DEV *pDev)
{
	w99685_set(0x0C, 0, wdata, subaddr, cAddr, pDev);
}

void iic_write16bit(u8 cAddr, u8 subaddr, u16 wdata, struct W99685_DEV *pDev)
{
	pr_info("write IIC 16bit %x,%x\n", subaddr, wdata);
	w99685_set(0x0C, wdata & 0xFF, wdata >> 8, subaddr, cAddr, pDev);
}

void iic_read(u8 cAddr, u8 subaddr, u8 *rdata, struct W99685_DEV *pDev)
{
	struct cmdparam_struct result;

	w99685_get(0x0D, subaddr, cAddr, &result, pDev);
	*rdata = result.reg3;
}

void iic_read16bit(u8 cAddr, u8 subaddr, u16 *rdata, struct W99685_DEV *pDev)
{
	struct cmdparam_struct result;

	w99685_get(0x0D, subaddr, cAddr, &result, pDev);
	*rdata = result.reg2 | result.reg3 << 8;
}

void SetQPValue(u8 index, struct W99685_DEV *pDev)
{
	w99685_set(0x0E, 0, 0, 0, index, pDev);
}

void SetOpMode(u8 opMode, u8 format, u8 onoff, struct W99685_DEV *pDev)
{
	w99685_set(0x40, onoff, 0, format, opMode, pDev);
}

/* Both snapshots start a capture whose end the frame-ready interrupt signals. */
void SnapShot(u16 cnt, struct W99685_DEV *pDev)
{
	pDev->snapshots++;
	w99685_set(0x43, 0, 0, cnt & 0xFF, cnt >> 8, pDev);
}

void FastSnapShot(u16 cnt, struct W99685_DEV *pDev)
{
	pDev->snapshots++;
	w99685_set(0x43, 1, 0, cnt & 0xFF, cnt >> 8, pDev);
}

static void SetNumberofLCM(u8 num, u8 bus, u8 color, struct W99685_DEV *pDev)
{
	w99685_set(0x50, 0, color, bus, num, pDev);
}

static void SelectLCM(u8 num, struct W99685_DEV *pDev)
{
	w99685_set(0x51, 0, 0, 0, num, pDev);
}

static void SetLCMRes(u16 width, u16 height, struct W99685_DEV *pDev)
{
	w99685_set(0x52, height & 0xFF, height >> 8, width & 0xFF, width >> 8, pDev);
}

static void SetLCMWndPos(u16 x, u16 y, struct W99685_DEV *pDev)
{
	w99685_set(0x53, y & 0xFF, y >> 8, x & 0xFF, x >> 8, pDev);
}

static void SetLCMWndSize(u16 width, u16 height, struct W99685_DEV *pDev)
{
	w99685_set(0x54, height & 0xFF, height >> 8, width & 0xFF, width >> 8, pDev);
}

void SetLCMControlMode(u8 mode, struct W99685_DEV *pDev)
{
	w99685_set(0x57, 0, 0, 0, mode, pDev);
}

void PreViewControl(u8 sw, struct W99685_DEV *pDev)
{
	w99685_set(0x58, 0, 0, 0, sw, pDev);
}

void SetPort30(u8 ucLevel, struct W99685_DEV *pDev)
{
	w99685_set(0x7C, 0, 0, 0, ucLevel, pDev);
}

void SetPort31(u8 ucLevel, struct W99685_DEV *pDev)
{
	w99685_set(0x7D, 0, 0, 0, ucLevel, pDev);
}

void SetSensorSlaveAddress(u8 cAddr, u8 type, struct W99685_DEV *pDev)
{
	w99685_set(0x7E, 0, 0, type, cAddr, pDev);
}

void SetSensorInputFormat(u8 format, struct W99685_DEV *pDev)
{
	w99685_set(0x7F, 0, 0, 0, format, pDev);
}

/* Writes the chip register at (highByte, lowByte); reg5 = 1 selects a write. */
void SetSpecialRegister(u8 highByte, u8 lowByte, u8 value, struct W99685_DEV *pDev)
{
	const struct cmdparam_struct param = { lowByte, highByte, value, 1 };

	SendCMDType1(W99685_CMD_SPECIAL, 0x01, &param, pDev);
}

/*
 * Loads W99685fw after a chip reset: an entry sequence, the image in groups
 * of four bytes (the last one padded with zeros) with a strobe of register 7
 * after each, an end sequence, then the wait for the firmware's idle status.
 */
int DownloadFirmware(struct W99685_DEV *pDev)
{
	static const u8 entry[][2] = {
		{ 0x1E, 0xAA }, { 0x1A, 0x55 }, { 0x18, 0x80 }, { 0x1C, 0xAA },
		{ 0x1E, 0x55 }, { 0x1C, 0x00 }, { 0x1A, 0x00 }, { 0x18, 0x00 },
	};
	static const u8 end[][2] = {
		{ 0x1C, 0xFF }, { 0x1A, 0xFF }, { 0x18, 0xFF }, { 0x1E, 0x00 },
	};
	static const u8 group_regs[4] = {
		W99685_REG_3, W99685_REG_2, W99685_REG_1, W99685_REG_DATA,
	};
	size_t pos, k;
	int ret;

	for (k = 0; k < ARRAY_SIZE(entry); k++)
		w99685_reg_write(pDev, entry[k][0], entry[k][1]);
	for (pos = 0; pos < sizeof(W99685fw); pos += 4) {
		for (k = 0; k < 4; k++)
			w99685_reg_write(pDev, group_regs[k],
					 pos + k < sizeof(W99685fw) ? W99685fw[pos + k] : 0);
		w99685_reg_write(pDev, W99685_REG_CMD, 0x00);
	}
	for (k = 0; k < ARRAY_SIZE(end); k++)
		w99685_reg_write(pDev, end[k][0], end[k][1]);

	msleep(300);
	ret = w99685_wait_status(pDev, 0xFF, STATUS_FIRMWARE_IDLE);
	if (ret == -EINTR)
		return ret;
	if (ret) {
		pr_info("%s: time out - firmware not ready\n", __func__);
		return -EIO;
	}
	pr_info("Firmware download success. \n ");
	msleep(20);
	return 0;
}

/* Starts a 100-block DMA transfer (0x58/subcmd) once the chip is idle. */
static int mass_dma_start(u8 subcmd, struct W99685_DEV *pDev)
{
	int ret = w99685_wait_idle(pDev);

	if (ret)
		return ret;
	w99685_reg_write(pDev, W99685_REG_SUBCMD, subcmd);
	w99685_reg_write(pDev, W99685_REG_5, 10);
	w99685_reg_write(pDev, W99685_REG_4, 0);
	w99685_reg_write(pDev, W99685_REG_3, 0);
	w99685_reg_write(pDev, W99685_REG_2, MASS_BLOCKS);
	w99685_reg_write(pDev, W99685_REG_CMD, W99685_CMD_SPECIAL);
	return 0;
}

/*
 * Writes 100 blocks of the pattern 0..255 through the data port, reads them
 * back and counts matching and differing bytes, 1000 times over. Returns 0,
 * or -EINTR when the caller is killed.
 */
int Test_W99685CMD_MassDataDMA(struct W99685_DEV *pDev)
{
	int pass = 0, error = 0, ret;
	unsigned int cycle, block, i;

	pr_info("%s: Test IO Port through DMA mode!\r\n", __func__);
	for (cycle = 0; cycle < MASS_CYCLES; cycle++) {
		if (fatal_signal_pending(current))
			return -EINTR;
		ret = mass_dma_start(0x04, pDev);
		if (ret)
			goto stop;
		for (block = 0; block < MASS_BLOCKS; block++) {
			ret = w99685_wait_block(pDev);
			if (ret)
				goto stop;
			for (i = 0; i < W99685_BLOCK; i++)
				w99685_reg_write(pDev, W99685_REG_DATA, i & 0xFF);
		}
		ret = mass_dma_start(0x03, pDev);
		if (ret)
			goto stop;
		for (block = 0; block < MASS_BLOCKS; block++) {
			ret = w99685_wait_block(pDev);
			if (ret)
				goto stop;
			for (i = 0; i < W99685_BLOCK; i++) {
				if (w99685_reg_read(pDev, W99685_REG_DATA) == (i & 0xFF))
					pass++;
				else
					error++;
			}
		}
		pr_info("%s: Pass=%d                     \r\n", __func__, pass);
		pr_info("%s: Error=%d                    \r\n", __func__, error);
	}
	return 0;
stop:
	if (ret == -EINTR)
		return ret;
	pr_info("%s: time out\n", __func__);
	return 0;
}

/* Writes (rw 1) or reads (rw 0) special register 0xA0<low> once the chip is idle. */
static int mass_cmd_frame(u8 low, u8 value, u8 rw, struct W99685_DEV *pDev)
{
	int ret = w99685_wait_status(pDev, 0xFF, STATUS_FIRMWARE_IDLE);

	if (ret)
		return ret;
	w99685_reg_write(pDev, W99685_REG_2, low);
	w99685_reg_write(pDev, W99685_REG_3, MASS_SPECIAL_HIGH);
	if (rw)
		w99685_reg_write(pDev, W99685_REG_4, value);
	w99685_reg_write(pDev, W99685_REG_5, rw);
	w99685_reg_write(pDev, W99685_REG_SUBCMD, 0x01);
	w99685_reg_write(pDev, W99685_REG_CMD, W99685_CMD_SPECIAL);
	return 0;
}

/*
 * Writes 0..255 into the special registers 0xA000 to 0xA0FF and reads them
 * back, 256 passes per cycle, 1000 cycles, counting matches and mismatches.
 * Returns 0, or -EINTR when the caller is killed.
 */
int Test_W99685CMD_MassDataCMD(struct W99685_DEV *pDev)
{
	static const char * const progress[16] = {
		"Testing.... ", "Testing.... ", "Testing.... ",
		"Testing........", "Testing........", "Testing........",
		"Testing............ ", "Testing............ ", "Testing............ ",
		"Testing........     ", "Testing........     ",
		"Testing....         ", "Testing....         ", "Testing....         ",
		"Testing....         ", NULL,
	};
	int pass = 0, error = 0, ret;
	unsigned int cycle, round, reg;

	pr_info("%s: Test CMD Port Mass Data Transfer Start!\r\n", __func__);
	for (cycle = 0; cycle < MASS_CYCLES; cycle++) {
		for (round = 0; round < 256; round++) {
			if (fatal_signal_pending(current))
				return -EINTR;
			for (reg = 0; reg < 256; reg++) {
				ret = mass_cmd_frame(reg, reg, 1, pDev);
				if (ret)
					goto stop;
			}
			for (reg = 0; reg < 256; reg++) {
				ret = mass_cmd_frame(reg, 0, 0, pDev);
				if (!ret)
					ret = w99685_wait_status(pDev, 0xFF, STATUS_FIRMWARE_IDLE);
				if (ret)
					goto stop;
				if (w99685_reg_read(pDev, W99685_REG_4) == reg)
					pass++;
				else
					error++;
			}
			if (progress[round & 15])
				pr_info("%s: %s\r", __func__, progress[round & 15]);
		}
		pr_info("%s: Pass=%d                         \r\n", __func__, pass);
		pr_info("%s: Error=%d\r\n", __func__, error);
	}
	return 0;
stop:
	if (ret == -EINTR)
		return ret;
	pr_info("%s: time out\n", __func__);
	return 0;
}

void LCDWriteCMDAddrWORD(u16 data, struct W99685_DEV *pDev)
{
	writew(data, pDev->reg_base + LCD_PORT_INDEX);
}

void LCDWriteCMDRegWORD(u16 data, struct W99685_DEV *pDev)
{
	writew(data, pDev->reg_base + LCD_PORT_DATA);
}

/*
 * Sends iBufferLen bytes as little-endian words to the LCD data port; an
 * odd last byte has no partner inside the buffer and is not sent.
 */
static int RefreshLCDWin_Bypass(const u8 *pBuffer, int iBufferLen, struct W99685_DEV *p)
{
	int i;

	if (!pBuffer || iBufferLen < 0)
		return -1;
	for (i = 0; i + 1 < iBufferLen; i += 2)
		LCDWriteCMDRegWORD(pBuffer[i] | pBuffer[i + 1] << 8, p);
	return 0;
}

/* Shows the camera preview in a 128 x 160 window of the LCD. */
void PreviewLCM(struct W99685_DEV *pDev)
{
	PreViewControl(0, pDev);
	SetOpMode(0, 2, 1, pDev);
	SetNumberofLCM(1, 0, 0, pDev);
	SelectLCM(1, pDev);
	SetLCMRes(128, 161, pDev);
	SetLCMWndPos(0, 0, pDev);
	SetLCMWndSize(128, 160, pDev);
	PreViewControl(1, pDev);
}

/* Takes the LCD from the chip and fills it with green (0x07E0) through the bypass. */
void LCDFillTest(struct W99685_DEV *pDev)
{
	size_t i;

	PreViewControl(0, pDev);
	SetLCMControlMode(0, pDev);
	for (i = 0; i < sizeof(g_buff); i++)
		g_buff[i] = (i & 1) ? 0x07 : 0xE0;
	WARN_ON_ONCE(RefreshLCDWin_Bypass(g_buff, sizeof(g_buff), pDev));
}
