/* SPDX-License-Identifier: GPL-2.0 */
/* Shared between the S3C2410 model's files (not for tests). */
#ifndef SIM_S3C2410_INTERNAL_H
#define SIM_S3C2410_INTERNAL_H

#include "s3c2410.h"

#define S3C2410_CLKCON_OFFSET 0x0C
#define S3C2410_CLKCON_BIT_ADC (1u << 15)
#define S3C2410_CLKCON_BIT_SPI (1u << 18)

/* The SPI block and the ADC, (re)initialised by s3c2410_attach. */
void s3c2410_spi_init(void);
void s3c2410_adc_init(void);

uint32_t s3c2410_clkcon(void);
/* Register values without side effects, and pokes, by offset in the block. */
uint32_t s3c2410_spi_peek(uint32_t off);
void s3c2410_spi_poke(uint32_t off, uint32_t value);
uint32_t s3c2410_adc_peek(uint32_t off);
void s3c2410_adc_poke(uint32_t off, uint32_t value);
/* gpiolib's pin configuration of 6.1 (for s3c2410_kapi.c). */
int s3c2410_gpio_setcfg(unsigned int gpio, unsigned int cfg);
unsigned int s3c2410_gpio_getcfg(unsigned int gpio);
int s3c2410_gpio_setpull(unsigned int gpio, unsigned int pull);
unsigned int s3c2410_gpio_getpull(unsigned int gpio);

#endif
