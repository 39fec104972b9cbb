/*
 * Runs event detection on a worker thread fed by a queue. Scan replaces the queue and thresholds
 * under the mutex and wakes Run, which takes one path at a time.
 */
#include "event_scanner.h"

#include "event_detection.h"

namespace events {

EventScanner::EventScanner(Done done) : m_done(std::move(done)), m_thread([this] { Run(); }) {}

EventScanner::~EventScanner() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so the thread cannot miss it between testing the condition and
        // going to sleep.
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_one();
    m_thread.join();
}

void EventScanner::Scan(std::vector<std::string> paths, const EventThresholds& thresholds) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.assign(std::make_move_iterator(paths.begin()),
                       std::make_move_iterator(paths.end()));
        m_thresholds = thresholds;
    }
    m_wake.notify_one();
}

void EventScanner::Run() {
    for (;;) {
        std::string path;
        EventThresholds thresholds;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) {
                return;
            }
            path = std::move(m_queue.front());
            m_queue.pop_front();
            // Copied along with the path, so a Scan during the walk does not change its
            // thresholds.
            thresholds = m_thresholds;
        }
        std::string error;
        // Runs without the lock, so Scan does not wait for a walk.
        m_done(path, DetectEvents(path, thresholds, error));
    }
}

} // namespace events
