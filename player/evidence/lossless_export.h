// The lossless copy of a recording: each camera's JPEG frames, unchanged, in a
// Matroska file of its own ("NAME-front.mkv", "NAME-rear.mkv"), with the recording's
// sound beside them, timestamped by capture time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace evidence {

struct CameraCopy {
    std::filesystem::path file;
    int frames = 0;
};

struct LosslessResult {
    std::vector<CameraCopy> cameras; // front first; a camera without frames has no file
    // Frames counted in the recording that it does not hold whole (longer than a
    // reader holds, or cut off by the end of the file): not copied.
    int framesLeftOut = 0;
};

// The file name of a camera's copy: "REC00000021-front.mkv".
std::string CameraCopyName(const std::filesystem::path& recording, int channel);

// Writes the copies of `recording` into `folder`. Nothing, and what failed in `error`,
// when the recording cannot be read or a copy cannot be written; a copy that failed
// part-way is removed.
std::optional<LosslessResult> CopyLossless(const std::filesystem::path& recording,
                                           const std::filesystem::path& folder, std::string& error);

} // namespace evidence
