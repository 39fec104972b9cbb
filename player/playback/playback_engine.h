// The playback engine: plays one ASD recording in whatever state the user steers,
// pacing frames by their capture times, feeding the decoders, presenters, speaker,
// displays, map and AVI writers through its callees, waiting on its clock.
// Runs on the playback thread only. Its buffers are allocated once, with the engine.
#pragma once

#include "asd_reader.h"
#include "engine_state.h"
#include "gsensor_history.h"
#include "playback_callees.h"
#include "playback_clock.h"
#include "playback_observer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class PlaybackEngine {
public:
    PlaybackEngine(EngineState& state, PlaybackCallees callees, PlaybackClock& clock,
                   GSensorHistory& history, PlaybackObserver& observer = PlaybackObserver::None());

    // Plays one file: 0 when it ended, could not be opened or was too short; -1 after a
    // version error or a refused password. The caller looks at the state, not the result.
    int PlayFile(const char* path);
    // Video chunks of the last PlayFile that passed the header check, whether they
    // were shown, failed to decode or were skipped by a seek.
    int VideoChunksHandled() const { return m_videoChunks; }

    // Waits until one frame time has passed since the last frame was shown (or running
    // became 0): between two laps of the list, so that a one-frame or cut recording
    // alone in it does not replay without a pause.
    void WaitOneFrameTime();

    // Paces a video chunk of Playing or PlayingBackward by its capture time, or
    // accounts export time while an export runs.
    void PaceFrame(std::int32_t seconds, std::int32_t microseconds, PlayerState state);

    // Counts the values of the block that hold a zero byte; swaps each value's two
    // bytes in place in a version-5 file.
    int CheckSoundBlock(asd::SoundBlock& block);

private:
    enum class Step { EndOfChunk, NextTag, EndOfFile };

    bool OpenAndCheck(const char* path, int& result);
    bool CheckPassword();
    bool ReadTag(); // the next tag into m_tag; false at the end of the file
    Step HandleVideo();
    Step HandleSound();
    Step HandleGSensor();
    Step HandleGps();
    Step HandleUnknownTag();
    void EndOfChunk();
    // A seek keeps the last frame it passed of each camera, to show the camera that the
    // target frame is not of.
    void KeepPassedFrame(const asd::VideoFrameHeader& header);
    void ShowPassedFrame(int channel);
    // Counts a video chunk passed in the state's direction.
    void MoveFrameCounter();
    // Whether showing this frame changes its camera's picture in the step's direction.
    bool MovesPicture(const asd::VideoFrameHeader& header) const;
    void ShowFrame(const asd::VideoFrameHeader& header, const std::uint8_t* frame, bool exporting);
    const std::uint8_t* DecodeJpeg(const asd::VideoFrameHeader& header, bool readable);
    void WriteExportFrame(int channel, const std::uint8_t* frame);
    void UseSoundBlock(asd::SoundBlock& block);
    void RestartForSeek(bool& tagRead);
    bool SeekWhilePausedRanPastTheEnd() const;
    void TurnAround(bool backward, bool& tagRead);

    EngineState& m_state;
    PlaybackCallees m_callees;
    PlaybackClock& m_clock;
    PlaybackObserver& m_observer;
    GSensorHistory& m_history;
    asd::AsdReader m_reader;

    // Per file.
    std::uint16_t m_tag = 0;
    asd::GpsRecord m_gps;
    bool m_firstVideo = true;
    int m_gsensorIndex = -1;
    int m_lastVideoChannel = 0;
    // The video chunk last shown: the way play went when it was shown, where it starts,
    // its back-pointer and where the chunk after it starts. A change of direction goes
    // on from its neighbour on the new side (playback_turn.cpp).
    struct ShownFrame {
        bool valid = false;
        bool backward = false;
        std::int64_t offset = 0;
        std::uint32_t backPointer = 0;
        std::int64_t next = 0;
    };
    ShownFrame m_shown;
    struct PassedFrame {
        std::optional<asd::VideoFrameHeader> header;
        std::vector<std::uint8_t> jpeg;
    };
    std::array<PassedFrame, 2> m_passed;
    // The capture time, in microseconds, of the frame each camera shows (by channel).
    std::array<std::optional<std::int64_t>, 2> m_onScreenUs;
    int m_videoChunks = 0;
    // Capture times of the file's first and latest video chunk read, in milliseconds.
    std::optional<std::int64_t> m_firstCaptureMs;
    std::int64_t m_lastCaptureMs = 0;
    // Where the last backward move went; the next one must go lower.
    static constexpr std::int64_t kNoBackwardTarget = INT64_MAX;
    std::int64_t m_backwardTarget = kNoBackwardTarget;
    char m_exportText[100] = {};
    FrameBitmapInfo m_bitmap = FrameBitmapInfo::Make(640, 480, 3);
};
