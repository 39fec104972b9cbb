// Export time: while an export runs, the engine does not wait between frames but adds
// each paced interval to the export's elapsed time. Every further whole second is
// reported as progress; passing the requested duration ends the export and pauses.
// Playback thread.
#pragma once

#include "engine_state.h"
#include "playback_callees.h"
#include "playback_observer.h"

#include <cstdint>

void AccountExportTime(EngineState& state, const PlaybackCallees& callees,
                       PlaybackObserver& observer, std::int64_t interval);
