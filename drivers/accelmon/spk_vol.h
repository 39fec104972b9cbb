/* SPDX-License-Identifier: GPL-2.0 */
/*
 * The volume control's state in the G-sensor driver.
 */
#ifndef SPK_VOL_H
#define SPK_VOL_H

/*
 * lavel: the level last read (the name the recorder's code has always used).
 * reserved: the level last put in the sample record; 100 after module load,
 * which no reading gives, so that the first sample reports the level.
 */
typedef struct {
	int lavel;
	int reserved;
} volume_t;

#endif /* SPK_VOL_H */
