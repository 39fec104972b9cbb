// SPDX-License-Identifier: GPL-2.0
/*
 * Simulated time: a nanosecond clock with jiffies at HZ 100, the models'
 * scheduled events, kernel timers, busy-wait delays, sleeps and wait queues.
 *
 * Time moves only when something waits: a delay, a sleep, a wait queue, or
 * the test. On the way every model event runs at its time; due timers run
 * when the waiting context could be interrupted by a softirq (process
 * context, bottom halves on, no spinlock with interrupts off), never nested
 * in a timer; interrupts are delivered whenever interrupts are on.
 */
#include "internal.h"

// Holds one clock, now_ns, and derives jiffies from it. Delays, sleeps, bus accesses and test
// calls work out a target time and go through advance_to, which steps from one model event or
// timer to the next and runs what is due. Events sit in a sorted array and timers in an unsorted
// list that is searched. Wait queues hold only a wake-up counter; sim_sleep_until moves time until
// that counter changes, a signal is pending or the deadline is reached. sim_time_reset drops the
// hooks too, so they must be set after it.
#define TIMER_MAGIC 0x54494d31u
#define NO_TIME UINT64_MAX

volatile unsigned long jiffies;

static uint64_t now_ns;
static unsigned long timer_seq;
// A timer is in this list exactly while its sim_pending is set; both must change together.
static struct sim_ptrs timers; /* pending struct timer_list * */
static struct timer_list *running_timer;

struct event {
	uint64_t when;
	unsigned long seq;
	sim_event_fn fn;
	void *ctx;
};
// Sorted by time, so the next event is always entry 0.
static struct event *events;
static size_t n_events, cap_events;
static unsigned long event_seq;

#define DELAY_SLOTS 64
// A small hash table keyed by delay length; calls == 0 marks a free slot.
static struct {
	uint64_t ns;
	uint64_t calls;
} delay_counts[DELAY_SLOTS];
static uint64_t delay_total;

static sim_sleep_hook sleep_hook;
static sim_access_hook access_hook;
static void *access_hook_ctx;

/* What one register access costs: the bus cycle of an uncached access on
 * the board's static memory and peripheral buses. */
#define DEFAULT_ACCESS_NS 150
static uint64_t access_ns = DEFAULT_ACCESS_NS;
static int advancing; /* inside advance_to: an access there only costs time */

/* Scheduling points, and the busy-wait time between two of them. */
static uint64_t sched_points;
static uint64_t busy_stretch_ns, longest_busy_ns;

static void update_jiffies(void)
{
	// With 10 ms per jiffy, 25 ms gives INITIAL_JIFFIES + 2. Every change of now_ns must be
	// followed by this call, or timers are judged by an old tick.
	jiffies = INITIAL_JIFFIES + (unsigned long)(now_ns / SIM_NS_PER_JIFFY);
}

/* The simulated time at which jiffies becomes j (now, if it already has). */
static uint64_t jiffy_start_ns(unsigned long j)
{
	// The signed difference keeps the order right when jiffies wraps around.
	long ahead = (long)(j - jiffies);

	if (ahead <= 0)
		return now_ns;
	// Counts from the start of the current tick: at 25 ms, three jiffies ahead is (2 + 3) * 10 =
	// 50 ms, not 55.
	return (now_ns / SIM_NS_PER_JIFFY + (uint64_t)ahead) * SIM_NS_PER_JIFFY;
}

void sim_time_reset(void)
{
	now_ns = 0;
	update_jiffies();
	sim_ptrs_clear(&timers);
	running_timer = NULL;
	timer_seq = 0;
	sim_host_free(events);
	events = NULL;
	n_events = 0;
	cap_events = 0;
	event_seq = 0;
	memset(delay_counts, 0, sizeof(delay_counts));
	delay_total = 0;
	sleep_hook = NULL;
	access_hook = NULL;
	access_hook_ctx = NULL;
	access_ns = DEFAULT_ACCESS_NS;
	advancing = 0;
	sched_points = 0;
	busy_stretch_ns = 0;
	longest_busy_ns = 0;
}

uint64_t sim_now_ns(void)
{
	return now_ns;
}

uint64_t sim_clock_ns(void)
{
	return now_ns;
}

unsigned long sim_jiffies(void)
{
	return jiffies;
}

/* ---- model events ---- */

void sim_schedule(uint64_t when_ns, sim_event_fn fn, void *ctx)
{
	size_t i;

	// A time already past becomes now, so the array never holds an event behind the clock when it
	// is added.
	if (when_ns < now_ns)
		when_ns = now_ns;
	if (n_events == cap_events) {
		cap_events = cap_events ? 2 * cap_events : 16;
		events = sim_host_realloc(events, cap_events * sizeof(*events));
	}
	/* keep sorted by time, then by scheduling order */
	i = n_events;
	// The strict comparison puts a new event behind those of the same time: with 100, 200, 200
	// queued, a new 200 goes last and a 150 moves both 200s up.
	while (i > 0 && events[i - 1].when > when_ns) {
		events[i] = events[i - 1];
		i--;
	}
	events[i].when = when_ns;
	events[i].seq = ++event_seq;
	events[i].fn = fn;
	events[i].ctx = ctx;
	n_events++;
}

// Removes every event with this function and context, and keeps the order of the rest; no match is
// not an error.
void sim_cancel(sim_event_fn fn, void *ctx)
{
	size_t i = 0, j = 0;

	for (i = 0; i < n_events; i++)
		if (!(events[i].fn == fn && events[i].ctx == ctx))
			events[j++] = events[i];
	n_events = j;
}

static uint64_t next_event_ns(void)
{
	return n_events ? events[0].when : NO_TIME;
}

static bool run_due_events(void)
{
	bool ran = false;

	while (n_events && events[0].when <= now_ns) {
		// Copied out and removed before the call, because the function may schedule or cancel
		// events and so move or reallocate the array.
		struct event ev = events[0];

		memmove(&events[0], &events[1], (n_events - 1) * sizeof(*events));
		n_events--;
		ev.fn(ev.ctx);
		ran = true;
	}
	return ran;
}

/* ---- kernel timers ---- */

static void check_timer(const struct timer_list *t, const char *what)
{
	if (!t)
		sim_fail("%s of a NULL timer", what);
	if (t->sim_magic != TIMER_MAGIC)
		sim_fail("%s of a timer that timer_setup has not prepared", what);
}

void timer_setup(struct timer_list *t, void (*fn)(struct timer_list *), unsigned int flags)
{
	// Wiping a pending timer would clear its flag while the list still points at it.
	if (t->sim_magic == TIMER_MAGIC && t->sim_pending)
		sim_fail("timer_setup of a pending timer");
	memset(t, 0, sizeof(*t));
	t->function = fn;
	t->flags = flags;
	t->sim_magic = TIMER_MAGIC;
}

static void arm(struct timer_list *t, unsigned long expires)
{
	t->expires = expires;
	// Re-arming takes a new number too, so among equal expiry times the timer armed last runs
	// last.
	t->sim_seq = ++timer_seq;
	/* A timer armed from a timer for a time already reached runs at the next
	 * tick, as in the kernel's timer wheel. */
	t->sim_deferred = sim_cpu.softirq && time_after_eq(jiffies, expires);
	t->sim_defer_jiffy = jiffies;
	// A pending timer is already in the list; pushing it again would leave a second entry behind
	// after removal.
	if (!t->sim_pending) {
		t->sim_pending = true;
		sim_ptrs_push(&timers, t);
	}
}

void add_timer(struct timer_list *t)
{
	check_timer(t, "add_timer");
	if (t->sim_pending)
		sim_fail("add_timer of a timer that is already pending (kernel BUG)");
	if (!t->function)
		sim_fail("add_timer of a timer without a function");
	arm(t, t->expires);
}

// Also takes a pending timer and moves it to the new time. The result tells whether it was pending
// before.
int mod_timer(struct timer_list *t, unsigned long expires)
{
	int was = t->sim_pending;

	check_timer(t, "mod_timer");
	arm(t, expires);
	return was;
}

int del_timer(struct timer_list *t)
{
	check_timer(t, "del_timer");
	if (!t->sim_pending)
		return 0;
	sim_ptrs_remove(&timers, t);
	t->sim_pending = false;
	return 1;
}

// The context checks come before the pending test, so a call from a wrong context fails even when
// the timer is idle.
int del_timer_sync(struct timer_list *t)
{
	check_timer(t, "del_timer_sync");
	if (sim_cpu.hardirq && !(t->flags & TIMER_IRQSAFE))
		sim_fail("del_timer_sync in an interrupt handler");
	if (running_timer == t && sim_cpu.softirq)
		sim_fail("del_timer_sync of a timer from its own function (deadlock)");
	if (sim_cpu.locks)
		sim_fail("del_timer_sync while holding a spinlock (deadlock if the timer "
			 "takes it)");
	return del_timer(t);
}

int timer_pending(const struct timer_list *t)
{
	return t->sim_pending;
}

size_t sim_timers_pending(void)
{
	return timers.n;
}

// A timer function that re-arms at jiffy 1000 for jiffy 1000 gets 1001 here. Without this,
// sim_timers_run_due would find it due again at once and could loop without time moving.
static unsigned long eligible_jiffy(const struct timer_list *t)
{
	if (t->sim_deferred && time_after_eq(t->sim_defer_jiffy, t->expires))
		return t->sim_defer_jiffy + 1;
	return t->expires;
}

static struct timer_list *first_due_timer(void)
{
	struct timer_list *best = NULL;
	size_t i;

	for (i = 0; i < timers.n; i++) {
		struct timer_list *t = timers.v[i];

		if (!time_after_eq(jiffies, eligible_jiffy(t)))
			continue;
		// The earliest expiry wins, and equal ones run in the order they were armed.
		if (!best || time_before(t->expires, best->expires) ||
		    (t->expires == best->expires && t->sim_seq < best->sim_seq))
			best = t;
	}
	return best;
}

static uint64_t next_timer_ns(void)
{
	uint64_t best = NO_TIME;
	size_t i;

	for (i = 0; i < timers.n; i++) {
		unsigned long j = eligible_jiffy(timers.v[i]);
		uint64_t at;

		// Counting a due timer would give the present time as the next stop, and a caller that
		// cannot run it would make no progress.
		if (time_after_eq(jiffies, j))
			continue; /* due: delivered when the context allows */
		at = jiffy_start_ns(j);
		if (at < best)
			best = at;
	}
	return best;
}

bool sim_timers_run_due(void)
{
	bool ran = false;
	struct timer_list *t;

	// Searches afresh after each function, since it may have armed or deleted other timers.
	while ((t = first_due_timer()) != NULL) {
		struct sim_cpu saved = sim_cpu;

		// Unlinked before the call, so that the function can arm its own timer again.
		sim_ptrs_remove(&timers, t);
		t->sim_pending = false;
		t->sim_deferred = false;
		running_timer = t;
		sim_cpu.softirq++;
		t->function(t);
		sim_cpu.softirq--;
		running_timer = NULL;
		if (sim_cpu.locks != saved.locks || sim_cpu.bh != saved.bh ||
		    sim_cpu.irq_off != saved.irq_off)
			sim_fail("timer function %p returned with a lock, bottom half or "
				 "interrupt state changed", (void *)t->function);
		ran = true;
	}
	return ran;
}

void sim_timers_leftovers(char *buf, size_t size, void *module_handle)
{
	size_t i;

	(void)module_handle;
	for (i = 0; i < timers.n; i++) {
		struct timer_list *t = timers.v[i];

		sim_appendf(buf, size, "timer %p (function %p) pending\n", (void *)t,
			    (void *)t->function);
	}
}

bool sim_timers_in_object(void *handle)
{
	size_t i;

	for (i = 0; i < timers.n; i++) {
		struct timer_list *t = timers.v[i];

		// Either one is enough: a timer in allocated memory can have its function in the object,
		// and the object can hold the timer itself.
		if (sim_host_ptr_in_object(handle, t) ||
		    sim_host_ptr_in_object(handle, (const void *)t->function))
			return true;
	}
	return false;
}

/* ---- moving time ---- */

/* Runs time forward to target, stopping at every model event and every timer
 * that the current context may run on the way. */
static void advance_to(uint64_t target)
{
	// A counter and not a flag, because a handler run from here may itself delay and enter again;
	// the inner return must not end the outer state.
	advancing++;
	for (;;) {
		uint64_t next = next_event_ns();

		// Timers set a stop only where they could run; otherwise time passes over them and they
		// stay due for later.
		if (sim_cpu_can_run_timers()) {
			uint64_t t = next_timer_ns();

			if (t < next)
				next = t;
		}
		if (next > target)
			break;
		// A handler's bus accesses may already have moved the clock past this event, and time must
		// not go back.
		if (next > now_ns) {
			now_ns = next;
			update_jiffies();
		}
		// Events go first, so that whatever they raise is there for the delivery at the same
		// instant.
		run_due_events();
		sim_deliver_pending();
	}
	// Handlers may have taken the clock beyond the target; then it stays where it is.
	if (target > now_ns) {
		now_ns = target;
		update_jiffies();
	}
	// Also covers a span without any stop, such as a delay of 0.
	sim_deliver_pending();
	advancing--;
}

static void count_delay(uint64_t ns)
{
	size_t i, slot = ns % DELAY_SLOTS;

	delay_total++;
	for (i = 0; i < DELAY_SLOTS; i++) {
		size_t s = (slot + i) % DELAY_SLOTS;

		// Takes the slot of this length or the first free one: 100 and 164 both start at slot 36,
		// so the second to arrive goes to 37. When 64 other lengths fill the table, a new one
		// counts only in delay_total.
		if (delay_counts[s].calls == 0 || delay_counts[s].ns == ns) {
			delay_counts[s].ns = ns;
			delay_counts[s].calls++;
			return;
		}
	}
}

uint64_t sim_delay_calls(uint64_t ns)
{
	size_t i;

	for (i = 0; i < DELAY_SLOTS; i++)
		if (delay_counts[i].calls && delay_counts[i].ns == ns)
			return delay_counts[i].calls;
	return 0;
}

uint64_t sim_delay_calls_total(void)
{
	return delay_total;
}

static void sched_point(void)
{
	sched_points++;
	// Only the running stretch ends here; the longest one is kept until it is cleared.
	busy_stretch_ns = 0;
}

void sim_cond_resched(void)
{
	sim_might_sleep("cond_resched");
	sched_point();
}

uint64_t sim_sched_points(void)
{
	return sched_points;
}

uint64_t sim_longest_busy_ns(void)
{
	return longest_busy_ns;
}

void sim_longest_busy_clear(void)
{
	longest_busy_ns = 0;
	busy_stretch_ns = 0;
}

static void busy_for(uint64_t ns)
{
	// Adds up the time asked for, between scheduling points: a 3000 ns delay and a 150 ns access
	// make 3150, and the next scheduling point starts again from 0.
	busy_stretch_ns += ns;
	if (busy_stretch_ns > longest_busy_ns)
		longest_busy_ns = busy_stretch_ns;
}

void sim_delay_ns(uint64_t ns)
{
	count_delay(ns);
	busy_for(ns);
	// The target is fixed at the start, so a 2 us delay in a handler during a 10 us delay is
	// absorbed and the whole still ends after 10 us.
	advance_to(now_ns + ns);
}

void sim_bus_set_access_ns(uint64_t ns)
{
	access_ns = ns;
}

void sim_set_access_hook(sim_access_hook hook, void *ctx)
{
	access_hook = hook;
	access_hook_ctx = ctx;
}

void sim_call_access_hook(const char *what)
{
	if (access_hook)
		access_hook(what, access_hook_ctx);
}

/* Interrupts and timers land between any two accesses, as on the board. */
void sim_time_bus_access(void)
{
	busy_for(access_ns);
	// Delivering from here would start events and interrupts again inside the handler that made
	// the access; the outer advance_to picks them up when it continues.
	if (advancing) {
		now_ns += access_ns;
		update_jiffies();
	} else {
		advance_to(now_ns + access_ns);
	}
	sim_call_access_hook("bus access");
}

void sim_advance_ns(uint64_t ns)
{
	sim_check_process_context("sim_advance_ns");
	advance_to(now_ns + ns);
}

void sim_advance_jiffies(unsigned long n)
{
	sim_check_process_context("sim_advance_jiffies");
	// Lands on a tick boundary: one jiffy from 25 ms ends at 30 ms.
	advance_to(jiffy_start_ns(jiffies + n));
}

static uint64_t next_pending_ns(void)
{
	uint64_t next = next_event_ns();
	uint64_t t = next_timer_ns();

	return t < next ? t : next;
}

bool sim_run_next_event(void)
{
	uint64_t next;

	sim_check_process_context("sim_run_next_event");
	// next_timer_ns leaves out timers already due, so they must be given their chance before the
	// search.
	sim_deliver_pending();
	next = next_pending_ns();
	if (next == NO_TIME)
		return false;
	advance_to(next);
	return true;
}

/* ---- sleeping ---- */

void sim_set_sleep_hook(sim_sleep_hook hook)
{
	sleep_hook = hook;
}

void sim_call_sleep_hook(const char *what)
{
	if (sleep_hook)
		sleep_hook(what);
}

// Returns true for a wake-up or a signal and false when the deadline passed; a deadline of 0 means
// none. Time moves one stop at a time, with the conditions tested again after each.
bool sim_sleep_until(bool (*woken)(void *arg), void *arg, bool interruptible,
		     uint64_t deadline_ns, const char *what)
{
	sim_might_sleep(what);
	sim_call_sleep_hook(what);
	sched_point();
	for (;;) {
		uint64_t next;

		// Tested before any time passes, so a wake-up that has already come costs no time, and one
		// that comes right at the deadline still counts as woken.
		if (woken && woken(arg))
			return true;
		if (interruptible && sim_signal_pending())
			return true;
		if (deadline_ns && now_ns >= deadline_ns)
			return false;
		next = next_pending_ns();
		if (deadline_ns && next > deadline_ns)
			next = deadline_ns;
		// Reached only without a deadline, as otherwise next has been cut down to it.
		if (next == NO_TIME)
			sim_fail("%s would sleep for ever: no wake-up came and nothing is "
				 "pending (no timer, no scheduled hardware event)", what);
		advance_to(next);
	}
}

void sim_sleep_ns(uint64_t ns)
{
	sim_sleep_until(NULL, NULL, false, now_ns + ns, "sleep");
}

void sim_sleep_jiffies(unsigned long n)
{
	sim_sleep_until(NULL, NULL, false, jiffy_start_ns(jiffies + n), "sleep");
}

long schedule_timeout(long timeout)
{
	if (timeout < 0 || timeout == MAX_SCHEDULE_TIMEOUT)
		sim_fail("schedule_timeout(%ld) would sleep for ever", timeout);
	sim_sleep_jiffies((unsigned long)timeout);
	// The sleep is never cut short, so no time is left to report.
	return 0;
}

void schedule(void)
{
	sim_fail("schedule() without a wait queue would sleep for ever");
}

u64 sim_jiffies_deadline_ns(unsigned long timeout)
{
	return jiffy_start_ns(jiffies + timeout);
}

/* ---- wait queues ---- */

void init_waitqueue_head(wait_queue_head_t *wq)
{
	memset(wq, 0, sizeof(*wq));
	wq->sim_magic = SIM_WQ_MAGIC;
}

void sim_wait_check(const wait_queue_head_t *wq, const char *what)
{
	if (!wq || wq->sim_magic != SIM_WQ_MAGIC)
		sim_fail("%s on wait queue %p that init_waitqueue_head has not prepared", what,
			 (const void *)wq);
}

// Keeps no list of sleepers: raising the counter is enough, as each sleeper compares it with the
// value it saw.
void __wake_up(wait_queue_head_t *wq)
{
	sim_wait_check(wq, "wake_up");
	__atomic_add_fetch(&wq->sim_wakeups, 1, __ATOMIC_SEQ_CST);
}

bool waitqueue_active(wait_queue_head_t *wq)
{
	sim_wait_check(wq, "waitqueue_active");
	return false;
}

struct wq_wait {
	wait_queue_head_t *wq;
	// Must be read before the wait condition is tested; a wake-up between the test and the sleep
	// then still differs from it and ends the wait.
	unsigned long seen;
};

static bool wq_woken(void *arg)
{
	struct wq_wait *w = arg;

	// Compares for difference, not for greater, so a wrapped counter still counts as a wake-up.
	return __atomic_load_n(&w->wq->sim_wakeups, __ATOMIC_SEQ_CST) != w->seen;
}

bool sim_wait_sleep(wait_queue_head_t *wq, unsigned long seen, bool interruptible,
		    u64 deadline_ns)
{
	struct wq_wait w = { wq, seen };

	return sim_sleep_until(wq_woken, &w, interruptible, deadline_ns, "wait_event");
}

// Takes the counter at the time of the call, so only wake-ups from now on end the wait; signals
// end it too.
bool sim_wait_step(const void *wq, uint64_t deadline_ns)
{
	return sim_wait_sleep((wait_queue_head_t *)wq,
			      ((const wait_queue_head_t *)wq)->sim_wakeups, true, deadline_ns);
}
