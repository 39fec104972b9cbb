/* SPDX-License-Identifier: GPL-2.0 */
/*
 * A three-axis accelerometer on an SPI bus of the S3C2410 model (the
 * recorder's G-sensor). Transactions are framed by its chip select: the first
 * byte is the register number, bit 7 set for a read; the sensor answers a read
 * while the second byte is clocked, and stores the second byte of a write.
 * Registers: 0x20 control, 0x28/0x29 X low/high, 0x2A/0x2B Y, 0x2C/0x2D Z.
 */
#ifndef SIM_ACCEL3X_H
#define SIM_ACCEL3X_H

#include "s3c2410.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ACCEL3X_CTRL 0x20
#define ACCEL3X_OUT_X_L 0x28

/* Puts the sensor on SPI bus `bus` with its chip select on cs_gpio. */
void accel3x_attach(int bus, unsigned int cs_gpio);

void accel3x_set_xyz(int16_t x, int16_t y, int16_t z);
void accel3x_set_reg(uint8_t reg, uint8_t value);
uint8_t accel3x_reg(uint8_t reg);
/* A sensor that does not answer: MISO stays high (0xFF) and writes are lost. */
void accel3x_set_answering(bool answering);

/* The transactions seen, each the bytes clocked while selected. */
struct accel3x_transaction {
	uint8_t bytes[8];
	unsigned int n;
	uint64_t time_ns;
};
size_t accel3x_transactions(void);
const struct accel3x_transaction *accel3x_transaction_at(size_t i);
void accel3x_clear_transactions(void);

#ifdef __cplusplus
}
#endif

#endif
