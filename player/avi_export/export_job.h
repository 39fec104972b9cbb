// One export of the recording playing, in the engine's export mode: Start opens the
// chosen writers and switches export mode on, the engine writes through the job's
// writers and reports progress (AviProgress, an AviProgressCode, handed to Report),
// Stop switches it off and closes the files. The job's Status says whether it runs,
// how far it got and how it ended. The player's export command and asdtool export run
// this one job.
//
// Threads: Start, Report, Stop and Status run on the thread that owns the job (the UI
// thread in the player, the command's thread in asdtool); the playback thread writes
// through Writers() between Start and Stop (see ExportWriters).
#pragma once

#include "engine_state.h"
#include "export_callees.h"
#include "export_status.h"
#include "export_writers.h"
#include "playback_callees.h"
#include "user_prompts.h"

#include <cstdint>
#include <string>
#include <vector>

class ExportJob {
public:
    // `callees`: whose window sees the state the job sets (none in asdtool).
    ExportJob(EngineState& state, PlaybackCallees callees) : m_state(state), m_callees(callees) {}

    // Sets the request's terms, opens its writers on files named after `baseName`, then
    // switches export mode on and plays; the status is then a fresh running one. False,
    // with the files this start made deleted, export mode off and the status not running,
    // when a writer cannot be opened (after the encoder message when the encoder is
    // missing).
    bool Start(const AviExportRequest& request, const std::string& baseName, UserPrompts& prompts);
    // The engine's progress report (AviProgress) of the running export.
    void Report(int seconds, AviProgressCode code);
    // Pauses playback that still runs, switches export mode off and closes the chosen
    // writers, keeping their files. The status then names the files whose writing
    // failed, each with its first failure.
    void Stop();
    const ExportStatus& Status() const { return m_status; }
    // After Stop: the video frames in the chosen files, and the files themselves.
    std::int64_t FramesWritten() const { return m_writers.FramesWritten(m_request); }
    std::vector<std::string> FileNames() const { return m_writers.FileNames(m_request); }
    // After Stop: removes the files when the export is not to be kept.
    void DeleteFiles() { m_writers.CloseAndDelete(); }

    // The engine's export callees write through these.
    ExportWriters& Writers() { return m_writers; }

private:
    EngineState& m_state;
    PlaybackCallees m_callees;
    ExportWriters m_writers;
    AviExportRequest m_request; // the export running or last run
    ExportStatus m_status;
};
