/* SPDX-License-Identifier: GPL-2.0 */
/* Stand-in: the string routines the kernel shares with C (same signatures). */
#ifndef SIM_LINUX_STRING_H
#define SIM_LINUX_STRING_H

#include <linux/types.h>

/* Declares memory and string routines for driver code; the definitions come from the link, and
   strscpy is not part of standard C. Use memmove when ranges may overlap, and note that strncpy
   adds no terminator when the source fills the count. */
void *memcpy(void *dest, const void *src, size_t n);
void *memmove(void *dest, const void *src, size_t n);
void *memset(void *s, int c, size_t n);
int memcmp(const void *a, const void *b, size_t n);
size_t strlen(const char *s);
size_t strnlen(const char *s, size_t n);
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
char *strcpy(char *dest, const char *src);
char *strncpy(char *dest, const char *src, size_t n);
char *strchr(const char *s, int c);
char *strstr(const char *h, const char *n);
size_t strscpy(char *dest, const char *src, size_t count);

#endif
