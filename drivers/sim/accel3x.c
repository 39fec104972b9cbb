// SPDX-License-Identifier: GPL-2.0
/* The three-axis accelerometer model (see accel3x.h). */
#include <stdlib.h>
#include <string.h>

#include "accel3x.h"

// Keeps one sensor's registers and a log of what the bus clocked into it. The SPI model drives it
// through the slave table: select_changed opens and closes a transaction, and exchange fills it
// byte by byte while acting on the registers. All calls share this one static state, so
// accel3x_attach comes first, as it wipes registers and log.
static struct {
	uint8_t regs[0x40];
	bool answering;
	bool selected;
	uint8_t addr;
	struct accel3x_transaction cur;
	struct accel3x_transaction *log;
	size_t n_log, cap_log;
} sensor;

static void select_changed(void *ctx, bool selected)
{
	(void)ctx;
	if (selected && !sensor.selected) {
		memset(&sensor.cur, 0, sizeof(sensor.cur));
		sensor.cur.time_ns = sim_now_ns();
	} else if (!selected && sensor.selected && sensor.cur.n) {
		// A select pulse without any byte clocked is not logged. Growing the log may move it, so
		// pointers from accel3x_transaction_at do not outlast the next logged transaction.
		if (sensor.n_log == sensor.cap_log) {
			sensor.cap_log = sensor.cap_log ? 2 * sensor.cap_log : 64;
			sensor.log = realloc(sensor.log, sensor.cap_log * sizeof(*sensor.log));
			if (!sensor.log)
				abort();
		}
		sensor.log[sensor.n_log++] = sensor.cur;
	}
	sensor.selected = selected;
}

static uint8_t exchange(void *ctx, uint8_t mosi)
{
	unsigned int index = sensor.cur.n;
	uint8_t miso = 0xFF;

	(void)ctx;
	if (index < sizeof(sensor.cur.bytes))
		sensor.cur.bytes[index] = mosi;
	// Counts past the eight bytes kept, so n can exceed the size of bytes.
	sensor.cur.n++;
	if (!sensor.answering)
		return 0xFF;
	if (index == 0) {
		sensor.addr = mosi;
	} else if (index == 1) {
		// 0xA8 reads register 0x28 and 0x28 writes it; bit 6 is ignored.
		uint8_t reg = sensor.addr & 0x3F;

		if (sensor.addr & 0x80)
			miso = sensor.regs[reg];
		else
			sensor.regs[reg] = mosi;
	}
	return miso;
}

static const struct s3c2410_spi_slave slave = { select_changed, exchange };

void accel3x_attach(int bus, unsigned int cs_gpio)
{
	free(sensor.log);
	memset(&sensor, 0, sizeof(sensor));
	sensor.answering = true;
	s3c2410_spi_attach(bus, cs_gpio, &slave, NULL);
}

void accel3x_set_xyz(int16_t x, int16_t y, int16_t z)
{
	int16_t v[3] = { x, y, z };
	int i;

	for (i = 0; i < 3; i++) {
		// Low byte first: -2 is 0xFFFE, stored as 0xFE then 0xFF.
		sensor.regs[ACCEL3X_OUT_X_L + 2 * i] = (uint8_t)((uint16_t)v[i] & 0xFF);
		sensor.regs[ACCEL3X_OUT_X_L + 2 * i + 1] = (uint8_t)((uint16_t)v[i] >> 8);
	}
}

void accel3x_set_reg(uint8_t reg, uint8_t value)
{
	sensor.regs[reg & 0x3F] = value;
}

uint8_t accel3x_reg(uint8_t reg)
{
	return sensor.regs[reg & 0x3F];
}

void accel3x_set_answering(bool answering)
{
	sensor.answering = answering;
}

size_t accel3x_transactions(void)
{
	return sensor.n_log;
}

const struct accel3x_transaction *accel3x_transaction_at(size_t i)
{
	return i < sensor.n_log ? &sensor.log[i] : NULL;
}

void accel3x_clear_transactions(void)
{
	sensor.n_log = 0;
}
