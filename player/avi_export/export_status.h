// What an export job shows its owner: whether an export runs, how far it got and how
// the last one ended. The export dialog draws itself from this alone.
#pragma once

#include "export_failure.h"

#include <vector>

struct ExportStatus {
    bool running = false;    // started and not yet stopped
    int seconds = 0;         // recording seconds exported, as the engine last reported
    int duration = 0;        // the seconds to export
    bool reachedEnd = false; // the engine reported the duration reached: time to stop
    // Once stopped: the files whose writing failed.
    std::vector<ExportFailure> failures;
};
