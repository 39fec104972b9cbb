// A queue of a fixed number of reusable slots between one producer thread and one
// consumer thread. Push waits for a free slot and lets the producer fill it in place;
// Pop waits for a filled slot and lets the consumer use it in place. Each works on its
// slot outside the lock (a slot belongs to one side at a time), and the slots are kept,
// so the buffers in them are reused instead of allocated for every item. Items come out
// in the order they went in.
//
// Close ends the exchange: a Push waiting or to come returns false without filling, and
// Pop hands out what is queued, then returns false; after CloseAndDrop Pop returns false
// at once. Open empties the queue for a new exchange, while neither side uses it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

template <typename Item> class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t depth) : m_slots(depth) {}

    void Open() {
        std::lock_guard lock(m_mutex);
        m_head = m_count = 0;
        m_closed = m_dropping = false;
    }

    // Waits for a free slot and calls fill(Item&) on it; false when the queue is closed.
    template <typename Fill> bool Push(Fill&& fill) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_count < m_slots.size() || m_closed; });
        if (m_closed) {
            return false;
        }
        Item& slot = m_slots[(m_head + m_count) % m_slots.size()];
        lock.unlock();
        fill(slot);
        lock.lock();
        ++m_count;
        m_changed.notify_all();
        return true;
    }

    // Waits for the oldest item and calls use(Item&) on it; false once the queue is
    // closed and empty (or closed dropping).
    template <typename Use> bool Pop(Use&& use) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_count > 0 || m_closed; });
        if (m_count == 0 || m_dropping) {
            return false;
        }
        Item& slot = m_slots[m_head];
        lock.unlock();
        use(slot);
        lock.lock();
        m_head = (m_head + 1) % m_slots.size();
        --m_count;
        m_changed.notify_all();
        return true;
    }

    void Close() { CloseWith(false); }
    void CloseAndDrop() { CloseWith(true); }

private:
    void CloseWith(bool drop) {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
            m_dropping = drop;
        }
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Item> m_slots;
    std::size_t m_head = 0;  // the oldest item's slot
    std::size_t m_count = 0; // items queued
    bool m_closed = false;
    bool m_dropping = false;
};
