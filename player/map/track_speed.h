// The speed a GPS record holds, in the recording's unit, as km/h: the unit the map's
// track colours are scaled in.
#pragma once

#include <string_view>

// `unitText` is the recording's unit as the player shows it ("Km/h", "MPH", "Knot");
// any other text leaves the speed as it is.
int SpeedInKmh(int speed, std::string_view unitText);
