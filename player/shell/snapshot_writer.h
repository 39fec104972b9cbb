// Saves a picture of a video window as a PNG file with a line of text beside it.
#pragma once

#include <QImage>
#include <QString>

// The PNG text key that holds the telemetry line.
inline constexpr const char* kSnapshotTextKey = "Description";

// Writes `picture` to `path` as PNG with `telemetry` in its text chunk. The file appears
// whole or not at all; an existing file of that name is replaced. Returns "" on success,
// otherwise why it failed.
QString SaveSnapshot(const QImage& picture, const QString& path, const QString& telemetry);
