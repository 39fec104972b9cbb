// The two cameras' writers of an export: opened together for a request, fed by
// the engine's export mode, closed by the stop step. Index 0 is the rear camera
// (channel 0), index 1 the front camera (channel 1).
//
// Threads: OpenWriters, CloseChosen, CloseAndDelete, FramesWritten and FileNames run on
// the thread that starts and stops the export (the UI thread in the player, the
// command's thread in asdtool), never while another of them runs. Between the open and
// the close the playback thread writes through Writer(channel).WriteFrame and WriteSound
// only; the writers array itself never changes, so Writer needs no lock. A close waits
// for the write in progress and drains the writer's queue (CAviWriter), so it may run
// while the playback thread still writes: a later write finds the writer closed.
#pragma once

#include "avi_writer.h"
#include "engine_state.h"
#include "export_failure.h"
#include "frame_bitmap.h"
#include "user_prompts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kExportRate = 100; // positions count 10 ms
inline constexpr FrameBitmapInfo kExportBitmap = FrameBitmapInfo::Make(640, 480, 3);

inline constexpr char kEncoderMessage[] =
    "Incorrect encoder Install. Please restart the program.\r\nYou should execute with "
    "computer manager account when it runs in Windows Vista PC";

class ExportWriters {
public:
    CAviWriter& Writer(int channel) { return m_writers[channel]; }

    // Opens "<dir>/<base>_front.avi" when front video is chosen, then
    // "<dir>/<base>_rear.avi" when rear video is. An earlier export is never written
    // over: when a chosen file exists, the base takes " (2)", " (3)"... until none does.
    // 0 when every chosen writer is ready; -1 otherwise, after the encoder message when
    // the encoder was missing. On -1 the caller runs CloseAndDelete.
    int OpenWriters(const AviExportRequest& request, const std::string& baseName,
                    UserPrompts& prompts, const FrameBitmapInfo& bitmap = kExportBitmap);
    // The stop step: closes the chosen cameras' writers, keeping their files. The
    // files whose writing failed, each with its first failure; empty when all are whole.
    std::vector<ExportFailure> CloseChosen(const AviExportRequest& request);
    // The video frames in the chosen cameras' files; read after CloseChosen.
    std::int64_t FramesWritten(const AviExportRequest& request) const;
    // After a failed start: closes both writers and deletes the files this start
    // created (never a file that was there before it).
    void CloseAndDelete();
    // The files the chosen writers write.
    std::vector<std::string> FileNames(const AviExportRequest& request) const;

private:
    // 0 ready, otherwise the failing result (a file that cannot be opened counts as 1).
    int OpenOne(CAviWriter& writer, const std::string& path, const FrameBitmapInfo& bitmap);

    std::array<CAviWriter, 2> m_writers;
    std::vector<std::string> m_openedFiles;
};
