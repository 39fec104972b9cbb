/*
 * Holds the time zone list and answers which zones have no daylight saving time. A zone's position
 * is its TZ value, so inserting or moving an entry changes the meaning of values already stored on
 * cards.
 */
#include "settings_choices.h"

const std::array<TimeZone, kTimeZoneCount> kTimeZones = {{
    {" GMT-12:00", false}, {" GMT-11:00", false}, {" GMT-10:00", true},  {" GMT-09:00", true},
    {" GMT-08:00", true},  {" GMT-07:00", true},  {" GMT-06:00", true},  {" GMT-05:00", true},
    {" GMT-04:30", false}, {" GMT-04:00", true},  {" GMT-03:30", true},  {" GMT-03:00", true},
    {" GMT-02:00", true},  {" GMT-01:00", true},  {" GMT+00:00", true},  {" GMT+01:00", true},
    {" GMT+02:00", true},  {" GMT+03:00", true},  {" GMT+03:30", false}, {" GMT+04:00", true},
    {" GMT+04:30", false}, {" GMT+05:00", true},  {" GMT+05:30", false}, {" GMT+05:45", false},
    {" GMT+06:00", true},  {" GMT+06:30", false}, {" GMT+07:00", true},  {" GMT+08:00", true},
    {" GMT+09:00", true},  {" GMT+09:30", true},  {" GMT+10:00", true},  {" GMT+11:00", false},
    {" GMT+12:00", true},  {" GMT+13:00", true},
}};

// The range test comes first and guards the array access: 8 (GMT-04:30) gives true, 14 (GMT+00:00)
// false, and -1 or 34 false without a lookup.
bool ZoneWithoutDaylightSaving(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < kTimeZones.size() &&
           !kTimeZones[static_cast<std::size_t>(index)].hasDaylightSaving;
}
