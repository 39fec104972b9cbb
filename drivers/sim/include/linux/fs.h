/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Stand-in: character devices and the file structures that tests drive
 * through the registered file operations (sim_open and friends), and the
 * asynchronous-notification helpers (kill_fasync records the signal).
 */
#ifndef SIM_LINUX_FS_H
#define SIM_LINUX_FS_H

#include <linux/types.h>
#include <linux/kernel.h>
#include <linux/module.h>
#include <linux/wait.h>
#include <linux/signal.h>

/* Supplies the device numbers, open flags and structures through which a character driver is
   called. A driver registers a file_operations table under a major number; an open file then
   points at its table and its inode, and the driver can read the minor from the inode and keep its
   own state in private_data. For asynchronous notification, the driver keeps a list of
   fasync_struct entries through fasync_helper and signals it with kill_fasync. */
#define MINORBITS 20
#define MINORMASK ((1U << MINORBITS) - 1)
#define MAJOR(dev) ((unsigned int)((dev) >> MINORBITS))
#define MINOR(dev) ((unsigned int)((dev) & MINORMASK))
/* The minor takes the low 20 bits: MKDEV(10, 3) is 0xa00003. The minor is not masked, so it must
   stay within MINORMASK or it changes the major. */
#define MKDEV(ma, mi) (((ma) << MINORBITS) | (mi))

/* The access mode is a number, not a set of flags. O_RDONLY is 0 and cannot be tested as a bit, so
   mask with O_ACCMODE and compare. */
#define O_ACCMODE 00000003
#define O_RDONLY 00000000
#define O_WRONLY 00000001
#define O_RDWR 00000002
#define O_NONBLOCK 00004000
#define FASYNC 00020000

typedef unsigned int fmode_t;
/* Unlike the O_ access modes these are independent bits, and a file open for both has both set. */
#define FMODE_READ ((fmode_t)0x1)
#define FMODE_WRITE ((fmode_t)0x2)

#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2

struct inode {
	dev_t i_rdev;
	umode_t i_mode;
	void *i_private;
};

struct poll_table_struct;
struct vm_area_struct;

struct file {
	const struct file_operations *f_op;
	struct inode *f_inode;
	unsigned int f_flags;
	fmode_t f_mode;
	loff_t f_pos;
	void *private_data;
	/* harness bookkeeping */
	int sim_fd;
};

/* A driver fills in the operations it supports; those left out of a static initializer are NULL. */
struct file_operations {
	struct module *owner;
	loff_t (*llseek)(struct file *, loff_t, int);
	/* Returns the bytes moved or a negative error number. The position is advanced through the
	   last argument, not through f_pos. */
	ssize_t (*read)(struct file *, char __user *, size_t, loff_t *);
	ssize_t (*write)(struct file *, const char __user *, size_t, loff_t *);
	__poll_t (*poll)(struct file *, struct poll_table_struct *);
	long (*unlocked_ioctl)(struct file *, unsigned int, unsigned long);
	long (*compat_ioctl)(struct file *, unsigned int, unsigned long);
	int (*mmap)(struct file *, struct vm_area_struct *);
	int (*open)(struct inode *, struct file *);
	int (*flush)(struct file *, void *id);
	int (*release)(struct inode *, struct file *);
	int (*fasync)(int, struct file *, int);
};

static inline unsigned int iminor(const struct inode *inode)
{
	return MINOR(inode->i_rdev);
}

static inline unsigned int imajor(const struct inode *inode)
{
	return MAJOR(inode->i_rdev);
}

static inline struct inode *file_inode(const struct file *f)
{
	return f->f_inode;
}

int register_chrdev(unsigned int major, const char *name, const struct file_operations *fops);
void unregister_chrdev(unsigned int major, const char *name);

loff_t no_llseek(struct file *file, loff_t offset, int whence);
loff_t noop_llseek(struct file *file, loff_t offset, int whence);
int nonseekable_open(struct inode *inode, struct file *filp);

struct fasync_struct {
	u32 magic;
	int fa_fd;
	struct fasync_struct *fa_next;
	struct file *fa_file;
};

/* A zero on takes filp off the list at *fapp, and a nonzero one puts it on. */
int fasync_helper(int fd, struct file *filp, int on, struct fasync_struct **fapp);
void kill_fasync(struct fasync_struct **fp, int sig, int band);

#endif
