// The incident report: one PDF about a moment of a recording, drawn with Qt's PDF
// writer (Qt Gui, no widgets): text as text, plots and the track as vector paths, and
// the recorder's own JPEGs as the only images.
#pragma once

#include "recording_walk.h"

#include <filesystem>
#include <string>

namespace evidence {

struct ReportRequest {
    std::filesystem::path recording;
    asd::CaptureMicros at = 0;
    double beforeSeconds = 10;
    double afterSeconds = 5;
    std::string operatorName; // empty: not shown
    std::filesystem::path out;
};

// Writes the report; "" on success, otherwise what failed (no file is left behind).
// Needs a QGuiApplication for its fonts.
std::string WriteIncidentReport(const ReportRequest& request);

// "REC00000021-report-20260101-080005.pdf": a report's file name in a bundle.
std::string ReportFileName(const std::filesystem::path& recording, asd::CaptureMicros at);

} // namespace evidence
