// Detects the events of recordings one after another on a thread of its own, so that
// the player's window and browser never wait for a walk. No Qt.
//
// Threads: Scan and the destructor are called on the owner's thread; `done` runs on
// the scanner's thread and must only hand its values over (post them to the owner).
#pragma once

#include "detected_event.h"
#include "event_thresholds.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace events {

class EventScanner {
public:
    // The events of `path`, or nothing when it could not be read.
    using Done = std::function<void(const std::string& path,
                                    const std::optional<std::vector<DetectedEvent>>& events)>;

    explicit EventScanner(Done done);
    // Stops after the recording in hand and joins the thread.
    ~EventScanner();
    EventScanner(const EventScanner&) = delete;
    EventScanner& operator=(const EventScanner&) = delete;

    // Detects `paths` in this order, after the recording in hand; work queued before and
    // not yet begun is dropped.
    void Scan(std::vector<std::string> paths, const EventThresholds& thresholds);

private:
    void Run();

    Done m_done;
    std::mutex m_mutex; // guards the three below
    std::condition_variable m_wake;
    std::deque<std::string> m_queue;
    EventThresholds m_thresholds;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once the members above exist
};

} // namespace events
