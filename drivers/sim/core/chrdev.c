// SPDX-License-Identifier: GPL-2.0
/*
 * Character devices from the outside: the major-number table, open files
 * driven through the registered file operations the way the system calls
 * drive them, the asynchronous-notification list and the signals it sends,
 * and poll.
 */
#include <linux/fs.h>
#include <linux/poll.h>
#include <linux/uaccess.h>
#include "internal.h"

// Keeps a table of registered majors and lets a test open, read, write, seek, poll and close a
// device through the driver's file_operations, much as user space would. sim_open finds the major
// and builds a struct sim_file; the I/O calls take that file, run the driver's method and then
// fail the test if it came back with a lock, bottom half or interrupt state unrestored.
// kill_fasync interrupts nobody: it appends to a log that tests read, while the pending-signal
// flags are set separately. sim_chrdev_reset empties all of this state.
#define MAX_CHRDEVS 16
#define FASYNC_MAGIC 0x4601
#define FIGETBSZ_CMD 2u
#define FIONBIO_CMD 0x5421u
#define FIONCLEX_CMD 0x5450u
#define FIOCLEX_CMD 0x5451u
#define FIOASYNC_CMD 0x5452u
#define FIOQSIZE_CMD 0x545Eu /* ARM's value */
#define SIM_BLOCK_SIZE 4096

struct chrdev_entry {
	unsigned int major;
	const char *name;
	const struct file_operations *fops;
};

// File and inode share one allocation: f_inode points into the same block, so freeing the sim_file
// ends both.
struct sim_file {
	struct file file;
	struct inode inode;
};

// Only the first n_chrdevs entries are live, and their order means nothing, because
// unregister_chrdev moves the last entry into the gap.
static struct chrdev_entry chrdevs[MAX_CHRDEVS];
static int n_chrdevs;
static struct {
	unsigned int major;
	int err;
} chrdev_fails[MAX_CHRDEVS];
static int n_chrdev_fails;
static struct sim_ptrs files;
static int next_fd;
static struct sim_ptrs fasync_entries;
static struct sim_signal *signals;
static size_t n_signals, cap_signals;
static bool signal_pending_flag;
static bool fatal_signal_flag;
static int module_refs;

void sim_chrdev_reset(void)
{
	size_t i;

	n_chrdevs = 0;
	n_chrdev_fails = 0;
	// The objects are freed one by one because sim_ptrs_clear releases only the pointer array.
	// Files left open are dropped without calling the driver's fasync or release.
	for (i = 0; i < files.n; i++)
		sim_host_free(files.v[i]);
	sim_ptrs_clear(&files);
	next_fd = 3;
	for (i = 0; i < fasync_entries.n; i++)
		sim_host_free(fasync_entries.v[i]);
	sim_ptrs_clear(&fasync_entries);
	sim_signals_clear();
	signal_pending_flag = false;
	fatal_signal_flag = false;
	module_refs = 0;
}

/* ---- the major-number table ---- */

void sim_chrdev_fail(unsigned int major, int err)
{
	int i;

	for (i = 0; i < n_chrdev_fails; i++) {
		if (chrdev_fails[i].major == major) {
			// An err of 0 disarms the entry, since register_chrdev skips entries whose err is 0.
			chrdev_fails[i].err = err;
			return;
		}
	}
	if (n_chrdev_fails < MAX_CHRDEVS) {
		chrdev_fails[n_chrdev_fails].major = major;
		chrdev_fails[n_chrdev_fails++].err = err;
	}
}

static struct chrdev_entry *find_chrdev(unsigned int major)
{
	int i;

	for (i = 0; i < n_chrdevs; i++)
		if (chrdevs[i].major == major)
			return &chrdevs[i];
	return NULL;
}

int register_chrdev(unsigned int major, const char *name, const struct file_operations *fops)
{
	bool dynamic = major == 0;
	int i;

	sim_might_sleep("register_chrdev");
	// Checked before a dynamic major is picked, so a failure armed for major 0 hits dynamic
	// requests, whatever number they would have received.
	for (i = 0; i < n_chrdev_fails; i++)
		if (chrdev_fails[i].major == major && chrdev_fails[i].err)
			return chrdev_fails[i].err;
	if (dynamic) {
		// Dynamic majors are handed out from the top: with 254 and 253 taken, the request gets
		// 252.
		for (major = 254; major > 0 && find_chrdev(major); major--)
			;
		if (!major)
			return -EBUSY;
	} else if (major >= 512) {
		return -EINVAL;
	} else if (find_chrdev(major)) {
		return -EBUSY;
	}
	if (n_chrdevs == MAX_CHRDEVS)
		return -EBUSY;
	// Name and fops are kept as pointers, so both must stay valid until unregister_chrdev, which
	// compares the name; sim_open copies the fops pointer into each file.
	chrdevs[n_chrdevs++] = (struct chrdev_entry){ major, name, fops };
	/* As the kernel's: the major for a dynamic request, else 0. */
	return dynamic ? (int)major : 0;
}

void unregister_chrdev(unsigned int major, const char *name)
{
	struct chrdev_entry *c = find_chrdev(major);

	if (!c)
		sim_fail("unregister_chrdev(%u, \"%s\"): not registered", major, name);
	if (strcmp(c->name, name) != 0)
		sim_fail("unregister_chrdev(%u, \"%s\"): registered as \"%s\"", major, name,
			 c->name);
	*c = chrdevs[--n_chrdevs];
}

bool sim_chrdev_registered(unsigned int major, const char **name)
{
	struct chrdev_entry *c = find_chrdev(major);

	if (c && name)
		*name = c->name;
	return c != NULL;
}

size_t sim_chrdevs_registered(void)
{
	return (size_t)n_chrdevs;
}

bool sim_chrdevs_in_object(void *handle)
{
	int i;

	// Ownership is judged by address: a major belongs to the loaded object if its file_operations
	// table lies inside it.
	for (i = 0; i < n_chrdevs; i++)
		if (sim_host_ptr_in_object(handle, chrdevs[i].fops))
			return true;
	return false;
}

bool try_module_get(struct module *m)
{
	(void)m;
	// The module argument is ignored and one counter serves all callers, so a NULL owner is fine
	// here. Atomic because files may be opened from several host threads.
	__atomic_add_fetch(&module_refs, 1, __ATOMIC_SEQ_CST);
	return true;
}

void module_put(struct module *m)
{
	(void)m;
	__atomic_sub_fetch(&module_refs, 1, __ATOMIC_SEQ_CST);
}

loff_t no_llseek(struct file *file, loff_t offset, int whence)
{
	(void)file;
	(void)offset;
	(void)whence;
	return -ESPIPE;
}

loff_t noop_llseek(struct file *file, loff_t offset, int whence)
{
	(void)offset;
	(void)whence;
	return file->f_pos;
}

int nonseekable_open(struct inode *inode, struct file *filp)
{
	(void)inode;
	(void)filp;
	return 0;
}

/* ---- files ---- */

static void check_file(const struct sim_file *f, const char *what)
{
	if (!f || !f->file.f_op)
		sim_fail("%s of a file that is not open", what);
	sim_check_process_context(what);
}

struct sim_file *sim_open(unsigned int major, unsigned int minor, int flags, int *err)
{
	struct chrdev_entry *c = find_chrdev(major);
	struct sim_file *f;
	int ret = 0;

	sim_check_process_context("open");
	if (!c) {
		if (err)
			*err = -ENXIO;
		return NULL;
	}
	f = sim_host_calloc(1, sizeof(*f));
	f->inode.i_rdev = MKDEV(major, minor);
	f->inode.i_mode = 0020000 | 0666; /* S_IFCHR */
	f->file.f_inode = &f->inode;
	f->file.f_op = c->fops;
	f->file.f_flags = (unsigned int)flags;
	// O_RDONLY yields FMODE_READ, O_WRONLY yields FMODE_WRITE, and O_RDWR yields both because it
	// differs from the other two.
	f->file.f_mode = ((flags & O_ACCMODE) != O_WRONLY ? FMODE_READ : 0) |
			 ((flags & O_ACCMODE) != O_RDONLY ? FMODE_WRITE : 0);
	sim_host_lock();
	// Descriptors count up from 3 after a reset and are not reused on close. An open that the
	// driver refuses still uses one up.
	f->file.sim_fd = next_fd++;
	sim_host_unlock();
	try_module_get(c->fops->owner);
	if (c->fops->open)
		ret = c->fops->open(&f->inode, &f->file);
	sim_check_process_context("open");
	// A refused open drops the module reference and frees the file without calling release, so the
	// driver's open must undo its own work before it returns an error.
	if (ret) {
		module_put(c->fops->owner);
		sim_host_free(f);
		if (err)
			*err = ret;
		return NULL;
	}
	sim_host_lock();
	sim_ptrs_push(&files, f);
	sim_host_unlock();
	if (err)
		*err = 0;
	return f;
}

int sim_close(struct sim_file *f)
{
	const struct file_operations *fops;
	int ret = 0;

	check_file(f, "close");
	fops = f->file.f_op;
	// A file still marked FASYNC is taken off the driver's list before release runs. Otherwise the
	// list would keep an entry whose fa_file points at the memory freed below.
	if ((f->file.f_flags & FASYNC) && fops->fasync)
		fops->fasync(-1, &f->file, 0);
	if (fops->release)
		ret = fops->release(&f->inode, &f->file);
	sim_check_process_context("release");
	module_put(fops->owner);
	sim_host_lock();
	sim_ptrs_remove(&files, f);
	sim_host_unlock();
	sim_host_free(f);
	return ret;
}

int sim_file_fd(const struct sim_file *f)
{
	return f->file.sim_fd;
}

size_t sim_files_open(void)
{
	return files.n;
}

long sim_read(struct sim_file *f, void *buf, size_t count)
{
	long ret;

	check_file(f, "read");
	if (!(f->file.f_mode & FMODE_READ))
		return -EBADF;
	if (!f->file.f_op->read)
		return -EINVAL;
	// The driver gets the address of f_pos itself, so the position moves only if the method
	// advances it, and reads and writes share it.
	ret = f->file.f_op->read(&f->file, (char __user *)buf, count, &f->file.f_pos);
	sim_check_process_context("read");
	return ret;
}

long sim_write(struct sim_file *f, const void *buf, size_t count)
{
	long ret;

	check_file(f, "write");
	if (!(f->file.f_mode & FMODE_WRITE))
		return -EBADF;
	if (!f->file.f_op->write)
		return -EINVAL;
	ret = f->file.f_op->write(&f->file, (const char __user *)buf, count, &f->file.f_pos);
	sim_check_process_context("write");
	return ret;
}

long long sim_llseek(struct sim_file *f, long long offset, int whence)
{
	long long ret;

	check_file(f, "llseek");
	if (!f->file.f_op->llseek)
		return -ESPIPE;
	ret = f->file.f_op->llseek(&f->file, offset, whence);
	sim_check_process_context("llseek");
	return ret;
}

int sim_set_fasync(struct sim_file *f, bool on)
{
	int ret = 0;

	check_file(f, "fcntl(F_SETFL)");
	// The driver is called only when the state changes: switching on a file that already has
	// FASYNC set just returns 0. If the method fails, the flag keeps its old value.
	if (((f->file.f_flags & FASYNC) != 0) != on && f->file.f_op->fasync) {
		ret = f->file.f_op->fasync(f->file.sim_fd, &f->file, on);
		sim_check_process_context("fasync");
		if (ret < 0)
			return ret;
		// fasync_helper returns 1 when it adds or removes an entry; a positive result is success
		// and is reported as 0.
		ret = 0;
	}
	if (on)
		f->file.f_flags |= FASYNC;
	else
		f->file.f_flags &= ~FASYNC;
	return ret;
}

long sim_fop_ioctl(struct sim_file *f, unsigned int cmd, unsigned long arg)
{
	long ret;

	check_file(f, "ioctl");
	if (!f->file.f_op->unlocked_ioctl)
		return -ENOTTY;
	ret = f->file.f_op->unlocked_ioctl(&f->file, cmd, arg);
	sim_check_process_context("ioctl");
	// ENOIOCTLCMD is internal to the kernel, so the caller sees ENOTTY for a command the driver
	// does not know.
	if (ret == -ENOIOCTLCMD)
		ret = -ENOTTY;
	return ret;
}

long sim_ioctl(struct sim_file *f, unsigned int cmd, unsigned long arg)
{
	int on;

	check_file(f, "ioctl");
	/* What 6.1's do_vfs_ioctl answers for every file before the driver. */
	switch (cmd) {
	// Accepted without recording anything, as this file keeps no close-on-exec state; the driver
	// does not see the command. sim_fop_ioctl is the way to hand such a number to the driver
	// directly.
	case FIOCLEX_CMD:
	case FIONCLEX_CMD:
		return 0;
	case FIONBIO_CMD:
		if (get_user(on, (int __user *)arg))
			return -EFAULT;
		if (on)
			f->file.f_flags |= O_NONBLOCK;
		else
			f->file.f_flags &= ~O_NONBLOCK;
		return 0;
	case FIOASYNC_CMD:
		if (get_user(on, (int __user *)arg))
			return -EFAULT;
		return sim_set_fasync(f, on != 0);
	case FIOQSIZE_CMD:
		return -ENOTTY;
	case FIGETBSZ_CMD:
		return put_user(SIM_BLOCK_SIZE, (int __user *)arg);
	default:
		return sim_fop_ioctl(f, cmd, arg);
	}
}

/* ---- poll ---- */

void poll_wait(struct file *filp, wait_queue_head_t *wq, poll_table *p)
{
	(void)filp;
	sim_wait_check(wq, "poll_wait");
	if (!p)
		return;
	if (p->sim_count == SIM_POLL_MAX_QUEUES)
		sim_fail("poll_wait: more than %d queues", SIM_POLL_MAX_QUEUES);
	// Nothing sleeps here. The queue is only noted, so that sim_poll_wait can watch its wakeup
	// counter after the driver's poll method has returned.
	p->sim_queues[p->sim_count++] = wq;
}

static unsigned int poll_once(struct sim_file *f, poll_table *pt)
{
	unsigned int mask;

	// A file without a poll method counts as ready for reading and writing at once.
	if (!f->file.f_op->poll)
		return POLLIN | POLLOUT | POLLRDNORM | POLLWRNORM;
	mask = f->file.f_op->poll(&f->file, pt);
	sim_check_process_context("poll");
	return mask;
}

unsigned int sim_poll(struct sim_file *f)
{
	poll_table pt = { 0 };

	check_file(f, "poll");
	return poll_once(f, &pt);
}

struct poll_wait_state {
	poll_table *pt;
	unsigned long seen[SIM_POLL_MAX_QUEUES];
};

static bool poll_woken(void *arg)
{
	struct poll_wait_state *s = arg;
	int i;

	// Any change of a counter counts as a wakeup: with 7 noted and one wakeup since, the queue
	// stands at 8 and the sleep ends.
	for (i = 0; i < s->pt->sim_count; i++)
		if (s->pt->sim_queues[i]->sim_wakeups != s->seen[i])
			return true;
	return false;
}

unsigned int sim_poll_wait(struct sim_file *f, unsigned int events, int timeout_ms)
{
	uint64_t deadline = 0;

	check_file(f, "poll");
	// Errors and hangups are reported even if the caller did not ask for them, as poll does.
	events |= POLLERR | POLLHUP | POLLNVAL;
	// A deadline of 0 means none to sim_sleep_until, which is what a negative timeout wants. A
	// timeout of 0 therefore adds one nanosecond, so the deadline cannot be 0; 5 ms adds 5000000.
	if (timeout_ms >= 0)
		deadline = sim_clock_ns() + (uint64_t)timeout_ms * 1000000 + (timeout_ms == 0);
	for (;;) {
		// The table is rebuilt on each pass because the driver's poll method registers its queues
		// again; reusing it would pile up duplicates until poll_wait fails the test.
		poll_table pt = { 0 };
		struct poll_wait_state s = { &pt, { 0 } };
		unsigned int mask = poll_once(f, &pt);
		int i;

		if (mask & events)
			return mask & events;
		for (i = 0; i < pt.sim_count; i++)
			s.seen[i] = pt.sim_queues[i]->sim_wakeups;
		// A wakeup only leads to another look at the mask. The loop ends when a wanted event is
		// set, the deadline passes or a signal is pending; the last two both return 0.
		if (!sim_sleep_until(poll_woken, &s, true, deadline, "poll"))
			return 0;
		if (sim_signal_pending())
			return 0;
	}
}

/* ---- asynchronous notification ---- */

int fasync_helper(int fd, struct file *filp, int on, struct fasync_struct **fapp)
{
	struct fasync_struct *fa, **fp;

	// fp always addresses the link that leads to fa, so an entry can be unlinked the same way at
	// the head or in the middle.
	for (fp = fapp; (fa = *fp) != NULL; fp = &fa->fa_next) {
		if (fa->magic != FASYNC_MAGIC)
			sim_fail("fasync_helper: bad magic in the fasync list");
		if (fa->fa_file != filp)
			continue;
		if (!on) {
			*fp = fa->fa_next;
			sim_host_lock();
			sim_ptrs_remove(&fasync_entries, fa);
			sim_host_unlock();
			sim_host_free(fa);
			return 1;
		}
		// The file is already on the list, so only its descriptor is refreshed and 0 tells the
		// caller that nothing was added.
		fa->fa_fd = fd;
		return 0;
	}
	if (!on)
		return 0;
	fa = sim_host_calloc(1, sizeof(*fa));
	fa->magic = FASYNC_MAGIC;
	fa->fa_fd = fd;
	fa->fa_file = filp;
	fa->fa_next = *fapp;
	*fapp = fa;
	sim_host_lock();
	// The second registry lets sim_fasync_entries and the leftovers report count entries without
	// knowing the drivers' own list heads.
	sim_ptrs_push(&fasync_entries, fa);
	sim_host_unlock();
	return 1;
}

void kill_fasync(struct fasync_struct **fp, int sig, int band)
{
	struct fasync_struct *fa;

	for (fa = *fp; fa; fa = fa->fa_next) {
		if (fa->magic != FASYNC_MAGIC)
			sim_fail("kill_fasync: bad magic number in fasync_struct");
		sim_host_lock();
		// The log grows from 64 to 128 records and so on. Growing may move it, so a pointer from
		// sim_signal_at is good only until the next kill_fasync or sim_signals_clear.
		if (n_signals == cap_signals) {
			cap_signals = cap_signals ? 2 * cap_signals : 64;
			signals = sim_host_realloc(signals, cap_signals * sizeof(*signals));
		}
		signals[n_signals++] = (struct sim_signal){ sig, band, fa->fa_fd, sim_clock_ns() };
		sim_host_unlock();
	}
}

size_t sim_fasync_entries(void)
{
	return fasync_entries.n;
}

size_t sim_signals(void)
{
	return n_signals;
}

size_t sim_signals_of(int sig)
{
	size_t i, n = 0;

	for (i = 0; i < n_signals; i++)
		n += signals[i].sig == sig;
	return n;
}

const struct sim_signal *sim_signal_at(size_t i)
{
	return i < n_signals ? &signals[i] : NULL;
}

void sim_signals_clear(void)
{
	sim_host_free(signals);
	signals = NULL;
	n_signals = 0;
	cap_signals = 0;
}

void sim_set_signal_pending(bool pending)
{
	signal_pending_flag = pending;
}

void sim_set_fatal_signal_pending(bool pending)
{
	fatal_signal_flag = pending;
}

bool sim_signal_pending(void)
{
	// A fatal signal also counts as an ordinary pending one, so interruptible sleeps end for
	// either flag.
	return signal_pending_flag || fatal_signal_flag;
}

bool sim_fatal_signal_pending(void)
{
	return fatal_signal_flag;
}

void sim_chrdev_leftovers(char *buf, size_t size)
{
	int i;

	for (i = 0; i < n_chrdevs; i++)
		sim_appendf(buf, size, "character device %u (\"%s\") registered\n",
			    chrdevs[i].major, chrdevs[i].name);
	if (files.n)
		sim_appendf(buf, size, "%zu file(s) still open\n", files.n);
	if (fasync_entries.n)
		sim_appendf(buf, size, "%zu fasync entr%s left on a queue\n", fasync_entries.n,
			    fasync_entries.n == 1 ? "y" : "ies");
}
