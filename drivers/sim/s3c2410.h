/* SPDX-License-Identifier: GPL-2.0 */
/*
 * The S3C2410 model: what a test sets and inspects of the processor's
 * peripherals. s3c2410_attach() puts every block on the routed bus at its
 * physical address, maps the static S3C24XX_VA_* windows, registers the
 * board's clocks, and becomes the interrupt controller and GPIO chip behind
 * request_irq and gpiolib. State starts at the manual's reset values.
 *
 * Blocks: GPIO ports A-H with external interrupts (EXTINTn, EINTMASK,
 * EINTPEND), the interrupt controller, clock and power, memory controller,
 * PWM timers, watchdog and UARTs as register files, SPI0/SPI1 (polled, with
 * slaves on a chip-select pin), and the ADC with its one-conversion lag.
 */
#ifndef SIM_S3C2410_H
#define SIM_S3C2410_H

#include "sim.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Board clocks (Hz). */
#define S3C2410_FCLK_HZ 200000000UL
#define S3C2410_HCLK_HZ 100000000UL
#define S3C2410_PCLK_HZ 50000000UL

/* Attaches with 6.1's stock clock lookups (clk-s3c2410.c). */
void s3c2410_attach(void);
/* Adds the recorder board kernel's one extra lookup: "spi" for the SPI gate. */
void s3c2410_add_board_spi_clock(void);

/* Registers by physical address: the value software would read (without
 * side effects), and a poke that bypasses the register's write rules. */
uint32_t s3c2410_reg(unsigned long phys);
void s3c2410_set_reg(unsigned long phys, uint32_t value);

/* ---- GPIO (gpiolib numbering: 32 per port, port A from 0) ---- */

#define S3C2410_GPIO(port, nr) ((unsigned int)((port) - 'A') * 32u + (nr))

/* Makes s3c_gpio_cfgpin of the pin fail with err (0: succeed again). */
void s3c2410_pin_config_fail(unsigned int gpio, int err);
/* The pin's function field (GPxCON): 0 input, 1 output, 2/3 special. */
unsigned int s3c2410_pin_function(unsigned int gpio);
/* The level on the pin: the latch for an output, the outside level else. */
int s3c2410_pin_level(unsigned int gpio);
/* Whether the pin's pull-up is enabled (GPxUP bit clear). */
bool s3c2410_pin_pullup(unsigned int gpio);
/* Drives the pin from outside (a button, a chip); on an external-interrupt
 * pin an edge that matches the trigger raises the interrupt. */
void s3c2410_pin_drive(unsigned int gpio, int level);
/* Called when an output pin's level changes (a chip select). */
typedef void (*s3c2410_pin_listener)(void *ctx, unsigned int gpio, int level);
void s3c2410_pin_listen(unsigned int gpio, s3c2410_pin_listener fn, void *ctx);

/* External interrupt n: its pin (EINT0-7 on GPF0-7, EINT8-23 on GPG0-15)
 * and its trigger code in EXTINTn (0 low, 1 high, 2 falling, 4 rising, 6 both). */
unsigned int s3c2410_eint_gpio(unsigned int eint);
unsigned int s3c2410_eint_trigger(unsigned int eint);
/* A push button on EINTn, pulled up: a press drives the line low, then high. */
void s3c2410_button_press(unsigned int eint);

/* ---- SPI ---- */

struct s3c2410_spi_slave {
	void (*select)(void *ctx, bool selected);
	/* One byte each way while selected: returns the byte on MISO. */
	uint8_t (*exchange)(void *ctx, uint8_t mosi);
};
/* A slave on SPI bus 0 or 1, selected while cs_gpio is an output driven low. */
void s3c2410_spi_attach(int bus, unsigned int cs_gpio, const struct s3c2410_spi_slave *slave,
			void *ctx);
/* The time one byte takes (0: eight clocks of 2 * (SPPRE + 1) PCLK cycles). */
void s3c2410_spi_set_byte_ns(int bus, uint64_t ns);
/* Fault: the controller never reports "transfer ready" again. */
void s3c2410_spi_never_ready(int bus, bool on);
/* Reads of SPSTA, and of those the ones that found bit 0 clear. */
uint64_t s3c2410_spi_status_reads(int bus);
uint64_t s3c2410_spi_status_busy_reads(int bus);
/* Bytes that went out while no slave was selected (or the pins were not SPI). */
uint64_t s3c2410_spi_unselected_bytes(int bus);

/* ---- ADC ---- */

/* The voltage on input channel as a 10-bit code. */
void s3c2410_adc_set_input(unsigned int channel, uint16_t code);
/* What the previous conversion left in ADCDAT0 (before any start). */
void s3c2410_adc_set_data(uint16_t code);
uint64_t s3c2410_adc_conversions(void);

/* ---- UART ---- */

/* Bytes written to UTXH of UART n since attach (NUL-terminated). */
const char *s3c2410_uart_output(int n);

#ifdef __cplusplus
}
#endif

#endif
