// SPDX-License-Identifier: GPL-2.0
/*
 * The S3C2410 model: GPIO ports with external interrupts, the interrupt
 * controller, clock and power, and the register-file blocks (memory
 * controller, PWM timers, watchdog, UARTs). SPI and ADC live in their own
 * files. Register layouts and reset values follow the S3C2410 user's manual.
 *
 * The model is also the board's side of two kernel services: the interrupt
 * controller behind request_irq (unmask, trigger type and the pin's EINT
 * function, as 6.1's irq-s3c24xx does) and the GPIO chip behind gpiolib.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "s3c2410_internal.h"
#include "irqs.h"
#include "map.h"

// Keeps the chip's registers in static arrays and lets three sides act on them: bus accesses from
// driver code, the GPIO and interrupt callbacks, and tests that drive pins or look at registers.
// When the bus or gpiolib changes a port, the pin levels before and after are compared and
// listeners hear of outputs that differ. Level changes on pins in their EINT function are latched
// as pending and raised once the masks allow it. s3c2410_attach must run first, since it resets
// the state and registers the blocks, clocks and callbacks.
#define NPORTS 8
#define GPIO_SIZE 0xC0
#define EXTINT0 0x88
#define EINTMASK 0xA4
#define EINTPEND 0xA8
#define GSTATUS1 0xB0

#define SRCPND 0
#define INTMOD 1
#define INTMSK 2
#define PRIORITY 3
#define INTPND 4
#define INTOFFSET 5
#define SUBSRCPND 6
#define INTSUBMSK 7

#define MAX_LISTENERS 16
#define UART_SIZE 0x2C
#define UART_OUT_MAX 4096

// Pins per port, A to H. A GPIO number is port times 32 plus pin, so numbers above a port's count
// are holes that gpio_valid rejects: port F has 8 pins, so 167 is valid and 168 is not.
static const unsigned int port_pins[NPORTS] = { 23, 11, 16, 16, 16, 8, 16, 11 };

// Each port takes four words: control at 0, data at 1, pull-up at 2. Port F's data register is
// therefore word 21, byte offset 0x54.
static uint32_t gpio_regs[GPIO_SIZE / 4];
// Kept apart from the data registers so that a pin turned from output back to input shows the
// outside level again.
static uint32_t ext_level[NPORTS]; /* levels driven from outside */
static struct {
	unsigned int gpio;
	s3c2410_pin_listener fn;
	void *ctx;
} listeners[MAX_LISTENERS];
static int n_listeners;

static uint32_t irq_regs[8];
static uint32_t clk_regs[6];
static uint32_t mem_regs[13];
static uint32_t timer_regs[0x44 / 4];
static uint32_t wdt_regs[3];
static uint32_t uart_regs[3][UART_SIZE / 4];
static char uart_out[3][UART_OUT_MAX];
static size_t uart_len[3];

/* ---- GPIO ---- */

static unsigned int port_of(unsigned int gpio)
{
	return gpio / 32;
}

static unsigned int pin_of(unsigned int gpio)
{
	return gpio % 32;
}

static bool gpio_valid(void *ctx, unsigned int gpio)
{
	(void)ctx;
	return port_of(gpio) < NPORTS && pin_of(gpio) < port_pins[port_of(gpio)];
}

static void need_gpio(unsigned int gpio, const char *what)
{
	if (!gpio_valid(NULL, gpio))
		sim_fail("s3c2410: %s of GPIO %u, which the S3C2410 does not have", what, gpio);
}

static uint32_t *con_reg(unsigned int port)
{
	return &gpio_regs[port * 4];
}

static uint32_t *dat_reg(unsigned int port)
{
	return &gpio_regs[port * 4 + 1];
}

// Port A has one control bit per pin, the other ports two. Port A's bit is translated to the
// others' codes, 1 for output and 2 for special function, so callers can compare with 1 whatever
// the port.
unsigned int s3c2410_pin_function(unsigned int gpio)
{
	unsigned int port = port_of(gpio), pin = pin_of(gpio);

	need_gpio(gpio, "s3c2410_pin_function");
	if (port == 0) /* port A: 0 output, 1 function */
		return (*con_reg(0) >> pin) & 1 ? 2 : 1;
	return (*con_reg(port) >> (2 * pin)) & 3;
}

static uint32_t port_levels(unsigned int port)
{
	uint32_t levels = 0;
	unsigned int pin;

	for (pin = 0; pin < port_pins[port]; pin++) {
		unsigned int gpio = port * 32 + pin;
		// An output pin shows its data latch, any other function the outside level, so one port's
		// value can mix both sources.
		int level = s3c2410_pin_function(gpio) == 1 ? (int)(*dat_reg(port) >> pin) & 1 :
							       (int)(ext_level[port] >> pin) & 1;

		levels |= (uint32_t)level << pin;
	}
	return levels;
}

int s3c2410_pin_level(unsigned int gpio)
{
	need_gpio(gpio, "s3c2410_pin_level");
	return (int)(port_levels(port_of(gpio)) >> pin_of(gpio)) & 1;
}

// The pull-up register is active low: a set bit switches the pull-up off. Port A has no pull-ups,
// so its answer is always false.
bool s3c2410_pin_pullup(unsigned int gpio)
{
	need_gpio(gpio, "s3c2410_pin_pullup");
	if (port_of(gpio) == 0)
		return false;
	return !((gpio_regs[port_of(gpio) * 4 + 2] >> pin_of(gpio)) & 1);
}

void s3c2410_pin_listen(unsigned int gpio, s3c2410_pin_listener fn, void *ctx)
{
	need_gpio(gpio, "s3c2410_pin_listen");
	if (n_listeners == MAX_LISTENERS)
		sim_fail("s3c2410: too many pin listeners");
	listeners[n_listeners].gpio = gpio;
	listeners[n_listeners].fn = fn;
	listeners[n_listeners++].ctx = ctx;
}

// before and after are port_levels snapshots taken around the change. Only pins that are outputs
// now are reported, so turning a pin into an output tells its listener when the level differs from
// the outside one, while turning it into an input tells nothing.
static void notify_outputs(unsigned int port, uint32_t before, uint32_t after)
{
	int i;

	for (i = 0; i < n_listeners; i++) {
		unsigned int gpio = listeners[i].gpio;

		if (port_of(gpio) != port || s3c2410_pin_function(gpio) != 1)
			continue;
		if (((before ^ after) >> pin_of(gpio)) & 1)
			listeners[i].fn(listeners[i].ctx, gpio, (int)(after >> pin_of(gpio)) & 1);
	}
}

/* ---- external interrupts ---- */

static int gpio_to_eint(unsigned int gpio)
{
	// Port F carries EINT0 to 7 and port G EINT8 to 23. For example GPG3 is number 195 and gives
	// 11; pins of other ports give -1.
	if (port_of(gpio) == 5 && pin_of(gpio) < 8)
		return (int)pin_of(gpio);
	if (port_of(gpio) == 6 && pin_of(gpio) < 16)
		return (int)pin_of(gpio) + 8;
	return -1;
}

unsigned int s3c2410_eint_gpio(unsigned int eint)
{
	if (eint < 8)
		return S3C2410_GPIO('F', eint);
	if (eint < 24)
		return S3C2410_GPIO('G', eint - 8);
	sim_fail("s3c2410: no EINT%u", eint);
}

static int irq_to_eint(unsigned int irq)
{
	if (irq >= IRQ_EINT0 && irq <= IRQ_EINT3)
		return (int)(irq - IRQ_EINT0);
	if (irq >= IRQ_EINT4 && irq <= IRQ_EINT23)
		return (int)(irq - IRQ_EINT4) + 4;
	return -1;
}

// Each EXTINT register holds eight interrupts at four bits apiece, the low three being the trigger
// code. EINT11 sits in the second register at bits 14:12.
unsigned int s3c2410_eint_trigger(unsigned int eint)
{
	return (gpio_regs[(EXTINT0 >> 2) + eint / 8] >> ((eint % 8) * 4)) & 7;
}

static void set_eint_trigger(unsigned int eint, unsigned int code)
{
	uint32_t *reg = &gpio_regs[(EXTINT0 >> 2) + eint / 8];
	unsigned int shift = (eint % 8) * 4;

	*reg = (*reg & ~(7u << shift)) | (code << shift);
}

// EINT0-3 have a controller bit each, EINT4-7 share bit 4 and EINT8-23 share bit 5. Masking or
// clearing a shared bit therefore affects its whole group.
static unsigned int eint_parent_bit(unsigned int eint)
{
	return eint < 4 ? eint : (eint < 8 ? 4 : 5);
}

static bool eint_masked(unsigned int eint)
{
	if (eint >= 4 && (gpio_regs[EINTMASK >> 2] >> eint) & 1)
		return true;
	return (irq_regs[INTMSK] >> eint_parent_bit(eint)) & 1;
}

/* Delivers a latched edge when the controller lets it through; the pending
 * bits are cleared as 6.1's handler acknowledges them. */
static void eint_try_deliver(unsigned int eint)
{
	// EINT4 and up are looked up in EINTPEND, because the shared SRCPND bit cannot tell which of
	// the group fired.
	bool pending = eint < 4 ? (irq_regs[SRCPND] >> eint) & 1 :
				  (gpio_regs[EINTPEND >> 2] >> eint) & 1;

	// A masked edge stays latched and is delivered later, when chip_startup or a write to EINTMASK
	// or INTMSK tries again.
	if (!pending || eint_masked(eint))
		return;
	if (eint >= 4)
		gpio_regs[EINTPEND >> 2] &= ~(1u << eint);
	irq_regs[SRCPND] &= ~(1u << eint_parent_bit(eint));
	// The pending bits are cleared before the raise, so an edge latched while the raise is in
	// progress is not wiped afterwards.
	sim_irq_raise(IRQ_EINT(eint));
}

static void eint_latch(unsigned int eint)
{
	if (eint >= 4)
		gpio_regs[EINTPEND >> 2] |= 1u << eint;
	irq_regs[SRCPND] |= 1u << eint_parent_bit(eint);
	eint_try_deliver(eint);
}

// Codes 2 and 3 mean falling edge, 4 and 5 rising, 6 and 7 either; masking with 6 ignores the
// lowest bit. Codes 0 and 1 are levels, judged from the new level alone. The caller passes only
// real changes, so before and after differ.
static void eint_edge(unsigned int eint, int before, int after)
{
	unsigned int code = s3c2410_eint_trigger(eint);
	bool fire;

	if (code == 0)
		fire = after == 0;
	else if (code == 1)
		fire = after == 1;
	else if ((code & 6) == 2)
		fire = before == 1 && after == 0;
	else if ((code & 6) == 4)
		fire = before == 0 && after == 1;
	else
		fire = before != after;
	if (fire)
		eint_latch(eint);
}

// Levels are taken through s3c2410_pin_level, not from ext_level, so driving a pin that is an
// output records the outside level without producing an edge. Only a real change on a pin set to
// its EINT function (2) reaches eint_edge.
void s3c2410_pin_drive(unsigned int gpio, int level)
{
	unsigned int port = port_of(gpio), pin = pin_of(gpio);
	int before = s3c2410_pin_level(gpio), after;
	int eint = gpio_to_eint(gpio);

	if (level)
		ext_level[port] |= 1u << pin;
	else
		ext_level[port] &= ~(1u << pin);
	after = s3c2410_pin_level(gpio);
	if (eint >= 0 && s3c2410_pin_function(gpio) == 2 && before != after)
		eint_edge((unsigned int)eint, before, after);
}

void s3c2410_button_press(unsigned int eint)
{
	unsigned int gpio = s3c2410_eint_gpio(eint);

	s3c2410_pin_drive(gpio, 0);
	s3c2410_pin_drive(gpio, 1);
}

/* ---- pin configuration as 6.1's samsung gpio code does it ---- */

#define CFG_SPECIAL_MARK 0xfffffff0u

static int cfg_fail_gpio = -1, cfg_fail_err;

// Makes s3c2410_gpio_setcfg return err for this one GPIO and leave its registers alone; an err of
// 0 cancels that. One GPIO is remembered at a time, so a second call replaces the first.
void s3c2410_pin_config_fail(unsigned int gpio, int err)
{
	cfg_fail_gpio = err ? (int)gpio : -1;
	cfg_fail_err = err;
}

int s3c2410_gpio_setcfg(unsigned int gpio, unsigned int cfg)
{
	unsigned int port = port_of(gpio), pin = pin_of(gpio);
	uint32_t before = port_levels(port), con;

	if (!gpio_valid(NULL, gpio))
		return -22; /* -EINVAL */
	if ((int)gpio == cfg_fail_gpio)
		return cfg_fail_err;
	if (port == 0) {
		if ((cfg & CFG_SPECIAL_MARK) == CFG_SPECIAL_MARK) {
			// Port A codes are one higher than its control bit: output 1 becomes 0, function 2
			// becomes 1. Input, code 0, wraps to a huge unsigned value and is refused by the next
			// check.
			cfg = (cfg & 0xf) - 1; /* output 0, function 1 */
			if (cfg > 1)
				return -22;
			cfg <<= pin;
		}
		con = (*con_reg(0) & ~(1u << pin)) | cfg;
	} else {
		// Marked values carry the function code in the low four bits and are shifted into place
		// here: S3C_GPIO_SFN(2) on GPF3 becomes 2 << 6, or 0x80.
		if ((cfg & CFG_SPECIAL_MARK) == CFG_SPECIAL_MARK) {
			cfg &= 0xf;
			if (cfg > 3)
				return -22;
			cfg <<= 2 * pin;
		}
		/* a value that is not S3C_GPIO_SFN() goes in unshifted, as on 6.1 */
		con = (*con_reg(port) & ~(3u << (2 * pin))) | cfg;
	}
	*con_reg(port) = con;
	// Switching direction changes which source gives the level, so listeners may have to hear of
	// it although the data register was not written.
	notify_outputs(port, before, port_levels(port));
	return 0;
}

unsigned int s3c2410_gpio_getcfg(unsigned int gpio)
{
	unsigned int f = s3c2410_pin_function(gpio);

	return CFG_SPECIAL_MARK | f;
}

// Only pull-up or none can be set: a pull-down (1) gets -22, and so does port A, which has no pull
// register.
int s3c2410_gpio_setpull(unsigned int gpio, unsigned int pull)
{
	uint32_t *up;

	if (!gpio_valid(NULL, gpio) || port_of(gpio) == 0)
		return -22;
	up = &gpio_regs[port_of(gpio) * 4 + 2];
	if (pull == 2) /* S3C_GPIO_PULL_UP */
		*up &= ~(1u << pin_of(gpio));
	else if (pull == 0) /* S3C_GPIO_PULL_NONE */
		*up |= 1u << pin_of(gpio);
	else
		return -22;
	return 0;
}

unsigned int s3c2410_gpio_getpull(unsigned int gpio)
{
	return s3c2410_pin_pullup(gpio) ? 2 : 0;
}

/* ---- gpiolib chip ---- */

static void write_dat(unsigned int port, uint32_t value)
{
	uint32_t before = port_levels(port);

	*dat_reg(port) = value;
	notify_outputs(port, before, port_levels(port));
}

static int chip_direction_input(void *ctx, unsigned int gpio)
{
	(void)ctx;
	if (port_of(gpio) == 0)
		return -22;
	return s3c2410_gpio_setcfg(gpio, CFG_SPECIAL_MARK | 0);
}

static int chip_direction_output(void *ctx, unsigned int gpio, int value)
{
	unsigned int port = port_of(gpio);
	uint32_t dat = *dat_reg(port);

	(void)ctx;
	/* 6.1 writes the level first, then the direction */
	dat = value ? dat | (1u << pin_of(gpio)) : dat & ~(1u << pin_of(gpio));
	// Setting the latch while the pin is still an input makes the switch go straight to the wanted
	// level, so a listener sees one change at most instead of a glitch.
	write_dat(port, dat);
	return s3c2410_gpio_setcfg(gpio, CFG_SPECIAL_MARK | 1);
}

static int chip_get(void *ctx, unsigned int gpio)
{
	(void)ctx;
	return s3c2410_pin_level(gpio);
}

static void chip_set(void *ctx, unsigned int gpio, int value)
{
	unsigned int port = port_of(gpio);
	uint32_t dat = *dat_reg(port);

	(void)ctx;
	write_dat(port, value ? dat | (1u << pin_of(gpio)) : dat & ~(1u << pin_of(gpio)));
}

static int chip_to_irq(void *ctx, unsigned int gpio)
{
	int eint = gpio_to_eint(gpio);

	(void)ctx;
	return eint < 0 ? -6 /* -ENXIO */ : (int)IRQ_EINT(eint);
}

static const struct sim_gpio_chip gpio_chip = {
	.valid = gpio_valid,
	.direction_input = chip_direction_input,
	.direction_output = chip_direction_output,
	.get = chip_get,
	.set = chip_set,
	.to_irq = chip_to_irq,
};

/* ---- interrupt controller side of request_irq ---- */

static unsigned int trigger_code(unsigned int type)
{
	// The low four bits follow the kernel's IRQ_TYPE values, while the results are EXTINT codes.
	// The two numberings differ: rising is 1 on the way in and 4 on the way out.
	switch (type & 0xf) {
	case 1: /* rising */
		return 4;
	case 2: /* falling */
		return 2;
	case 3: /* both */
		return 6;
	case 4: /* high level */
		return 1;
	default: /* low level */
		return 0;
	}
}

static int chip_set_type(void *ctx, unsigned int irq, unsigned int type)
{
	int eint = irq_to_eint(irq);

	(void)ctx;
	if (eint < 0)
		return type ? -22 : 0;
	set_eint_trigger((unsigned int)eint, trigger_code(type));
	/* 6.1's s3c_irqext_type also turns the pin into its EINT function */
	s3c2410_gpio_setcfg(s3c2410_eint_gpio((unsigned int)eint), CFG_SPECIAL_MARK | 2);
	return 0;
}

// With no type in flags, the trigger and the pin function stay as they are. For an external
// interrupt the type is set before unmasking, and a delivery attempt follows, so an edge latched
// while masked is raised at once.
static void chip_startup(void *ctx, unsigned int irq, unsigned long flags)
{
	int eint = irq_to_eint(irq);

	if (flags & 0xf)
		chip_set_type(ctx, irq, (unsigned int)(flags & 0xf));
	if (eint < 0) {
		if (irq >= S3C2410_CPUIRQ_OFFSET && irq < S3C2410_CPUIRQ_OFFSET + 32)
			irq_regs[INTMSK] &= ~(1u << (irq - S3C2410_CPUIRQ_OFFSET));
		return;
	}
	if (eint >= 4)
		gpio_regs[EINTMASK >> 2] &= ~(1u << eint);
	irq_regs[INTMSK] &= ~(1u << eint_parent_bit((unsigned int)eint));
	eint_try_deliver((unsigned int)eint);
}

static void chip_shutdown(void *ctx, unsigned int irq)
{
	int eint = irq_to_eint(irq);

	(void)ctx;
	if (eint < 0) {
		if (irq >= S3C2410_CPUIRQ_OFFSET && irq < S3C2410_CPUIRQ_OFFSET + 32)
			irq_regs[INTMSK] |= 1u << (irq - S3C2410_CPUIRQ_OFFSET);
		return;
	}
	// For EINT4 and up only the private EINTMASK bit is set; masking the shared parent bit would
	// also silence the rest of the group.
	if (eint >= 4)
		gpio_regs[EINTMASK >> 2] |= 1u << eint;
	else
		irq_regs[INTMSK] |= 1u << eint;
}

static const struct sim_irq_chip irq_chip = {
	.startup = chip_startup,
	.shutdown = chip_shutdown,
	.set_type = chip_set_type,
};

/* ---- bus access ---- */

static bool gpio_read(void *ctx, uint32_t off, unsigned int width, uint32_t *value)
{
	(void)ctx;
	if (width != 4)
		return false;
	// A data read returns live levels for the pins that exist and the stored bits above them. Port
	// F has 8 pins, so bits 7:0 are levels and bits 31:8 come from the register.
	if (off < NPORTS * 0x10 && (off & 0xF) == 4)
		*value = (*dat_reg(off >> 4) & ~((1u << port_pins[off >> 4]) - 1)) |
			 port_levels(off >> 4);
	else
		*value = gpio_regs[off >> 2];
	return true;
}

static bool gpio_write(void *ctx, uint32_t off, unsigned int width, uint32_t value)
{
	unsigned int port = off >> 4;
	uint32_t before;
	unsigned int eint;

	(void)ctx;
	if (width != 4)
		return false;
	if (off == EINTPEND) { /* write 1 to clear */
		gpio_regs[off >> 2] &= ~value;
		return true;
	}
	if (off >= 0xAC) /* GSTATUS: read-only here */
		return off != GSTATUS1;
	if (off < NPORTS * 0x10 && (off & 0xF) == 4) {
		write_dat(port, value);
		return true;
	}
	if (off < NPORTS * 0x10 && (off & 0xF) == 0) {
		before = port_levels(port);
		*con_reg(port) = value;
		notify_outputs(port, before, port_levels(port));
		return true;
	}
	gpio_regs[off >> 2] = value;
	// Unmasking can release edges latched earlier. Only EINT4-23 are masked by this register, so
	// the loop starts at 4.
	if (off == EINTMASK)
		for (eint = 4; eint < 24; eint++)
			eint_try_deliver(eint);
	return true;
}

static const struct sim_bus_ops gpio_ops = { gpio_read, gpio_write };

static bool irq_read(void *ctx, uint32_t off, unsigned int width, uint32_t *value)
{
	(void)ctx;
	if (width != 4)
		return false;
	*value = irq_regs[off >> 2];
	return true;
}

static bool irq_write(void *ctx, uint32_t off, unsigned int width, uint32_t value)
{
	unsigned int i = off >> 2, eint;

	(void)ctx;
	if (width != 4 || i == INTOFFSET)
		return false;
	if (i == SRCPND || i == INTPND || i == SUBSRCPND)
		irq_regs[i] &= ~value; /* write 1 to clear */
	else
		irq_regs[i] = value;
	// A parent bit opened here may release several latched interrupts, so every EINT is tried;
	// those still masked stay latched.
	if (i == INTMSK)
		for (eint = 0; eint < 24; eint++)
			eint_try_deliver(eint);
	return true;
}

static const struct sim_bus_ops irq_ops = { irq_read, irq_write };

/* Plain register files: the value written is the value read. */
struct regfile {
	uint32_t *regs;
	uint32_t size;
	bool bytes_ok;
	int uart; /* -1, or the UART whose UTXH is recorded */
};

static struct regfile clk_file = { clk_regs, sizeof(clk_regs), false, -1 };
static struct regfile mem_file = { mem_regs, sizeof(mem_regs), false, -1 };
static struct regfile timer_file = { timer_regs, sizeof(timer_regs), false, -1 };
static struct regfile wdt_file = { wdt_regs, sizeof(wdt_regs), false, -1 };
static struct regfile uart_file[3] = {
	{ uart_regs[0], sizeof(uart_regs[0]), true, 0 },
	{ uart_regs[1], sizeof(uart_regs[1]), true, 1 },
	{ uart_regs[2], sizeof(uart_regs[2]), true, 2 },
};

static bool file_read(void *ctx, uint32_t off, unsigned int width, uint32_t *value)
{
	struct regfile *f = ctx;

	// Byte accesses pick their lane by offset: a read at +0x21 returns bits 15:8 of the word at
	// 0x20.
	if (width != 4 && !(width == 1 && f->bytes_ok))
		return false;
	*value = f->regs[off >> 2] >> (8 * (off & 3));
	if (width == 1)
		*value &= 0xFF;
	return true;
}

/*
 * Registers 6.1 owns on this board: samsung_pwm_timer.c ticks on PWM timer 3
 * and counts its clock source on timer 4 (their prescaler, TCFG0 bits 15:8,
 * their TCFG1 dividers, TCON bits 22:16 and their buffers); the clock
 * framework owns the PLLs and dividers; the serial driver owns the UARTs'
 * line, control, FIFO, modem and baud registers. Writing one behind their
 * backs would change kernel time, every clock rate or the consoles' baud
 * rates: the test fails. Returns what the write would break, or NULL.
 */
static const char *kernel_owned(const struct regfile *f, uint32_t off, uint32_t value)
{
	// Comparing old with new lets a driver change its own bits in a shared register: with TCON at
	// 0, writing 0x1 passes, while 0x10001 changes bit 16 and fails. The timer buffers and the
	// clock and UART registers listed below fail on any write, even of the same value.
	uint32_t old = f->regs[off >> 2], changed = old ^ value;

	if (f == &timer_file) {
		if (off == 0x00 && (changed & 0xFF00))
			return "TCFG0 prescaler 1 (the kernel's tick and clock source)";
		if (off == 0x04 && (changed & 0xFF000))
			return "TCFG1 timer 3/4 divider (the kernel's tick and clock source)";
		if (off == 0x08 && (changed & 0x7F0000))
			return "TCON timer 3/4 bits (the kernel's tick and clock source)";
		if (off == 0x30 || off == 0x34 || off == 0x3C || off == 0x40)
			return "a timer 3/4 buffer (the kernel's tick and clock source)";
	} else if (f == &clk_file) {
		if (off == 0x04 || off == 0x08 || off == 0x10 || off == 0x14)
			return "a PLL or clock divider (the clock framework's)";
	} else if (f->uart >= 0) {
		if (off <= 0x0C || off == 0x28)
			return "a UART line, control, FIFO, modem or baud register (the serial driver's)";
	}
	return NULL;
}

static bool file_write(void *ctx, uint32_t off, unsigned int width, uint32_t value)
{
	struct regfile *f = ctx;
	const char *owned;

	if (width != 4 && !(width == 1 && f->bytes_ok))
		return false;
	owned = width == 4 ? kernel_owned(f, off, value) : NULL;
	if (owned)
		sim_fail("s3c2410: write of %#x at +%#x of a register 6.1 owns: %s", value, off,
			 owned);
	if (f->uart >= 0 && (off & ~3u) == 0x20) {
		size_t *len = &uart_len[f->uart];

		// One place is kept for the terminator, so 4095 characters are recorded and later ones are
		// dropped.
		if (*len + 1 < UART_OUT_MAX) {
			uart_out[f->uart][(*len)++] = (char)value;
			uart_out[f->uart][*len] = '\0';
		}
	}
	if (width == 1)
		f->regs[off >> 2] = (f->regs[off >> 2] & ~(0xFFu << (8 * (off & 3)))) |
				    ((value & 0xFF) << (8 * (off & 3)));
	else
		f->regs[off >> 2] = value;
	return true;
}

static const struct sim_bus_ops file_ops = { file_read, file_write };

// Hands out the static buffer itself, so the text grows with later writes and is emptied by
// s3c2410_attach. A number outside 0 to 2 gives an empty string.
const char *s3c2410_uart_output(int n)
{
	return n >= 0 && n < 3 ? uart_out[n] : "";
}

uint32_t s3c2410_clkcon(void)
{
	return clk_regs[S3C2410_CLKCON_OFFSET >> 2];
}

/* ---- clocks ---- */

static void gate_hook(void *ctx, const char *name, bool enabled)
{
	// ctx is not a pointer to anything but the CLKCON mask that add_alias cast into one, such as 1
	// << 15 for "adc".
	uint32_t bit = (uint32_t)(uintptr_t)ctx;

	(void)name;
	if (enabled)
		clk_regs[S3C2410_CLKCON_OFFSET >> 2] |= bit;
	else
		clk_regs[S3C2410_CLKCON_OFFSET >> 2] &= ~bit;
}

/*
 * The connection names that 6.1's S3C2410 clock driver (drivers/clk/samsung/
 * clk-s3c2410.c) registers for a NULL device, with the CLKCON bit of the
 * gates behind them (-1: not a gate). There is no "pclk" (the ADC gate "adc"
 * runs at PCLK) and no "spi": the SPI gate (bit 18) has no lookup there.
 */
struct clock_alias {
	const char *name;
	unsigned long rate;
	int gate_bit;
};

static const struct clock_alias stock_aliases[] = {
	{ "adc", S3C2410_PCLK_HZ, 15 },			/* line 98 */
	{ "rtc", S3C2410_PCLK_HZ, 14 },			/* line 99 */
	{ "timers", S3C2410_PCLK_HZ, 8 },		/* line 100, the "pwm" gate */
	{ "lcd", S3C2410_HCLK_HZ, 5 },			/* line 101 */
	{ "usb-device", S3C2410_HCLK_HZ, 7 },		/* line 102 */
	{ "usb-host", S3C2410_HCLK_HZ, 6 },		/* line 103 */
	{ "usb-bus-host", 48000000UL, -1 },		/* line 104, uclk */
	{ "usb-bus-gadget", 48000000UL, -1 },		/* line 105, uclk */
	{ "armclk", S3C2410_FCLK_HZ, -1 },		/* line 106 */
	{ "uclk", 48000000UL, -1 },			/* line 107 */
	{ "hclk", S3C2410_HCLK_HZ, -1 },		/* line 108 */
	{ "mpll", S3C2410_FCLK_HZ, -1 },		/* line 109 */
	{ "fclk", S3C2410_FCLK_HZ, -1 },		/* line 110 */
	{ "watchdog", S3C2410_PCLK_HZ, -1 },		/* line 111, pclk */
	{ "sdi", S3C2410_PCLK_HZ, 9 },			/* line 112 */
	{ "nand", S3C2410_HCLK_HZ, 4 },			/* line 113 */
	{ "iis", S3C2410_PCLK_HZ, 17 },			/* line 114, the "i2s" gate */
	{ "i2c", S3C2410_PCLK_HZ, 16 },			/* line 115 */
	{ "clk_uart_baud1", 48000000UL, -1 },		/* line 183, uclk */
	{ "xtal", 12000000UL, -1 },			/* line 312, xti */
};

/* The recorder board's kernel adds one lookup next to "adc"'s:
 * ALIAS(PCLK_SPI, NULL, "spi"). */
static const struct clock_alias board_spi_alias = { "spi", S3C2410_PCLK_HZ, 18 };

static void add_alias(const struct clock_alias *a)
{
	if (a->gate_bit < 0)
		sim_clk_add(a->name, a->rate, NULL, NULL);
	else
		sim_clk_add(a->name, a->rate, gate_hook, (void *)(uintptr_t)(1u << a->gate_bit));
}

static void add_clocks(void)
{
	size_t i;

	for (i = 0; i < sizeof(stock_aliases) / sizeof(stock_aliases[0]); i++)
		add_alias(&stock_aliases[i]);
}

// s3c2410_attach does not call this, so a test for the board's kernel has to ask for the "spi"
// clock itself.
void s3c2410_add_board_spi_clock(void)
{
	add_alias(&board_spi_alias);
}

/* ---- attach and register access for tests ---- */

static void reset_state(void)
{
	unsigned int p;

	memset(gpio_regs, 0, sizeof(gpio_regs));
	gpio_regs[0] = 0x7FFFFF;			/* GPACON */
	gpio_regs[0x80 >> 2] = 0x10330;			/* MISCCR */
	// EINT4 to 23 start masked; EINT0 to 3 are not checked against this register and rely on
	// INTMSK.
	gpio_regs[EINTMASK >> 2] = 0x00FFFFF0;
	gpio_regs[GSTATUS1 >> 2] = 0x32410002;		/* chip id */
	for (p = 0; p < NPORTS; p++)
		ext_level[p] = 0xFFFFFFFF;		/* pulled up */
	// Listeners are dropped here, so anyone who wants to hear pin changes must register after the
	// reset.
	n_listeners = 0;
	cfg_fail_gpio = -1;

	memset(irq_regs, 0, sizeof(irq_regs));
	irq_regs[INTMSK] = 0xFFFFFFFF;
	irq_regs[PRIORITY] = 0x7F;
	irq_regs[INTSUBMSK] = 0x7FF;

	clk_regs[0] = 0x00FFFFFF;	/* LOCKTIME */
	clk_regs[1] = 0x0005C080;	/* MPLLCON */
	clk_regs[2] = 0x00028080;	/* UPLLCON */
	/* CLKCON: every clock on but the SPI and ADC gates, which 6.1 switches
	 * off late in boot when no driver has enabled them */
	clk_regs[3] = 0x0007FFF0 & ~(S3C2410_CLKCON_BIT_SPI | S3C2410_CLKCON_BIT_ADC);
	clk_regs[4] = 0x00000004;	/* CLKSLOW */
	clk_regs[5] = 0x00000000;	/* CLKDIVN */

	memset(mem_regs, 0, sizeof(mem_regs));
	for (p = 1; p <= 6; p++)
		mem_regs[p] = 0x0700;		/* BANKCON0-5 */
	mem_regs[7] = mem_regs[8] = 0x18008;	/* BANKCON6-7 */
	mem_regs[9] = 0x00AC0000;		/* REFRESH */
	memset(timer_regs, 0, sizeof(timer_regs));
	wdt_regs[0] = 0x8021;
	wdt_regs[1] = wdt_regs[2] = 0x8000;
	memset(uart_regs, 0, sizeof(uart_regs));
	for (p = 0; p < 3; p++) {
		// Sending does not change this status word, so code that polls it for room finds room at
		// once.
		uart_regs[p][0x10 >> 2] = 0x6;	/* UTRSTAT: transmitter empty */
		uart_len[p] = 0;
		uart_out[p][0] = '\0';
	}
}

// The reset comes before the SPI and ADC set-up because it would drop any pin listeners registered
// earlier. Calling this again returns the registers, UART text and injected pin failure to their
// starting state.
void s3c2410_attach(void)
{
	reset_state();
	sim_bus_add("s3c2410-memctrl", S3C2410_PA_MEMCTRL, sizeof(mem_regs), &file_ops, &mem_file);
	sim_bus_add("s3c2410-irq", S3C2410_PA_IRQ, sizeof(irq_regs), &irq_ops, NULL);
	sim_bus_add("s3c2410-clkpwr", S3C2410_PA_CLKPWR, sizeof(clk_regs), &file_ops, &clk_file);
	sim_bus_add("s3c2410-uart0", S3C2410_PA_UART0, UART_SIZE, &file_ops, &uart_file[0]);
	sim_bus_add("s3c2410-uart1", S3C2410_PA_UART1, UART_SIZE, &file_ops, &uart_file[1]);
	sim_bus_add("s3c2410-uart2", S3C2410_PA_UART2, UART_SIZE, &file_ops, &uart_file[2]);
	sim_bus_add("s3c2410-timers", S3C2410_PA_TIMER, sizeof(timer_regs), &file_ops,
		    &timer_file);
	sim_bus_add("s3c2410-watchdog", S3C2410_PA_WATCHDOG, sizeof(wdt_regs), &file_ops,
		    &wdt_file);
	sim_bus_add("s3c2410-gpio", S3C2410_PA_GPIO, GPIO_SIZE, &gpio_ops, NULL);
	s3c2410_spi_init();
	s3c2410_adc_init();

	sim_bus_map_static((uintptr_t)S3C24XX_VA_IRQ, S3C2410_PA_IRQ, 0x100000);
	sim_bus_map_static((uintptr_t)S3C24XX_VA_CLKPWR, S3C2410_PA_CLKPWR, 0x100000);
	sim_bus_map_static((uintptr_t)S3C24XX_VA_MEMCTRL, S3C2410_PA_MEMCTRL, 0x100000);
	sim_bus_map_static((uintptr_t)S3C24XX_VA_TIMER, S3C2410_PA_TIMER, 0x100000);
	sim_bus_map_static((uintptr_t)S3C24XX_VA_WATCHDOG, S3C2410_PA_WATCHDOG, 0x100000);
	sim_bus_map_static((uintptr_t)S3C24XX_VA_UART, S3C2410_PA_UART, 0x100000);
	sim_bus_map_static((uintptr_t)S3C24XX_VA_GPIO, S3C2410_PA_GPIO, 0x100000);

	add_clocks();
	sim_irq_set_chip(&irq_chip, NULL);
	sim_gpio_set_chip(&gpio_chip, NULL);
}

static uint32_t *reg_slot(unsigned long phys)
{
	unsigned long off;

// Checks the lower bound before subtracting, and leaves the byte offset in off for the return that
// follows.
#define IN(base, arr) (phys >= (base) && (off = phys - (base)) < sizeof(arr))
	if (IN(S3C2410_PA_GPIO, gpio_regs))
		return &gpio_regs[off >> 2];
	if (IN(S3C2410_PA_IRQ, irq_regs))
		return &irq_regs[off >> 2];
	if (IN(S3C2410_PA_CLKPWR, clk_regs))
		return &clk_regs[off >> 2];
	if (IN(S3C2410_PA_MEMCTRL, mem_regs))
		return &mem_regs[off >> 2];
	if (IN(S3C2410_PA_TIMER, timer_regs))
		return &timer_regs[off >> 2];
	if (IN(S3C2410_PA_WATCHDOG, wdt_regs))
		return &wdt_regs[off >> 2];
	if (IN(S3C2410_PA_UART0, uart_regs[0]))
		return &uart_regs[0][off >> 2];
	if (IN(S3C2410_PA_UART1, uart_regs[1]))
		return &uart_regs[1][off >> 2];
	if (IN(S3C2410_PA_UART2, uart_regs[2]))
		return &uart_regs[2][off >> 2];
#undef IN
	return NULL;
}

uint32_t s3c2410_reg(unsigned long phys)
{
	uint32_t *slot;

	if (phys >= S3C2410_PA_SPI && phys < S3C2410_PA_SPI + 0x40)
		return s3c2410_spi_peek((uint32_t)(phys - S3C2410_PA_SPI));
	if (phys >= S3C2410_PA_ADC && phys < S3C2410_PA_ADC + 0x14)
		return s3c2410_adc_peek((uint32_t)(phys - S3C2410_PA_ADC));
	// Data registers go through gpio_read, so a test sees the same live pin levels as a driver
	// would.
	if (phys >= S3C2410_PA_GPIO && phys < S3C2410_PA_GPIO + NPORTS * 0x10 &&
	    (phys & 0xF) == 4) {
		uint32_t v;

		gpio_read(NULL, (uint32_t)(phys - S3C2410_PA_GPIO), 4, &v);
		return v;
	}
	slot = reg_slot(phys);
	if (!slot)
		sim_fail("s3c2410_reg(%#lx): no such register in the model", phys);
	return *slot;
}

// Stores the word and nothing more: no listener is told, no write-1-to-clear applies, no latched
// interrupt is delivered, and registers the kernel owns are accepted. SPI and ADC addresses go to
// their own poke functions instead.
void s3c2410_set_reg(unsigned long phys, uint32_t value)
{
	uint32_t *slot;

	if (phys >= S3C2410_PA_SPI && phys < S3C2410_PA_SPI + 0x40) {
		s3c2410_spi_poke((uint32_t)(phys - S3C2410_PA_SPI), value);
		return;
	}
	if (phys >= S3C2410_PA_ADC && phys < S3C2410_PA_ADC + 0x14) {
		s3c2410_adc_poke((uint32_t)(phys - S3C2410_PA_ADC), value);
		return;
	}
	slot = reg_slot(phys);
	if (!slot)
		sim_fail("s3c2410_set_reg(%#lx): no such register in the model", phys);
	*slot = value;
}
