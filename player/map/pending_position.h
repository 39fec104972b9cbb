// The newest GPS position not yet shown on the map, handed from the playback thread to
// the map window's timer whole: Set replaces all of it and Take reads and resets all
// of it under one lock, so the timer never sees half a text, or the latitude of one
// record with the longitude of another.
#pragma once

#include <mutex>
#include <optional>
#include <string>

class PendingPosition {
public:
    // Texts are kept to this many characters, as the map window always has.
    static constexpr std::size_t kMaxTextLength = 19;

    struct Position {
        std::string latitude;
        std::string longitude;
        int speed = 0; // km/h, for the track's colour

        bool operator==(const Position&) const = default;
    };

    // Playback thread: replaces the pending position.
    void Set(const char* latitude, const char* longitude, int speed);

    // UI thread: the pending position, and nothing pending afterwards. A latitude and
    // longitude of "0" and "0" is the same as nothing pending.
    std::optional<Position> Take();

private:
    std::mutex m_mutex; // guards m_position
    Position m_position{"0", "0", 0};
};
