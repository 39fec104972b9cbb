// The text of the recorder's settings file (configs/basic_conf): thirteen lines of a
// key, " : " and a value, each ended by a line feed alone.
#pragma once

#include <string>

namespace asdgen {

// The values as the file holds them (QPVAL 3..5, not a list index).
struct BasicConf {
    int resolution = 32;
    int qpval = 4;
    int gsensor = 2;
    int useAudio = 0; // 0 records sound
    int preRecTime = 3;
    int usePassword = 0;
    std::string password;
    int timeZone = 0;
    int daylightSaving = 0;
    int speedUnit = 0;
    std::string vehicleNumber;
    int useGSensor = 1;
    int disableEraseButton = 0;
};

std::string BasicConfText(const BasicConf& conf);

} // namespace asdgen
