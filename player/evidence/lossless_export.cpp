/*
 * Copies the whole JPEG frames of a recording into one Matroska file per camera, each with the
 * full sound. The recording is walked twice: FirstFrames finds the picture sizes and start times
 * that a file needs when it is opened, then CopyingVisitor feeds frames and sound to the open
 * copies. When a walk, an open or a finish fails, the files made so far are removed and the caller
 * gets only the error text.
 */
#include "lossless_export.h"

#include "matroska_copy.h"
#include "recording_walk.h"

#include <array>
#include <memory>

namespace evidence {

namespace {

constexpr int kFront = 1;
constexpr std::array<int, 2> kChannelsFrontFirst = {kFront, 0};

// The first whole frame of each camera: their sizes and the copy's time origin.
class FirstFrames : public asd::RecordingVisitor {
public:
    void OnFrame(const asd::WalkFrame& frame) override {
        auto& first = m_first[frame.header.channel];
        if (frame.jpeg != nullptr && frame.whole && !first) {
            first = MatroskaLayout{frame.header.width, frame.header.height, frame.capture};
        }
    }
    // With two cameras the first walk can stop early; when one has no whole frame it runs to the
    // end of the recording.
    bool Finished() const override { return m_first[0] && m_first[1]; }
    const std::optional<MatroskaLayout>& Of(int channel) const { return m_first[channel]; }

private:
    std::array<std::optional<MatroskaLayout>, 2> m_first;
};

// Holds a reference to the caller's array, which must outlive the visitor and keep its copies
// during the walk.
class CopyingVisitor : public asd::RecordingVisitor {
public:
    explicit CopyingVisitor(std::array<std::unique_ptr<MatroskaCopy>, 2>& copies)
        : m_copies(copies) {}

    void OnFrame(const asd::WalkFrame& frame) override {
        MatroskaCopy* copy = m_copies[frame.header.channel].get();
        // Counts missing and incomplete frames of both cameras together, whether or not that
        // camera has a file.
        if (frame.jpeg == nullptr || !frame.whole) {
            ++m_leftOut;
        } else if (copy != nullptr) {
            copy->AddFrame(frame.jpeg, frame.size, frame.capture);
        }
    }
    void OnSound(const asd::WalkSound& sound) override {
        for (auto& copy : m_copies) {
            if (copy) {
                copy->AddSound(sound.block.data(), static_cast<std::uint32_t>(sound.block.size()),
                               sound.stamp.capture.value_or(0));
            }
        }
    }
    // A copy that cannot be written ends the walk.
    bool Finished() const override {
        for (const auto& copy : m_copies) {
            if (copy && !copy->Error().empty()) {
                return true;
            }
        }
        return false;
    }
    int LeftOut() const { return m_leftOut; }

private:
    std::array<std::unique_ptr<MatroskaCopy>, 2>& m_copies;
    int m_leftOut = 0;
};

} // namespace

std::string CameraCopyName(const std::filesystem::path& recording, int channel) {
    return recording.stem().string() + (channel == kFront ? "-front.mkv" : "-rear.mkv");
}

std::optional<LosslessResult> CopyLossless(const std::filesystem::path& recording,
                                           const std::filesystem::path& folder,
                                           std::string& error) {
    FirstFrames first;
    const auto probe = asd::WalkRecording(recording.string(), first, error);
    if (!probe) {
        return std::nullopt;
    }
    std::array<std::unique_ptr<MatroskaCopy>, 2> copies;
    std::vector<std::filesystem::path> written;
    auto removeWritten = [&written] {
        for (const auto& file : written) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    };
    for (int channel : kChannelsFrontFirst) {
        // A camera without a whole frame gets no file. If neither has one, the call still succeeds
        // with an empty camera list.
        if (!first.Of(channel)) {
            continue;
        }
        MatroskaLayout layout = *first.Of(channel);
        // Both files share the earlier start, so they stay in step when played side by side. With
        // first frames at 5.00 s and 5.04 s, the later camera begins 40 ms into its file. A
        // missing camera falls back to this layout and changes nothing.
        layout.origin =
            std::min(first.Of(0).value_or(layout).origin, first.Of(1).value_or(layout).origin);
        layout.bigEndianSound = probe->header.version == 5;
        const std::filesystem::path file = folder / CameraCopyName(recording, channel);
        copies[channel] = std::make_unique<MatroskaCopy>();
        // Listed before Open, so whatever a failed open leaves behind is removed too.
        written.push_back(file);
        if (!copies[channel]->Open(file.string(), layout)) {
            error = file.string() + ": " + copies[channel]->Error();
            // The copies are destroyed before their files are deleted.
            copies = {};
            removeWritten();
            return std::nullopt;
        }
    }
    CopyingVisitor visitor(copies);
    if (!asd::WalkRecording(recording.string(), visitor, error)) {
        copies = {};
        removeWritten();
        return std::nullopt;
    }
    LosslessResult result;
    result.framesLeftOut = visitor.LeftOut();
    std::string firstFailure;
    for (int channel : kChannelsFrontFirst) {
        if (!copies[channel]) {
            continue;
        }
        // Every copy is finished even after one has failed, but only the first failure is
        // reported.
        const std::string failure = copies[channel]->Finish();
        const std::filesystem::path file = folder / CameraCopyName(recording, channel);
        if (!failure.empty() && firstFailure.empty()) {
            firstFailure = file.string() + ": " + failure;
        }
        result.cameras.push_back({file, copies[channel]->Frames()});
    }
    if (!firstFailure.empty()) {
        error = firstFailure;
        copies = {};
        removeWritten();
        return std::nullopt;
    }
    return result;
}

} // namespace evidence
