// The choices the recorder offers for its listed settings: the items of each list in the
// settings dialog, in the order of the values the file holds, and the time zones.
#pragma once

#include <array>

// QPVAL less 3 indexes these.
inline constexpr std::array<const char*, 3> kQualityItems = {"High", "Standard", "Normal"};
// GSENSOR indexes these.
inline constexpr std::array<const char*, 4> kGSensorItems = {"High", "Normal", "Low", "Very Low"};
// PRERECTIME less 1 indexes these.
inline constexpr std::array<const char*, 3> kPreRecordingItems = {"1 Minute", "2 Minute",
                                                                  "3 Minute"};

// SPUNIT: 0 km/h, 1 mile/h, 2 knot.
inline constexpr int kSpeedUnitCount = 3;

struct TimeZone {
    const char* text;       // as the list shows it, with one leading blank
    bool hasDaylightSaving; // false: DST is always 0 in this zone
};

// TZ indexes these.
inline constexpr std::size_t kTimeZoneCount = 34;
extern const std::array<TimeZone, kTimeZoneCount> kTimeZones;

// True when `index` names one of the zones of kTimeZones without daylight saving time, where DST
// must be 0. An index outside the list names no such zone.
bool ZoneWithoutDaylightSaving(int index);
