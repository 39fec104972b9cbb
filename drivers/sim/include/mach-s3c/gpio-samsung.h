/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: gpiolib numbers of the S3C2410 ports (32 numbers per port, port A from 0). */
#ifndef SIM_MACH_S3C_GPIO_SAMSUNG_H
#define SIM_MACH_S3C_GPIO_SAMSUNG_H

#define S3C2410_GPIO_BANK_SIZE 32
#define S3C2410_GPA(nr) (0 * S3C2410_GPIO_BANK_SIZE + (nr))
#define S3C2410_GPB(nr) (1 * S3C2410_GPIO_BANK_SIZE + (nr))
#define S3C2410_GPC(nr) (2 * S3C2410_GPIO_BANK_SIZE + (nr))
#define S3C2410_GPD(nr) (3 * S3C2410_GPIO_BANK_SIZE + (nr))
#define S3C2410_GPE(nr) (4 * S3C2410_GPIO_BANK_SIZE + (nr))
#define S3C2410_GPF(nr) (5 * S3C2410_GPIO_BANK_SIZE + (nr))
#define S3C2410_GPG(nr) (6 * S3C2410_GPIO_BANK_SIZE + (nr))
#define S3C2410_GPH(nr) (7 * S3C2410_GPIO_BANK_SIZE + (nr))

#endif
