// The main window's side of the export dialog's requests (UM_AVI_CONTROL): start an
// export with the dialog's request, stop the running one, and the export job's status
// that the dialog shows. UI thread only.
#pragma once

#include "engine_state.h"
#include "export_status.h"

inline constexpr int UM_AVI_CONTROL = 0x405;  // dialog to main window: 0 start, 1 stop
inline constexpr int UM_AVI_PROGRESS = 0x406; // engine to the job's owner: an AviProgressCode

class AviExportControl {
public:
    virtual ~AviExportControl() = default;
    // False when the export could not start (its writers cannot be opened); nothing
    // is left running or written then.
    virtual bool StartExport(const AviExportRequest& request) = 0;
    // Stops the running export; the status then names the files whose writing failed,
    // which keep what was written before the failure.
    virtual void StopExport() = 0;
    virtual const ExportStatus& Export() const = 0;
};
