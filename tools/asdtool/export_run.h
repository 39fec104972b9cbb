// One run of `asdtool export`: a stretch of one recording through the engine's
// export mode into the same AVI writers the player's export dialog uses.
#pragma once

#include "engine_state.h"
#include "export_failure.h"
#include "user_prompts.h"

#include <functional>
#include <string>
#include <vector>

struct ExportOptions {
    std::string file;
    AviExportRequest request; // directory, cameras, sounds and duration
    int from = 0;             // slider position to start at
    bool gpx = false;         // a GPX track beside each AVI
    std::string password;
};

struct ExportResult {
    std::vector<std::string> files;      // whole AVI (and GPX) files written
    std::vector<ExportFailure> failures; // AVI files cut short by a failed write
    int seconds = 0;                     // recording seconds exported
    std::string error;                   // why nothing was exported
    int signal = 0;                      // SIGINT or SIGTERM that ended the export early
};

// False, with result.error set, when nothing was exported; no file is left then.
// True with result.failures when a write failed after frames were written: those
// files keep what was written before the failure.
// SIGINT or SIGTERM during the run ends the export as the dialog's Stop does: the
// files keep what was written, closed with their index, and result.signal names it.
bool RunExport(const ExportOptions& options, UserPrompts& prompts,
               const std::function<void(int)>& progress, ExportResult& result);
