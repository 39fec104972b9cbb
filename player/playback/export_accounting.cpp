/*
 * Adds a frame's interval to the export's elapsed time and then does one of three things: ends the
 * export, reports one more second, or only tells the observer.
 */
#include "export_accounting.h"

#include "player_ops.h"

void AccountExportTime(EngineState& state, const PlaybackCallees& callees,
                       PlaybackObserver& observer, std::int64_t interval) {
    const int elapsed = state.exportElapsed += static_cast<int>(interval);
    const int duration = state.exportTerms.load().duration;
    if (static_cast<unsigned>(duration) * 1000u < static_cast<unsigned>(elapsed)) {
        observer.ExportAccounted(elapsed, state.exportSecondsReported);
        // The export is off and playback paused before the final report, which may block until its
        // owner has taken it.
        state.exportActive = 0;
        SetState(state, callees, PlayerState::Paused);
        if (callees.exporting) {
            callees.exporting->AviProgress(duration, kAviProgressDone);
        }
    } else if (static_cast<unsigned>(state.exportSecondsReported) * 1000u <
               static_cast<unsigned>(elapsed)) {
        // Rises by one per call: at 2500 ms with 1 reported, this call reports 2 and the next 3.
        const int reported = ++state.exportSecondsReported;
        observer.ExportAccounted(elapsed, reported);
        if (callees.exporting) {
            callees.exporting->AviProgress(reported, kAviProgressSeconds);
        }
    } else {
        observer.ExportAccounted(elapsed, state.exportSecondsReported);
    }
}
