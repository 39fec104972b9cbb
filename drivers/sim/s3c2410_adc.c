// SPDX-License-Identifier: GPL-2.0
/*
 * The S3C2410 ADC in normal conversion mode. Writing ADCCON with
 * ENABLE_START (and not in standby) starts a conversion of the selected
 * input; it takes five ADC clocks (PCLK / (PRSCVL + 1) with the prescaler
 * enabled) and only then lands in ADCDAT0. A read of ADCDAT0 right after the
 * start therefore returns the previous conversion's result: the
 * one-conversion lag. READ_START starts the next conversion on each read.
 * ADCDLY is kept as written (it matters for touch-screen modes only).
 */
#include "s3c2410_internal.h"
#include "map.h"

#include <string.h>

#define ADCCON 0x00
#define ADCTSC 0x04
#define ADCDLY 0x08
#define ADCDAT0 0x0C
#define ADCDAT1 0x10
#define ADC_SIZE 0x14

#define ADCCON_ECFLG 0x8000u
#define ADCCON_PRSCEN 0x4000u
#define ADCCON_STDBM 0x0004u
#define ADCCON_READ_START 0x0002u
#define ADCCON_ENABLE_START 0x0001u

static struct {
	uint32_t adccon, adctsc, adcdly, dat0, dat1;
	bool ecflg;
	bool converting;
	uint64_t done_at;
	uint16_t pending;
	uint16_t input[8];
	uint64_t conversions;
} adc;

static void settle(void)
{
	if (adc.converting && sim_now_ns() >= adc.done_at) {
		adc.converting = false;
		adc.dat0 = adc.pending;
		adc.ecflg = true;
	}
}

static void start(void)
{
	uint64_t divider = (adc.adccon & ADCCON_PRSCEN) ? ((adc.adccon >> 6) & 0xFF) + 1 : 1;

	if (adc.adccon & ADCCON_STDBM)
		return; /* standby: no conversion */
	if (!(s3c2410_clkcon() & S3C2410_CLKCON_BIT_ADC))
		return; /* clock gated off */
	settle();
	adc.pending = adc.input[(adc.adccon >> 3) & 7] & 0x3FF;
	adc.converting = true;
	adc.ecflg = false;
	adc.done_at = sim_now_ns() + 5 * divider * 1000000000ULL / S3C2410_PCLK_HZ;
	adc.conversions++;
}

static bool adc_read(void *ctx, uint32_t off, unsigned int width, uint32_t *value)
{
	(void)ctx;
	if (width != 4)
		return false;
	settle();
	switch (off) {
	case ADCCON:
		*value = adc.adccon | (adc.ecflg ? ADCCON_ECFLG : 0);
		break;
	case ADCTSC:
		*value = adc.adctsc;
		break;
	case ADCDLY:
		*value = adc.adcdly;
		break;
	case ADCDAT0:
		*value = adc.dat0 & 0x3FF;
		if (adc.adccon & ADCCON_READ_START)
			start();
		break;
	case ADCDAT1:
		*value = adc.dat1 & 0x3FF;
		break;
	default:
		return false;
	}
	return true;
}

static bool adc_write(void *ctx, uint32_t off, unsigned int width, uint32_t value)
{
	(void)ctx;
	if (width != 4)
		return false;
	settle();
	switch (off) {
	case ADCCON:
		adc.adccon = value & 0x7FFF;
		if (value & ADCCON_ENABLE_START) {
			start();
			adc.adccon &= ~ADCCON_ENABLE_START; /* cleared once started */
		}
		break;
	case ADCTSC:
		adc.adctsc = value & 0x1FF;
		break;
	case ADCDLY:
		adc.adcdly = value & 0xFFFF;
		break;
	default:
		return false; /* the data registers are read-only */
	}
	return true;
}

static const struct sim_bus_ops adc_ops = { adc_read, adc_write };

void s3c2410_adc_init(void)
{
	memset(&adc, 0, sizeof(adc));
	adc.adccon = 0x3FC4;
	adc.adctsc = 0x58;
	adc.adcdly = 0x00FF;
	sim_bus_add("s3c2410-adc", S3C2410_PA_ADC, ADC_SIZE, &adc_ops, NULL);
}

void s3c2410_adc_set_input(unsigned int channel, uint16_t code)
{
	if (channel > 7)
		sim_fail("s3c2410: no ADC input %u", channel);
	adc.input[channel] = code & 0x3FF;
}

void s3c2410_adc_set_data(uint16_t code)
{
	adc.converting = false;
	adc.dat0 = code & 0x3FF;
}

uint64_t s3c2410_adc_conversions(void)
{
	return adc.conversions;
}

uint32_t s3c2410_adc_peek(uint32_t off)
{
	settle();
	switch (off) {
	case ADCCON:
		return adc.adccon | (adc.ecflg ? ADCCON_ECFLG : 0);
	case ADCTSC:
		return adc.adctsc;
	case ADCDLY:
		return adc.adcdly;
	case ADCDAT0:
		return adc.dat0 & 0x3FF;
	case ADCDAT1:
		return adc.dat1 & 0x3FF;
	default:
		sim_fail("s3c2410: no ADC register at +%#x", off);
	}
}

void s3c2410_adc_poke(uint32_t off, uint32_t value)
{
	switch (off) {
	case ADCCON:
		adc.adccon = value & 0x7FFF;
		break;
	case ADCTSC:
		adc.adctsc = value;
		break;
	case ADCDLY:
		adc.adcdly = value;
		break;
	case ADCDAT0:
		adc.dat0 = value;
		break;
	case ADCDAT1:
		adc.dat1 = value;
		break;
	default:
		sim_fail("s3c2410: no ADC register at +%#x", off);
	}
}
