// SPDX-License-Identifier: GPL-2.0
/*
 * The S3C2410 SPI controllers in polling mode. Writing SPTDAT shifts a byte
 * out and one in; SPSTA bit 0 (REDY) clears and comes back when the eight
 * clocks have passed at the prescaled rate, 2 * (SPPRE + 1) PCLK cycles
 * each; SPRDAT then holds the byte that came in. The byte reaches a slave
 * only when the controller is a clock-driving master (SPCON MSTR and ENSCK),
 * its pins carry the SPI function, its clock gate is on and the slave's
 * chip select is an output driven low; otherwise MISO idles at 0xFF.
 */
#include "s3c2410_internal.h"
#include "map.h"

#define SPCON 0x00
#define SPSTA 0x04
#define SPPIN 0x08
#define SPPRE 0x0C
#define SPTDAT 0x10
#define SPRDAT 0x14
// Bus 1's registers repeat bus 0's layout 0x20 higher, so offset 0x24 is SPSTA of bus 1.
#define BUS_STRIDE 0x20

#define SPSTA_REDY 0x01
#define SPSTA_MULF 0x02
#define SPSTA_DCOL 0x04
#define SPCON_MSTR 0x08
#define SPCON_ENSCK 0x10

struct spi {
	uint8_t spcon, spsta, sppin, sppre, sptdat, sprdat;
	bool busy;
	uint64_t done_at;
	// MISO byte already obtained from the slave, held back from sprdat until done_at passes.
	uint8_t rx_pending;
	bool never_ready;
	uint64_t byte_ns;
	uint64_t status_reads, busy_reads, unselected;
	bool has_slave;
	unsigned int cs_gpio;
	const struct s3c2410_spi_slave *slave;
	// Handed to the slave's callbacks; the struct spi itself is the context of the pin listener.
	void *ctx;
};

static struct spi spis[2];

static struct spi *bus(int n)
{
	if (n < 0 || n > 1)
		sim_fail("s3c2410: no SPI bus %d", n);
	return &spis[n];
}

// Completes a transfer lazily: no event is scheduled, so each register access and peek calls this
// first to catch up with simulated time. With never_ready set, busy stays true and later SPTDAT
// writes are lost; once it is cleared, the next call finishes the overdue byte.
static void settle(struct spi *s)
{
	if (s->busy && !s->never_ready && sim_now_ns() >= s->done_at) {
		s->busy = false;
		s->sprdat = s->rx_pending;
		s->spsta |= SPSTA_REDY;
	}
}

static bool pins_are_spi(int n)
{
	if (n == 0)
		return s3c2410_pin_function(S3C2410_GPIO('E', 11)) == 2 &&
		       s3c2410_pin_function(S3C2410_GPIO('E', 12)) == 2 &&
		       s3c2410_pin_function(S3C2410_GPIO('E', 13)) == 2;
	return s3c2410_pin_function(S3C2410_GPIO('G', 5)) == 3 &&
	       s3c2410_pin_function(S3C2410_GPIO('G', 6)) == 3 &&
	       s3c2410_pin_function(S3C2410_GPIO('G', 7)) == 3;
}

// The function check matters: a chip-select pin that is low but still configured as an input does
// not select the slave.
static bool slave_selected(const struct spi *s)
{
	return s->has_slave && s3c2410_pin_function(s->cs_gpio) == 1 &&
	       s3c2410_pin_level(s->cs_gpio) == 0;
}

static void start(int n, struct spi *s, uint8_t byte)
{
	// The duration is fixed here, so a later SPPRE write affects only the next byte. With SPPRE 24
	// a byte takes 16 * 25 PCLK cycles of 20 ns, 8000 ns.
	uint64_t ns = s->byte_ns ? s->byte_ns :
				   16ULL * (s->sppre + 1u) * 1000000000ULL / S3C2410_PCLK_HZ;
	uint8_t rx = 0xFF;

	s->sptdat = byte;
	s->busy = true;
	s->spsta &= (uint8_t)~SPSTA_REDY;
	s->done_at = sim_now_ns() + (ns ? ns : 1);
	// The slave sees the byte at the start of the transfer, not at its end; only the reply waits.
	// If any condition fails, the transfer still takes its full time and delivers 0xFF.
	if ((s3c2410_clkcon() & S3C2410_CLKCON_BIT_SPI) &&
	    (s->spcon & (SPCON_MSTR | SPCON_ENSCK)) == (SPCON_MSTR | SPCON_ENSCK) &&
	    pins_are_spi(n) && slave_selected(s))
		rx = s->slave->exchange(s->ctx, byte);
	else
		s->unselected++;
	s->rx_pending = rx;
}

static bool spi_read(void *ctx, uint32_t off, unsigned int width, uint32_t *value)
{
	int n = off >= BUS_STRIDE;
	struct spi *s = &spis[n];

	(void)ctx;
	if (width != 1 && width != 4)
		return false;
	off %= BUS_STRIDE;
	settle(s);
	switch (off) {
	case SPCON:
		*value = s->spcon;
		break;
	case SPSTA:
		*value = s->spsta;
		s->status_reads++;
		// Counted after settle(), so a read at or past done_at is not a busy one.
		if (!(s->spsta & SPSTA_REDY))
			s->busy_reads++;
		// The value was taken above, so the reader sees a collision flag once. REDY survives the
		// read.
		s->spsta &= (uint8_t)~(SPSTA_DCOL | SPSTA_MULF); /* cleared by the read */
		break;
	case SPPIN:
		*value = s->sppin;
		break;
	case SPPRE:
		*value = s->sppre;
		break;
	case SPTDAT:
		*value = s->sptdat;
		break;
	case SPRDAT:
		// The read still succeeds but returns the previous byte, as sprdat changes only in
		// settle().
		if (s->busy)
			s->spsta |= SPSTA_DCOL;
		*value = s->sprdat;
		break;
	default:
		return false;
	}
	return true;
}

static bool spi_write(void *ctx, uint32_t off, unsigned int width, uint32_t value)
{
	int n = off >= BUS_STRIDE;
	struct spi *s = &spis[n];

	(void)ctx;
	if (width != 1 && width != 4)
		return false;
	off %= BUS_STRIDE;
	settle(s);
	switch (off) {
	case SPCON:
		s->spcon = (uint8_t)(value & 0x7F);
		break;
	case SPPIN:
		s->sppin = (uint8_t)(value & 0x07);
		break;
	case SPPRE:
		s->sppre = (uint8_t)value;
		break;
	case SPTDAT:
		// The running transfer, sptdat and the unselected count stay untouched by a lost byte.
		if (s->busy)
			s->spsta |= SPSTA_DCOL; /* written during a transfer: lost */
		else
			start(n, s, (uint8_t)value);
		break;
	default:
		return false; /* SPSTA and SPRDAT are read-only */
	}
	return true;
}

static const struct sim_bus_ops spi_ops = { spi_read, spi_write };

static void cs_changed(void *ctx, unsigned int gpio, int level)
{
	struct spi *s = ctx;

	(void)gpio;
	if (s->slave->select)
		s->slave->select(s->ctx, level == 0);
}

// Wipes slaves, byte times, faults and counters too, so slaves must be attached after this has
// run.
void s3c2410_spi_init(void)
{
	int n;

	for (n = 0; n < 2; n++) {
		struct spi *s = &spis[n];

		*s = (struct spi){ 0 };
		s->spsta = SPSTA_REDY;
		s->sppin = 0x02;
		s->sprdat = 0xFF;
	}
	sim_bus_add("s3c2410-spi", S3C2410_PA_SPI, 2 * BUS_STRIDE, &spi_ops, NULL);
}

// Only the pointers are kept, so slave and ctx must outlive their use. Each bus holds one slave;
// select may be NULL, exchange may not.
void s3c2410_spi_attach(int n, unsigned int cs_gpio, const struct s3c2410_spi_slave *slave,
			void *ctx)
{
	struct spi *s = bus(n);

	s->has_slave = true;
	s->cs_gpio = cs_gpio;
	s->slave = slave;
	s->ctx = ctx;
	s3c2410_pin_listen(cs_gpio, cs_changed, s);
}

void s3c2410_spi_set_byte_ns(int n, uint64_t ns)
{
	bus(n)->byte_ns = ns;
}

void s3c2410_spi_never_ready(int n, bool on)
{
	bus(n)->never_ready = on;
}

uint64_t s3c2410_spi_status_reads(int n)
{
	return bus(n)->status_reads;
}

uint64_t s3c2410_spi_status_busy_reads(int n)
{
	return bus(n)->busy_reads;
}

uint64_t s3c2410_spi_unselected_bytes(int n)
{
	return bus(n)->unselected;
}

// Unlike a bus read, this leaves the read counters and the collision flags alone, though a due
// transfer still completes.
uint32_t s3c2410_spi_peek(uint32_t off)
{
	struct spi *s = &spis[off >= BUS_STRIDE];

	settle(s);
	switch (off % BUS_STRIDE) {
	case SPCON:
		return s->spcon;
	case SPSTA:
		return s->spsta;
	case SPPIN:
		return s->sppin;
	case SPPRE:
		return s->sppre;
	case SPTDAT:
		return s->sptdat;
	case SPRDAT:
		return s->sprdat;
	default:
		sim_fail("s3c2410: no SPI register at +%#x", off);
	}
}

// Stores the raw byte without masks or settle(). Poking SPTDAT starts no transfer, and poking
// SPSTA leaves busy as it was: REDY cleared while idle stays clear until a later transfer
// finishes.
void s3c2410_spi_poke(uint32_t off, uint32_t value)
{
	struct spi *s = &spis[off >= BUS_STRIDE];

	switch (off % BUS_STRIDE) {
	case SPCON:
		s->spcon = (uint8_t)value;
		break;
	case SPSTA:
		s->spsta = (uint8_t)value;
		break;
	case SPPIN:
		s->sppin = (uint8_t)value;
		break;
	case SPPRE:
		s->sppre = (uint8_t)value;
		break;
	case SPTDAT:
		s->sptdat = (uint8_t)value;
		break;
	case SPRDAT:
		s->sprdat = (uint8_t)value;
		break;
	default:
		sim_fail("s3c2410: no SPI register at +%#x", off);
	}
}
