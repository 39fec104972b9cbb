/*
 * Ties each key of the settings file to its member through a pointer to member, so that other code
 * can walk the fields in one loop, and resets a settings object before a read.
 */
#include "device_settings.h"

const std::array<SettingsField, kSettingsFieldCount> kSettingsFields = {{
    {"RESOLUTION", &DeviceSettings::resolution, nullptr, 0},
    {"QPVAL", &DeviceSettings::qualityIndex, nullptr, 3},
    {"GSENSOR", &DeviceSettings::gsensor, nullptr, 0},
    {"USEAUDIO", &DeviceSettings::useAudio, nullptr, 0},
    {"PRERECTIME", &DeviceSettings::preRecTime, nullptr, 0},
    {"USEPW", &DeviceSettings::usePassword, nullptr, 0},
    {"PW", nullptr, &DeviceSettings::password, 0},
    {"TZ", &DeviceSettings::timeZone, nullptr, 0},
    {"DST", &DeviceSettings::daylightSaving, nullptr, 0},
    {"SPUNIT", &DeviceSettings::speedUnit, nullptr, 0},
    {"NUMOFVEHICLE", nullptr, &DeviceSettings::vehicleNumber, 0},
    {"USEGSENSOR", &DeviceSettings::useGSensor, nullptr, 0},
    {"DISERASEBTN", &DeviceSettings::disableEraseButton, nullptr, 0},
}};

void ResetReadDefaults(DeviceSettings& settings) {
    const DeviceSettings defaults;
    // Kept aside because the assignment below overwrites the whole object; with no file on the
    // card these two would otherwise be lost.
    const int useGSensor = settings.useGSensor;
    const int disableEraseButton = settings.disableEraseButton;
    settings = defaults;
    settings.useGSensor = useGSensor;
    settings.disableEraseButton = disableEraseButton;
}
