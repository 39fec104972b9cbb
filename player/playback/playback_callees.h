// What the playback engine drives, by role: each role is a small interface whose header
// says which thread calls what. The engine, the playlist and the commands take them as
// one bundle of pointers; a role left null is absent and nothing of it is called:
//   - no position, telemetry or window: the values go nowhere;
//   - no video: no frame is decoded, so none is shown or exported, and the overlay
//     text of an export is empty;
//   - no speaker: no block is taken, so the engine never waits for the sound;
//   - no export: the export's frames, sound and progress go nowhere;
//   - no prompts: messages go unseen and a protected recording is refused.
// The main window fills every role; asdtool, the benchmarks and the tests fill only
// the roles they use.
#pragma once

#include "export_callees.h"
#include "position_callees.h"
#include "prompt_callees.h"
#include "speaker_callees.h"
#include "telemetry_callees.h"
#include "video_callees.h"
#include "window_callees.h"

struct PlaybackCallees {
    PositionCallees* position = nullptr;
    TelemetryCallees* telemetry = nullptr;
    VideoCallees* video = nullptr;
    SpeakerCallees* speaker = nullptr;
    ExportCallees* exporting = nullptr;
    PromptCallees* prompts = nullptr;
    WindowCallees* window = nullptr;
};
