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

#include <cstdint>

class PlaybackEngine {
public:
    PlaybackEngine(EngineState& state, PlaybackCallees& callees, PlaybackClock& clock,
                   GSensorHistory& history, PlaybackObserver& observer = PlaybackObserver::None());

    // Plays one file: 0 when it ended, could not be opened or was too short; -1 after a
    // version error or a refused password. The caller looks at the state, not the result.
    int PlayFile(const char* path);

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
    Step HandleVideo();
    Step HandleSound();
    Step HandleGSensor();
    Step HandleGps();
    Step HandleUnknownTag();
    void EndOfChunk();
    void ShowFrame(const asd::VideoFrameHeader& header, const std::uint8_t* frame, bool exporting);
    const std::uint8_t* DecodeJpeg(const asd::VideoFrameHeader& header, bool readable);
    void WriteExportFrame(int channel, const std::uint8_t* frame);
    void UseSoundBlock(asd::SoundBlock& block);
    void RestartForSeek(bool& tagRead);

    EngineState& m_state;
    PlaybackCallees& m_callees;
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
    char m_exportText[100] = {};
    FrameBitmapInfo m_bitmap = FrameBitmapInfo::Make(640, 480, 3);
};
