// The recorder's settings as its settings file (configs/basic_conf on the card) holds them:
// thirteen values, one line each, in the order of kSettingsFields.
#pragma once

#include <array>
#include <string>

struct DeviceSettings {
    int resolution = 32;        // RESOLUTION: the recorder's own value, written back as read
    int qualityIndex = 1;       // QPVAL less 3: 0 High, 1 Standard, 2 Normal
    int gsensor = 2;            // GSENSOR: 0 High, 1 Normal, 2 Low, 3 Very Low
    int useAudio = 0;           // USEAUDIO: 0 records sound, 1 does not
    int preRecTime = 3;         // PRERECTIME: minutes, 1..3
    int usePassword = 0;        // USEPW: 1 the recorder asks for the password
    std::string password;       // PW: 1 to 10 characters when USEPW is 1
    int timeZone = 0;           // TZ: index 0..33 into the time zone list
    int daylightSaving = 0;     // DST: 1 daylight saving time
    int speedUnit = 0;          // SPUNIT: 0 km/h, 1 mile/h, 2 knot
    std::string vehicleNumber;  // NUMOFVEHICLE: at most 30 characters
    int useGSensor = 1;         // USEGSENSOR: 1 an impact protects the recording
    int disableEraseButton = 0; // DISERASEBTN: 1 the unit's erase button is disabled

    bool operator==(const DeviceSettings&) const = default;
};

// One line of the file: its key and the member it sets, a number or a text.
struct SettingsField {
    const char* key;
    int DeviceSettings::*number;       // null for a text
    std::string DeviceSettings::*text; // null for a number
    int fileOffset;                    // the file holds the member plus this (3 for QPVAL)
};

inline constexpr std::size_t kSettingsFieldCount = 13;
extern const std::array<SettingsField, kSettingsFieldCount> kSettingsFields;

// Sets the values that a read starts from: every default except USEGSENSOR and DISERASEBTN,
// which keep what they hold.
void ResetReadDefaults(DeviceSettings& settings);
