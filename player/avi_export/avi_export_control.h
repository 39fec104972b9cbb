// The main window's side of the export dialog's requests (UM_AVI_CONTROL): start an
// export with the dialog's request, or stop the running one. UI thread only.
#pragma once

#include "engine_state.h"
#include "export_callees.h"
#include "export_failure.h"

#include <vector>

inline constexpr int UM_AVI_CONTROL = 0x405;  // dialog to main window: 0 start, 1 stop
inline constexpr int UM_AVI_PROGRESS = 0x406; // to the dialog: an AviProgressCode

class AviExportControl {
public:
    virtual ~AviExportControl() = default;
    // False when the export could not start (its writers cannot be opened); nothing
    // is left running or written then.
    virtual bool StartExport(const AviExportRequest& request) = 0;
    // The files whose writing failed; they keep what was written before the failure.
    virtual std::vector<ExportFailure> StopExport() = 0;
};
