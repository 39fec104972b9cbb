/*
 * Walks one recording tag by tag. PlayFile opens the file, then loops through a gate (pause, stop,
 * seek, change of direction), one handler picked by the tag, and EndOfChunk, which settles where
 * the next tag is read. A handler's Step says whether the chunk was whole, so that its
 * back-pointer may be followed. The state can change while the engine waits, so it is read again
 * after waits, and copied where two decisions must agree. A seek restarts at the first tag and
 * counts video chunks, undecoded, up to the target.
 */
#include "playback_engine.h"

#include "ends_early_notice.h"
#include "export_accounting.h"
#include "frame_pacing.h"
#include "player_ops.h"
#include "sound_block.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Seeking counts as forward: a seek reads the file in order, so the frame counter and the G-sensor
// index must rise as they do in play.
bool IsForwardState(PlayerState s) {
    return s == PlayerState::Playing || s == PlayerState::StepForward || s == PlayerState::Seeking;
}

bool IsStepState(PlayerState s) {
    return s == PlayerState::StepForward || s == PlayerState::StepBackward;
}

} // namespace

// The bundle of callees is copied, but the roles it points to and the references are not, so they
// must outlive the engine.
PlaybackEngine::PlaybackEngine(EngineState& state, PlaybackCallees callees, PlaybackClock& clock,
                               GSensorHistory& history, PlaybackObserver& observer)
    : m_state(state), m_callees(callees), m_clock(clock), m_observer(observer), m_history(history) {
    // With this capacity in place, KeepPassedFrame can copy frame after frame during a seek
    // without allocating, up to kMaxJpegSize bytes.
    for (PassedFrame& passed : m_passed) {
        passed.jpeg.reserve(asd::kMaxJpegSize);
    }
}

// The tag is read ahead: each round of the loop starts with m_tag holding a tag whose chunk is
// still unread, and ends by reading the next one. Pausing therefore holds the walk between a tag
// and its chunk, and nothing is lost on resuming.
int PlaybackEngine::PlayFile(const char* path) {
    m_gps = {};
    m_firstVideo = true;
    m_gsensorIndex = -1;
    m_lastVideoChannel = 0;
    m_shown = {};
    m_onScreenUs = {};
    m_videoChunks = 0;
    m_firstCaptureMs.reset();
    m_lastCaptureMs = 0;
    m_backwardTarget = kNoBackwardTarget;
    // PaceFrame halves the first interval it gets for this file, so 66 ms becomes 33, and then
    // clears the flag.
    m_state.halveNextInterval = true;
    m_state.frameCounter = 0;

    int result = 0;
    if (!OpenAndCheck(path, result)) {
        return result;
    }
    if (m_callees.telemetry) {
        m_callees.telemetry->SetHistory(m_history, 0);
    }

    bool tagRead = ReadTag();
    while (tagRead && m_state.running == 1) {
        PlayerState state = m_state.state;
        // The state is read again after each wait, so a command given during the pause takes
        // effect within about one wait.
        while ((state == PlayerState::Paused || state == PlayerState::PausedBackward) &&
               m_state.running == 1) {
            m_clock.PausedWait();
            state = m_state.state;
        }
        if (state == PlayerState::Stopped || m_state.running != 1) {
            break;
        }
        // The old m_shown must go: it describes a chunk from before the restart, and the check for
        // a change of direction below would otherwise go on from there.
        if (state == PlayerState::SeekRequested) {
            RestartForSeek(tagRead);
            m_shown = {};
            if (!tagRead) {
                break;
            }
        }
        // Read afresh because RestartForSeek has just written Seeking. A seek is left out of
        // `directed`: it reads forwards whatever way play went before, and any turn waits until
        // the target has been shown.
        const PlayerState now = m_state.state;
        const bool directed =
            now == PlayerState::Playing || now == PlayerState::StepForward || IsBackwardState(now);
        // Example: a frame shown while Playing has backward == false. After a pause, StepBackward
        // arrives here, the two differ, and the turn repositions the reader before any chunk is
        // handled in the new direction.
        if (m_shown.valid && directed && IsBackwardState(now) != m_shown.backward) {
            TurnAround(IsBackwardState(now), tagRead);
            continue; // back to the gate: the turn may have paused
        }

        Step step = Step::EndOfChunk;
        switch (m_tag) {
        case asd::TAG_VIDEO:
            step = HandleVideo();
            break;
        case asd::TAG_SOUND:
            step = HandleSound();
            break;
        case asd::TAG_GSENSOR:
            step = HandleGSensor();
            break;
        case asd::TAG_GPS:
            step = HandleGps();
            break;
        default:
            step = HandleUnknownTag();
            break;
        }
        // Leaves tagRead true, so a file ended by its GPS record does not count as having run out
        // of tags below.
        if (step == Step::EndOfFile) {
            break;
        }
        // NextTag skips this: without a whole chunk there is no back-pointer to follow, and the
        // next tag is read from where the reader stands.
        if (step == Step::EndOfChunk) {
            EndOfChunk();
        }
        tagRead = ReadTag();
        // With 300 video chunks the counter ends at 300, so the target becomes 299, which
        // HandleVideo meets when the counter is 300 again. It then leaves Seeking, so this happens
        // once per seek.
        if (!tagRead && SeekWhilePausedRanPastTheEnd()) {
            // The target lies past the last video chunk (the slider's end, or a cut
            // recording): seek again to that last chunk, which shows it and stays paused.
            m_state.seekTarget = m_state.frameCounter - 1;
            RestartForSeek(tagRead);
            m_shown = {};
        }
    }

    // Running out of tags while going forwards, a seek included, is the end. Stopping, closing the
    // player or an ending GPS record is not, and gives no notice.
    const bool reachedTheEnd = !tagRead && m_state.running == 1 && IsForwardState(m_state.state);
    // The notice gets the capture time covered by the chunks read. Without any video both times
    // are 0, and so is the difference.
    if (reachedTheEnd && m_reader.EndsEarly(m_state.frameCounter) && m_callees.window) {
        m_callees.window->RecordingEndsEarly(
            m_reader.FileSize(), EndsEarlyNotice(m_lastCaptureMs - m_firstCaptureMs.value_or(0)));
    }
    m_reader.Close();
    if (m_callees.position) {
        m_callees.position->SliderEndOfFile();
    }
    return 0;
}

// The counter must be above 0: in a file without a video chunk the repeated seek would find no
// target and restart for ever. A seek from play is left out, as running past the end then simply
// ends the file.
bool PlaybackEngine::SeekWhilePausedRanPastTheEnd() const {
    const PlayerState saved = m_state.savedState;
    return m_state.state == PlayerState::Seeking && m_state.frameCounter > 0 &&
           (saved == PlayerState::Paused || saved == PlayerState::PausedBackward);
}

void PlaybackEngine::WaitOneFrameTime() {
    constexpr int kOneFrameTimeMs = 66; // the recorder's 15 frames a second
    m_clock.WaitForFrame(kOneFrameTimeMs, kOneFrameTimeMs);
}

// Opens the file, checks its header and password, and hands the file's details to
// the displays. False when the file does not play; `result` then holds PlayFile's result.
bool PlaybackEngine::OpenAndCheck(const char* path, int& result) {
    const auto status = m_reader.Open(path);
    if (status == asd::AsdReader::OpenStatus::CannotOpen) {
        // Clearing running as well ends the pause and frame waits. A short header, below, leaves
        // both state and running alone.
        SetState(m_state, m_callees, PlayerState::Stopped);
        m_state.running = 0;
        result = 0;
        return false;
    }
    if (m_callees.telemetry) {
        m_callees.telemetry->SetSpeed(0);
    }
    if (status == asd::AsdReader::OpenStatus::ShortHeader) {
        result = 0;
        return false;
    }

    const asd::AsdHeader& header = m_reader.Header();
    if (m_callees.position) {
        // The header's count is unsigned 32-bit and the slider takes an int: a claimed
        // 3,000,000,000 becomes 2,147,483,647 instead of turning negative.
        m_callees.position->SliderSetRange(
            0, static_cast<int>(std::min<std::uint32_t>(header.frameCount, INT_MAX)));
    }
    m_observer.HeaderRead(header);
    if (m_callees.window) {
        m_callees.window->EnableTransportButtons(true);
    }
    if (!m_reader.HasSupportedFormat()) {
        if (m_callees.prompts) {
            m_callees.prompts->ShowMessage(std::string("ASD File version error - ") + path,
                                           "Version Error");
        }
        m_reader.Close();
        SetState(m_state, m_callees, PlayerState::Stopped);
        m_state.running = 0;
        result = -1;
        return false;
    }

    // Kept for the handlers: version 5 swaps the bytes of its sound and gets its date text from
    // the GPS chunks.
    m_state.fileVersion = header.version;
    if (m_callees.video) {
        m_callees.video->SetFileVersion(header.version);
    }
    if (m_callees.telemetry) {
        m_callees.telemetry->SetUnitText("");
    }
    // Cleared first, because versions other than 8 read no such block and would otherwise keep the
    // vehicle number and speed unit of the file before.
    m_state.infoBlock = {};
    if (header.version == 8) {
        m_reader.ReadVehicleInfo(m_state.infoBlock);
        if (m_callees.telemetry) {
            m_callees.telemetry->SetUnitText(asd::SpeedUnitText(m_state.infoBlock.speedUnit));
        }
        if (!CheckPassword()) {
            m_reader.Close();
            SetState(m_state, m_callees, PlayerState::Stopped);
            m_state.running = 0;
            result = -1;
            return false;
        }
    }
    // Comes after the password check, so a refused recording does not get its vehicle number
    // shown.
    if (m_callees.video) {
        m_callees.video->SetVehicleNumber(m_state.infoBlock.vehicleNumber);
    }
    return true;
}

// A protected recording asks for its password unless it is the one accepted last;
// without prompts it is refused.
bool PlaybackEngine::CheckPassword() {
    const asd::VehicleInfoBlock& info = m_state.infoBlock;
    if (info.passwordFlag == 0) {
        return true;
    }
    // The remembered password is compared first, so a match raises no prompt.
    if (m_state.lastAcceptedPassword != info.password &&
        (m_callees.prompts == nullptr || m_callees.prompts->AskPassword(info.password) == -1)) {
        return false;
    }
    // Outlives the file, so a list of recordings with one password asks once. Just one is
    // remembered: files with passwords A, B, A ask three times.
    m_state.lastAcceptedPassword = info.password;
    return true;
}

bool PlaybackEngine::ReadTag() {
    if (!m_reader.ReadTag(m_tag)) {
        return false;
    }
    m_observer.TagRead(m_reader.TagOffset(), m_tag);
    return true;
}

// Frames are found by counting from the start, so even a seek to an earlier frame walks from the
// first tag. The counter and indexes must be back at their starting values before the first chunk
// is handled. Clearing the headers marks the kept frames as absent but leaves their buffers
// allocated.
void PlaybackEngine::RestartForSeek(bool& tagRead) {
    for (PassedFrame& passed : m_passed) {
        passed.header.reset();
    }
    m_reader.Restart();
    tagRead = ReadTag();
    m_state.frameCounter = 0;
    m_gsensorIndex = -1;
    m_backwardTarget = kNoBackwardTarget;
    m_reader.ResetScanPosition();
    if (m_callees.telemetry) {
        m_callees.telemetry->SetIndex(0);
    }
    SetState(m_state, m_callees, PlayerState::Seeking);
}

// Handles a chunk in a fixed order: read, decode, wait, show, count. The wait can last long enough
// for the user to change the state, so the code after it reads the state again.
PlaybackEngine::Step PlaybackEngine::HandleVideo() {
    asd::VideoFrameHeader header;
    m_reader.ReadVideoHeader(header);
    if (!header.IsValid()) {
        return Step::NextTag;
    }
    const auto jpeg = m_reader.ReadJpeg(header);
    if (jpeg == asd::AsdReader::JpegStatus::BadLength) {
        return Step::NextTag;
    }
    // Taken right after the chunk is read, while the reader still stands at its end. TurnAround
    // needs these places later.
    const ShownFrame here{true, false, m_reader.TagOffset(), m_reader.LastBackPointer(),
                          m_reader.Position()};
    const bool readable = jpeg == asd::AsdReader::JpegStatus::Read;
    ++m_videoChunks;
    // The chunk is counted, but the return comes before videoSeen is set, so passing it does not
    // itself mark the step as done.
    if (IsStepState(m_state.state) && !MovesPicture(header)) {
        // This camera shows this frame, or one further in the step's direction, already:
        // the step goes past it, so that every step changes the picture.
        MoveFrameCounter();
        if (m_callees.position) {
            m_callees.position->SliderSetPos(m_state.frameCounter);
        }
        m_observer.VideoHandled(header, m_state.frameCounter,
                                PlaybackObserver::DecodeResult::Skipped);
        return Step::EndOfChunk;
    }
    // Widened before multiplying: present-day seconds times 1000 do not fit in 32 bits.
    m_lastCaptureMs = std::int64_t{header.seconds} * 1000 + header.microseconds / 1000;
    if (!m_firstCaptureMs) {
        m_firstCaptureMs = m_lastCaptureMs;
    }

    const bool seeking = m_state.state == PlayerState::Seeking;
    // Decoded before the wait. The wait is measured from the previous frame's tick, so the
    // decoding time is absorbed by it instead of being added to each frame.
    const std::uint8_t* frame = seeking ? nullptr : DecodeJpeg(header, readable);
    if (m_firstVideo) {
        if (m_callees.window) {
            m_callees.window->ShowLogos(false);
        }
        m_firstVideo = false;
    }
    // One copy serves both the test and the call, so the pacing direction matches the state that
    // was tested.
    const PlayerState pacedState = m_state.state;
    if (pacedState == PlayerState::Playing || pacedState == PlayerState::PlayingBackward) {
        PaceFrame(header.seconds, header.microseconds, pacedState);
    }
    // Taken after the wait and before showing: the time spent on presenting or exporting this
    // frame counts towards the next wait.
    m_state.frameTick = m_clock.TickCount();

    auto result = PlaybackObserver::DecodeResult::Skipped;
    if (m_state.state != PlayerState::Seeking) {
        m_shown = here;
        m_shown.backward = IsBackwardState(m_state.state);
        ShowFrame(header, frame, true);
        result =
            frame ? PlaybackObserver::DecodeResult::Ok : PlaybackObserver::DecodeResult::Failed;
    }
    // Updated during a seek too, so the first interval after it runs from the target frame and not
    // from the frame shown before the seek.
    m_state.lastCapture = CaptureTime{header.seconds, header.microseconds};
    m_state.videoSeen = 1;
    m_lastVideoChannel = header.channel;

    MoveFrameCounter();

    // The counter has already moved past this chunk, hence the + 1: target 0 is met by the first
    // video chunk, when the counter is 1.
    if (m_state.state == PlayerState::Seeking) {
        // In 64 bits: the slider reaches INT_MAX when the header claims that many frames.
        if (std::int64_t{m_state.frameCounter} == std::int64_t{m_state.seekTarget} + 1) {
            const PlayerState resumed = m_state.savedState;
            WriteStateDirectly(m_state, m_callees, resumed);
            m_shown = here; // read going forwards
            const std::uint8_t* target = DecodeJpeg(header, readable);
            // Not exported: the picture a seek lands on is shown without being written to the AVI.
            ShowFrame(header, target, false);
            result = target ? PlaybackObserver::DecodeResult::Ok
                            : PlaybackObserver::DecodeResult::Failed;
            // The channels are 0 and 1, so 1 - channel is the other camera. When play resumes
            // instead, that camera gets its picture from its own next chunk.
            if (resumed == PlayerState::Paused || resumed == PlayerState::PausedBackward) {
                // Paused, nothing else comes to the other camera: it shows its frame
                // at or before the new position too.
                ShowPassedFrame(1 - header.channel);
            }
            if (m_callees.window) {
                m_callees.window->EnableTransportButtons(true);
            }
        } else if (readable) {
            // Overwrites the camera's earlier one, so at the target each slot holds the last
            // readable frame before it.
            KeepPassedFrame(header);
        }
    } else if (m_callees.position) {
        // Not reached during a seek, nor for its target frame, so the engine leaves the slider
        // where it is until the next frame.
        m_callees.position->SliderSetPos(m_state.frameCounter);
    }
    m_observer.VideoHandled(header, m_state.frameCounter, result);
    return Step::EndOfChunk;
}

// The bytes are copied because the reader goes on to later chunks before it is known whether this
// frame will be needed.
void PlaybackEngine::KeepPassedFrame(const asd::VideoFrameHeader& header) {
    PassedFrame& passed = m_passed[header.channel];
    passed.header = header;
    passed.jpeg.assign(m_reader.JpegData(), m_reader.JpegData() + m_reader.JpegSize());
}

// Without a kept frame, for example in a one-camera recording, the window is left as it is.
void PlaybackEngine::ShowPassedFrame(int channel) {
    PassedFrame& passed = m_passed[channel];
    if (!passed.header) {
        return;
    }
    const std::uint8_t* frame =
        m_callees.video ? m_callees.video->Decode(channel, passed.jpeg.data(),
                                                  static_cast<std::uint32_t>(passed.jpeg.size()),
                                                  640, 480)
                        : nullptr;
    ShowFrame(*passed.header, frame, false);
}

void PlaybackEngine::MoveFrameCounter() {
    const PlayerState state = m_state.state;
    if (IsForwardState(state)) {
        ++m_state.frameCounter;
    } else if (IsBackwardState(state)) {
        --m_state.frameCounter;
    }
}

// Strictly later or earlier: with 5,000,000 on screen, a forward step takes 5,066,000 and passes
// over 5,000,000 itself. A camera that has shown nothing yet accepts any frame.
bool PlaybackEngine::MovesPicture(const asd::VideoFrameHeader& header) const {
    const std::optional<std::int64_t>& shown = m_onScreenUs[header.channel];
    if (!shown) {
        return true;
    }
    const std::int64_t capture = std::int64_t{header.seconds} * 1000000 + header.microseconds;
    return m_state.state == PlayerState::StepBackward ? capture < *shown : capture > *shown;
}

// A JPEG the reader could not hold, or no decoder to give it to, counts as a failed decode.
const std::uint8_t* PlaybackEngine::DecodeJpeg(const asd::VideoFrameHeader& header, bool readable) {
    if (!readable || m_callees.video == nullptr) {
        return nullptr;
    }
    return m_callees.video->Decode(header.channel, m_reader.JpegData(), m_reader.JpegSize(), 640,
                                   480);
}

void PlaybackEngine::ShowFrame(const asd::VideoFrameHeader& header, const std::uint8_t* frame,
                               bool exporting) {
    const int channel = header.channel;
    // A failed decode leaves the old picture on screen, and m_onScreenUs with it, so steps go on
    // comparing with what is really shown.
    if (frame == nullptr) {
        if (m_callees.video) {
            m_callees.video->ResetDecoder(channel);
        }
        return;
    }
    // A frame comes only from the video role's decoder, so the role is present here.
    m_callees.video->Present(channel, frame, channel == 0 ? 1 : 0, 640,
                             header.height == 240 ? 240 : 480, 1, header.seconds,
                             header.microseconds);
    m_onScreenUs[channel] = std::int64_t{header.seconds} * 1000000 + header.microseconds;
    // Must follow Present: the export asks the presenter for its last overlay text, which should
    // belong to this frame.
    if (exporting && m_state.exportActive == 1) {
        WriteExportFrame(channel, frame);
    }
}

void PlaybackEngine::WriteExportFrame(int channel, const std::uint8_t* frame) {
    char overlay[128];
    m_callees.video->GetOverlayText(channel, overlay, sizeof overlay);
    // Formatted whole, then cut to the 100 bytes of the export text.
    char text[256];
    // Speed and position come from the latest GPS chunk, so frames between two of them repeat the
    // same values.
    std::snprintf(text, sizeof text, "%s SPEED %d %s  %s%c %s%c", overlay, m_state.currentSpeed,
                  asd::SpeedUnitText(m_state.infoBlock.speedUnit), m_gps.latitude,
                  m_gps.latitudeHemisphere, m_gps.longitude, m_gps.longitudeHemisphere);
    std::memcpy(m_exportText, text, sizeof m_exportText - 1);
    m_exportText[sizeof m_exportText - 1] = '\0';
    if (m_callees.exporting) {
        m_callees.exporting->AviWriteFrame(channel, m_bitmap, frame, m_state.exportElapsed / 10,
                                           m_exportText);
    }
}

PlaybackEngine::Step PlaybackEngine::HandleSound() {
    asd::SoundBlockHeader header;
    // Read whatever the state, so the reader ends up behind the chunk even when the sound is
    // dropped.
    m_reader.ReadSound(header);
    asd::SoundBlock& block = m_reader.Sound();
    // CheckSoundBlock comes last because it may swap the block in place, which is wanted just for
    // a block that could be used. An export takes sound at any speedFactor, the speaker only at 0.
    // A block with 2000 or fewer counted values is dropped.
    if (m_state.state == PlayerState::Playing &&
        (m_state.exportActive == 1 || m_state.speedFactor == 0) && CheckSoundBlock(block) > 2000) {
        UseSoundBlock(block);
    }
    return Step::EndOfChunk;
}

void PlaybackEngine::UseSoundBlock(asd::SoundBlock& block) {
    if (m_state.exportActive == 1) {
        // An export returns below without touching the speaker, so nothing here waits for sound to
        // be played.
        const ExportTerms terms = m_state.exportTerms;
        if (m_callees.exporting && terms.rearSound == 1) {
            m_callees.exporting->AviWriteSound(0, block.data(), asd::kSoundBlockSize);
        }
        if (m_callees.exporting && terms.frontSound == 1) {
            m_callees.exporting->AviWriteSound(1, block.data(), asd::kSoundBlockSize);
        }
        return;
    }
    // At most two blocks wait at the speaker, so its clock holds the video in step.
    // The bytes written and the speaker's position are both counted modulo 2^32, so
    // the difference stays right when they wrap (after about 37 hours of sound). A
    // block the speaker did not take (no sound device) is not counted, so nothing
    // waits for a device that plays nothing. The wait also ends when playback is told
    // to finish. Without a speaker no block is taken.
    SpeakerCallees* speaker = m_callees.speaker;
    if (speaker == nullptr) {
        return;
    }
    constexpr auto kBlockBytes = static_cast<std::uint32_t>(asd::kSoundBlockSize);
    const std::uint32_t written =
        static_cast<std::uint32_t>(m_state.soundBlocksWritten) * kBlockBytes;
    // Example with block size B: after two blocks, written is 2B. At position B/2 the rest is
    // 1.5B, so it waits; at position B the rest is B, and the third block goes in.
    while (written - speaker->SpeakerGetPosition() > kBlockBytes && m_state.running == 1) {
        m_clock.SoundWait();
    }
    if (speaker->SpeakerWrite(block.data(), asd::kSoundBlockSize) > 0) {
        ++m_state.soundBlocksWritten;
    }
}

PlaybackEngine::Step PlaybackEngine::HandleGSensor() {
    asd::GSensorSample sample;
    m_reader.ReadGSensor(sample);
    // Such a sample moves the index in neither direction, so forward and backward passes count the
    // same samples.
    if (!sample.InRange()) {
        return Step::EndOfChunk;
    }
    const PlayerState state = m_state.state;
    TelemetryCallees* telemetry = m_callees.telemetry;
    if (IsForwardState(state)) {
        // Raised before use: from -1, the first sample gets index 0.
        ++m_gsensorIndex;
        if (telemetry) {
            telemetry->AddSample(sample, m_gsensorIndex);
        }
    } else if (IsBackwardState(state)) {
        // Going back only moves the index, since the sample was stored on the way forward. Passing
        // sample 0 backwards returns to -1.
        --m_gsensorIndex;
        if (telemetry) {
            telemetry->SetIndex(m_gsensorIndex);
        }
    }
    return Step::EndOfChunk;
}

PlaybackEngine::Step PlaybackEngine::HandleGps() {
    m_reader.ReadGps(m_gps);
    // Tested before anything is passed on, so the ending record's speed and position reach no
    // display.
    if (m_gps.EndsFile()) {
        return Step::EndOfFile;
    }
    m_state.currentSpeed = m_gps.speed;
    TelemetryCallees* telemetry = m_callees.telemetry;
    if (telemetry) {
        telemetry->SetSpeed(m_gps.speed);
        telemetry->SetGps(m_gps);
    }
    // The chunk names no camera here, so the date goes to the one whose video chunk was handled
    // last.
    if (m_state.fileVersion == 5 && m_callees.video) {
        // The same text as FormatGpsDateText builds, without allocating per chunk.
        char date[80];
        // The year is widened before adding 2000 (24 gives 2024), so an extreme value from a
        // damaged file cannot overflow int.
        std::snprintf(date, sizeof date, "%04lld-%02d-%02d %02d:%02d:%02d\n",
                      static_cast<long long>(m_gps.year) + 2000, m_gps.month, m_gps.day, m_gps.hour,
                      m_gps.minute, m_gps.second);
        m_callees.video->SetDateText(m_lastVideoChannel, date);
    }
    if (telemetry) {
        telemetry->SetPosition(m_gps.latitude, m_gps.longitude);
    }
    return Step::EndOfChunk;
}

// An unknown tag resynchronises: backwards one byte before the last scan position,
// forwards at the next two bytes.
PlaybackEngine::Step PlaybackEngine::HandleUnknownTag() {
    if (IsBackwardState(m_state.state)) {
        m_reader.ScanBackward();
    }
    // Not EndOfChunk, so m_backwardTarget keeps its value and still bounds the walk after the
    // resynchronisation.
    return Step::NextTag;
}

// Going forwards, the reader already stands at the next tag and nothing moves. Going backwards, it
// is sent to the preceding chunk before a step pauses, so the next backward step begins there.
void PlaybackEngine::EndOfChunk() {
    m_reader.SetScanToLastBackPointer();
    if (IsBackwardState(m_state.state)) {
        // Each backward move must land below the one before it (and below the chunk
        // itself). A damaged file whose back-pointers, or a resynchronisation, lead
        // back to a chunk already passed ends backward play as the start of the stream
        // does, so the walk always ends.
        const std::uint32_t back = m_reader.LastBackPointer();
        // Example: the chunk at 9000 points back to 7000, which becomes the target. If the chunk
        // at 7000 points to 8000, that is not below 7000, and play pauses.
        if (back == 0 || back >= std::min(m_reader.TagOffset(), m_backwardTarget)) {
            SetState(m_state, m_callees, PlayerState::Paused);
        } else {
            m_reader.MoveToLastBackPointer();
            m_backwardTarget = back;
        }
    } else {
        // Forward play lifts the bound, so a later backward run may start from further on in the
        // file.
        m_backwardTarget = kNoBackwardTarget;
    }
    // Read again, as the branch above may have paused already. Sound, GPS and G-sensor chunks
    // leave videoSeen alone, so a step runs on through them until a frame was handled.
    const PlayerState state = m_state.state;
    if (IsStepState(state) && m_state.videoSeen == 1) {
        SetState(m_state, m_callees, PlayerState::Paused);
    }
}

void PlaybackEngine::PaceFrame(std::int32_t seconds, std::int32_t microseconds, PlayerState state) {
    if (m_state.running == 0) {
        return;
    }
    // lastCapture is still the previous frame's time here, because HandleVideo updates it after
    // pacing. Without a usable interval the frame is shown at once, and the halving stays pending
    // for the next one.
    auto interval = CaptureInterval(m_state.lastCapture, CaptureTime{seconds, microseconds},
                                    state == PlayerState::PlayingBackward);
    if (!interval) {
        return;
    }
    if (m_state.halveNextInterval) {
        *interval /= 2;
        m_state.halveNextInterval = false;
    }
    // An export adds up the time instead of waiting it out, so it is not held to the speed of
    // play.
    if (m_state.exportActive == 1) {
        AccountExportTime(m_state, m_callees, m_observer, *interval);
        return;
    }
    m_clock.WaitForFrame(static_cast<int>(*interval), FrameDelay(*interval, m_state.speedFactor));
}

int PlaybackEngine::CheckSoundBlock(asd::SoundBlock& block) {
    // The block's size must be even, as the loop takes bytes in pairs. A second call on the same
    // version-5 block would swap the bytes back, so each block may pass through here once.
    const int count = CountZeroByteValues(block.data(), block.size());
    if (m_state.fileVersion == 5) {
        for (std::size_t i = 0; i < block.size(); i += 2) {
            std::swap(block[i], block[i + 1]);
        }
    }
    return count;
}
