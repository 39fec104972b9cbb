/*
 * Builds a snapshot's file name from the capture stamp, an underscore, the camera name and the
 * extension.
 */
#include "snapshot_name.h"

#include "capture_stamp.h"

std::string SnapshotFileName(std::int32_t seconds, std::int32_t microseconds,
                             std::string_view camera) {
    std::string name = CaptureStamp(seconds, microseconds);
    name += '_';
    name += camera;
    name += ".png";
    return name;
}
