/* SPDX-License-Identifier: GPL-2.0 */
#ifndef SIM_LINUX_MINMAX_H
#define SIM_LINUX_MINMAX_H

/* Selects and bounds values, copying arguments into temporaries so that side effects happen once. */
#define min(x, y) ({ __typeof__(x) _mx = (x); __typeof__(y) _my = (y); _mx < _my ? _mx : _my; })
#define max(x, y) ({ __typeof__(x) _mx = (x); __typeof__(y) _my = (y); _mx > _my ? _mx : _my; })
/* Converts both sides before comparing: min_t(unsigned int, -1, 5) is 5, because -1 becomes the
   largest unsigned value. */
#define min_t(type, x, y) ({ type _mx = (x); type _my = (y); _mx < _my ? _mx : _my; })
#define max_t(type, x, y) ({ type _mx = (x); type _my = (y); _mx > _my ? _mx : _my; })
#define clamp(val, lo, hi) min(max(val, lo), hi)
#define clamp_t(type, val, lo, hi) min_t(type, max_t(type, val, lo), hi)

#endif
