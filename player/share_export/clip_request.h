// What a share clip is made of: the recordings, the picture layout, the stretch and
// the sound. Filled by asdtool clip and by the share dialog; read by RunClip.
#pragma once

#include "recording_walk.h"

#include <optional>
#include <string>
#include <vector>

enum class ClipLayout { SideBySide, Pip, Front, Rear };
enum class PipCorner { TopLeft, TopRight, BottomLeft, BottomRight };
enum class ClipSound { Front, Rear, None };

// A point of the clip's time line: seconds from the first recording's first frame,
// or a capture time (microseconds, the recorder's clock as the overlay shows it). A
// detected event of the recordings is given as its capture time.
struct ClipTime {
    double offsetSeconds = 0;
    std::optional<asd::CaptureMicros> capture;
};

// The stretch of the recordings to share. Without `from` it starts at the first
// frame; without `to` and `seconds` it ends where the recordings end.
struct ClipRange {
    std::optional<ClipTime> from;
    std::optional<ClipTime> to;
    std::optional<double> seconds;
    // `around` with `before` and `after` replaces from and to.
    std::optional<ClipTime> around;
    double before = 10;
    double after = 10;
};

struct ClipRequest {
    // Recordings in playing order; the clip goes on into the next one while it
    // starts within 2 s of the previous one's last frame.
    std::vector<std::string> files;
    std::string out;
    ClipLayout layout = ClipLayout::SideBySide;
    PipCorner corner = PipCorner::TopRight; // where the rear inset goes in pip
    bool mirror = true;                     // pip: the inset as a rear-view mirror shows it
    ClipRange range;
    ClipSound sound = ClipSound::Front;
    int crf = 23;
    std::string preset; // empty: kDefaultPreset
};

// The libx264 preset clips are encoded with unless a request names another.
inline constexpr const char* kDefaultPreset = "veryfast";
