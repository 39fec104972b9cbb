// A GPS record's position as signed decimal degrees and its time as UTC.
#pragma once

#include "asd_format.h"

#include <cstdint>
#include <optional>
#include <string>

namespace asd {

// The latitude text signed by its hemisphere letter ("-37.5665" in the south); none
// when the text is not "ddd.ddd" decimal degrees with N or S, within 90 degrees.
std::optional<std::string> DecimalLatitude(const GpsRecord& record);
// The same for the longitude: E or W, within 180 degrees.
std::optional<std::string> DecimalLongitude(const GpsRecord& record);

// "YYYY-MM-DDThh:mm:ssZ" of the record's date (year plus 2000) and time; none for an
// impossible date.
std::optional<std::string> GpsUtcText(const GpsRecord& record);
// The same moment as seconds since 1970.
std::optional<std::int64_t> GpsUtcSeconds(const GpsRecord& record);

} // namespace asd
