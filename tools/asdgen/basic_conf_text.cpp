/*
 * Joins the fields of a BasicConf into the settings text in one fixed key order; numbers pass
 * through std::to_string and texts are copied unchanged, so an empty password still gives its
 * line, "PW : " with the trailing space.
 */
#include "basic_conf_text.h"

namespace asdgen {

std::string BasicConfText(const BasicConf& c) {
    auto line = [](const char* key, const std::string& value) {
        return std::string(key) + " : " + value + "\n";
    };
    auto number = [&](const char* key, int value) { return line(key, std::to_string(value)); };
    return number("RESOLUTION", c.resolution) + number("QPVAL", c.qpval) +
           number("GSENSOR", c.gsensor) + number("USEAUDIO", c.useAudio) +
           number("PRERECTIME", c.preRecTime) + number("USEPW", c.usePassword) +
           line("PW", c.password) + number("TZ", c.timeZone) + number("DST", c.daylightSaving) +
           number("SPUNIT", c.speedUnit) + line("NUMOFVEHICLE", c.vehicleNumber) +
           number("USEGSENSOR", c.useGSensor) + number("DISERASEBTN", c.disableEraseButton);
}

} // namespace asdgen
