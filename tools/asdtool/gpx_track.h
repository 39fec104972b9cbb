// The GPS track of recordings as GPX 1.1: one track per recording, one point per accepted GPS
// record, with its time (UTC) and its speed and heading as extensions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "asd_format.h"

struct GpxPoint {
    std::string latitude;            // decimal degrees, negative in the south
    std::string longitude;           // decimal degrees, negative in the west
    std::optional<std::string> time; // "YYYY-MM-DDThh:mm:ssZ"; none for an impossible date
    int speed = 0;
    int heading = 0;
};

struct GpxTrack {
    std::string name;      // the recording's file name
    std::string speedUnit; // "Km/h", "MPH", "Knot"; empty when the recording names none
    std::vector<GpxPoint> points;
    int leftOut = 0; // accepted records whose position is not in decimal degrees
};

// The point of a GPS record; none when its latitude or longitude text is not decimal degrees
// with a hemisphere letter (N/S, E/W) inside the range of the globe.
std::optional<GpxPoint> GpxPointOf(const asd::GpsRecord& record);

// Reads the GPS records of one recording on the recording walk; nothing, and `error` set,
// when the file cannot be read as a recording.
std::optional<GpxTrack> ReadGpxTrack(const std::string& path, std::string& error);

// The whole GPX document.
std::string GpxDocument(const std::vector<GpxTrack>& tracks);
