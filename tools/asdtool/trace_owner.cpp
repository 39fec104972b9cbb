/*
 * Plays a script against the engine with no user present: engine callbacks are turned into JSON
 * events, and some of them are also the points where script commands fire. Commands go through
 * m_commands, so they act on the engine as a click or slider release would. The run ends through
 * EndRun, reached when enough files have ended, when the tag limit is passed, or when a paused
 * wait finds no idle command left.
 */
#include "trace_owner.h"

#include "json_text.h"
#include "tick_count.h"

namespace {

const char* DecodeName(PlaybackObserver::DecodeResult result) {
    switch (result) {
    case PlaybackObserver::DecodeResult::Ok:
        return "ok";
    case PlaybackObserver::DecodeResult::Failed:
        return "failed";
    case PlaybackObserver::DecodeResult::Skipped:
        return "skipped";
    }
    return "";
}

} // namespace

TraceDecoders::TraceDecoders() {
    for (CJpegDecoder& decoder : channels) {
        decoder.Init();
    }
}

// Members are built in declaration order, not in the order of this list. m_options comes first
// because the password is read from it after the move, and m_commands comes last because Callees()
// hands it the addresses of the members before it.
TraceOwner::TraceOwner(EngineState& state, TraceOptions options, std::ostream* out,
                       TraceDecoders& decoders)
    : m_options(std::move(options)), m_events(out), m_slider(m_events, m_face),
      m_telemetry(m_events), m_video(m_events, decoders.channels), m_speaker(m_events),
      m_export(m_events), m_prompts(m_events, m_options.password), m_window(m_events, m_face),
      m_commands(state, Callees(), *this, *this) {}

void TraceOwner::Run(ScriptCommand& command) {
    // Marked before the command is carried out, so a callback that arrives meanwhile cannot pick
    // the same command again.
    command.fired = true;
    switch (command.kind) {
    case ScriptCommand::Kind::Click:
        m_commands.OnSkinClick(command.element.c_str());
        break;
    case ScriptCommand::Kind::Speed:
        m_commands.OnSkinValue("PlaySpeedControl", command.value);
        break;
    case ScriptCommand::Kind::Seek:
        // BeginSeekOnSlider clears sliderEnabled. A seek that comes while it is clear is dropped,
        // not postponed, since the command already counts as fired.
        if (m_face.sliderEnabled) {
            m_commands.OnSeekReleased(command.value);
        }
        break;
    }
}

// Ends the run as the user would: the stop command, before the playlist looks at the state.
void TraceOwner::EndRun() {
    if (m_endedRun) {
        return;
    }
    // Set before the stop command, so a nested or later call returns at once and the stop is
    // issued a single time.
    m_endedRun = true;
    m_commands.StopSequence();
}

bool TraceOwner::IsElementActive(const char* name) {
    const auto found = m_face.transportEnabled.find(name);
    // An element with no entry in the map counts as active; only an explicit false disables it.
    return found == m_face.transportEnabled.end() || found->second;
}

std::uint32_t TraceOwner::TickCount() {
    return MonotonicTickCount();
}

void TraceOwner::WaitForFrame(int interval, std::uint32_t delay) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "pace"}, {"interval", interval}, {"delay", delay}};
    });
}

void TraceOwner::PausedWait() {
    // Runs one idle command per wait, in script order, so the engine can react before the next
    // one. When none is left, the run ends instead of waiting on.
    for (ScriptCommand& command : m_options.script) {
        if (command.trigger == ScriptCommand::Trigger::Idle && !command.fired) {
            Run(command);
            return;
        }
    }
    EndRun();
}

void TraceOwner::FileStarting(int index, const char* path) {
    // Start commands run once, at the first file and before its "file" event is printed.
    if (!m_started) {
        m_started = true;
        for (ScriptCommand& command : m_options.script) {
            if (command.trigger == ScriptCommand::Trigger::Start && !command.fired) {
                Run(command);
            }
        }
    }
    m_events.Emit([&]() -> Event {
        return {{"ev", "file"}, {"index", index}, {"path", JsonText(path)}};
    });
}

void TraceOwner::FileEnded(int result) {
    m_events.Emit([&]() -> Event { return {{"ev", "end"}, {"result", result}}; });
    // Counts endings, not distinct files: with files = 2, the second ending stops the run even if
    // the same file was played twice.
    if (++m_filesPlayed >= m_options.files) {
        EndRun();
    }
}

void TraceOwner::HeaderRead(const asd::AsdHeader& header) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "header"}, {"version", header.version}, {"frames", header.frameCount}};
    });
}

void TraceOwner::TagRead(std::int64_t, std::uint16_t) {
    // A limit of 100 lets 100 tags pass and stops at the 101st. With limit 0 the test stops early
    // and nothing is counted.
    if (m_options.tagLimit > 0 && ++m_tagsRead > m_options.tagLimit && !m_walkTooLong) {
        m_walkTooLong = true;
        EndRun();
    }
}

void TraceOwner::VideoHandled(const asd::VideoFrameHeader& h, int counter, DecodeResult result) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "video"},      {"ch", h.channel},
                {"width", h.width},   {"height", h.height},
                {"sec", h.seconds},   {"usec", h.microseconds},
                {"counter", counter}, {"decode", DecodeName(result)}};
    });
    // Counts chunks across all files and whatever the decode result, so v12 fires right after the
    // event of the run's 12th chunk.
    ++m_videoChunks;
    for (ScriptCommand& command : m_options.script) {
        if (command.trigger == ScriptCommand::Trigger::Video && !command.fired &&
            command.videoNumber == m_videoChunks) {
            Run(command);
        }
    }
}

void TraceOwner::ExportAccounted(int elapsed, int seconds) {
    m_events.Emit([&]() -> Event {
        return {{"ev", "export"}, {"elapsed", elapsed}, {"seconds", seconds}};
    });
}
