// SPDX-License-Identifier: GPL-2.0
/*
 * The kernel log: printk records every line with its level, the text exactly
 * as formatted. SIM_KLOG=1 in the environment also prints it to stderr.
 */
#include "internal.h"

// Stores log lines in a growing array that the query functions read by index, oldest first. printk
// formats the text, strips the level prefixes, then either extends the last line or appends a new
// one. The returned texts belong to the array, so they last only until a reset, or until a
// continuation reallocates that line.
struct log_line {
	int level;
	bool irqs_off;
	char *text;
};

static struct log_line *lines;
static size_t n_lines, cap_lines;

void sim_log_reset(void)
{
	size_t i;

	for (i = 0; i < n_lines; i++)
		sim_host_free(lines[i].text);
	sim_host_free(lines);
	lines = NULL;
	n_lines = 0;
	cap_lines = 0;
}

void sim_log_clear(void)
{
	sim_log_reset();
}

int printk(const char *fmt, ...)
{
	va_list ap;
	int level = -1, len;
	const char *text;
	char *buf;
	bool cont = false;

	// The arguments are walked twice, first to measure and then to format, and each pass needs its
	// own va_start.
	va_start(ap, fmt);
	len = vsnprintf(NULL, 0, fmt, ap);
	va_end(ap);
	buf = sim_host_malloc((size_t)len + 1);
	va_start(ap, fmt);
	vsnprintf(buf, (size_t)len + 1, fmt, ap);
	va_end(ap);

	text = buf;
	// A prefix is the byte 1 and one character, and several may follow each other. Testing text[1]
	// keeps a lone byte 1 at the end from being skipped past the terminator.
	while (text[0] == '\001' && text[1]) {
		if (text[1] >= '0' && text[1] <= '7')
			level = text[1] - '0';
		else if (text[1] == 'c')
			cont = true;
		text += 2;
	}
	if (sim_host_getenv("SIM_KLOG"))
		sim_host_report("[klog %d] %s", level, text);

	sim_host_lock();
	// A continuation joins the last line only while that has no newline, and keeps its level and
	// interrupt state. The test for empty text guards the strlen - 1 index.
	if (cont && n_lines && lines[n_lines - 1].text[0] &&
	    lines[n_lines - 1].text[strlen(lines[n_lines - 1].text) - 1] != '\n') {
		struct log_line *l = &lines[n_lines - 1];
		size_t old = strlen(l->text);

		l->text = sim_host_realloc(l->text, old + strlen(text) + 1);
		strcpy(l->text + old, text);
	} else {
		if (n_lines == cap_lines) {
			cap_lines = cap_lines ? 2 * cap_lines : 64;
			lines = sim_host_realloc(lines, cap_lines * sizeof(*lines));
		}
		lines[n_lines].level = level;
		lines[n_lines].irqs_off = sim_irqs_disabled();
		lines[n_lines].text = sim_host_strdup(text);
		n_lines++;
	}
	sim_host_unlock();
	sim_host_free(buf);
	return len;
}

size_t sim_log_count(void)
{
	return n_lines;
}

const char *sim_log_text(size_t i)
{
	return i < n_lines ? lines[i].text : NULL;
}

int sim_log_level(size_t i)
{
	return i < n_lines ? lines[i].level : -1;
}

bool sim_log_irqs_off(size_t i)
{
	return i < n_lines && lines[i].irqs_off;
}

// Matches a whole line, newline included, not a part of it.
bool sim_log_contains(const char *text)
{
	size_t i;

	for (i = 0; i < n_lines; i++)
		if (strcmp(lines[i].text, text) == 0)
			return true;
	return false;
}
