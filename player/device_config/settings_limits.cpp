/*
 * Checks edited settings against their ranges and against the rules that tie two fields together.
 * BrokenLimit takes the table entries of the changed fields: it tests the numbers one by one, then
 * password, vehicle number and daylight saving, and stops at the first broken rule, whose sentence
 * it returns. The helpers find a field's range or table entry by its pointer to member.
 */
#include "settings_limits.h"

#include <algorithm>

#include "settings_choices.h"

namespace {

// The values a listed or on/off field may hold in memory; the file holds them plus the
// field's offset.
struct NumberLimit {
    int DeviceSettings::*number;
    int low;
    int high;
};

// 34 time zones give 33, the highest index.
constexpr int LastIndex(std::size_t count) {
    return static_cast<int>(count) - 1;
}

const NumberLimit kNumberLimits[] = {
    {&DeviceSettings::qualityIndex, 0, LastIndex(kQualityItems.size())},
    {&DeviceSettings::gsensor, 0, LastIndex(kGSensorItems.size())},
    {&DeviceSettings::useAudio, 0, 1},
    {&DeviceSettings::preRecTime, 1, static_cast<int>(kPreRecordingItems.size())},
    {&DeviceSettings::usePassword, 0, 1},
    {&DeviceSettings::timeZone, 0, LastIndex(kTimeZoneCount)},
    {&DeviceSettings::daylightSaving, 0, 1},
    {&DeviceSettings::speedUnit, 0, kSpeedUnitCount - 1},
    {&DeviceSettings::useGSensor, 0, 1},
    {&DeviceSettings::disableEraseButton, 0, 1},
};

// The result of the search is used unchecked, so `text` must be a member that kSettingsFields
// lists.
const SettingsField& FieldOf(std::string DeviceSettings::*text) {
    return *std::find_if(kSettingsFields.begin(), kSettingsFields.end(),
                         [&](const SettingsField& field) { return field.text == text; });
}

const SettingsField& FieldOf(int DeviceSettings::*number) {
    return *std::find_if(kSettingsFields.begin(), kSettingsFields.end(),
                         [&](const SettingsField& field) { return field.number == number; });
}

std::optional<std::string> NumberOutsideLimit(const DeviceSettings& settings,
                                              const SettingsField& field) {
    const auto limit = std::find_if(std::begin(kNumberLimits), std::end(kNumberLimits),
                                    [&](const NumberLimit& l) { return l.number == field.number; });
    if (limit == std::end(kNumberLimits)) {
        return std::nullopt; // RESOLUTION: any int, the recorder's own value
    }
    const int value = settings.*field.number;
    if (value >= limit->low && value <= limit->high) {
        return std::nullopt;
    }
    // The sentence speaks in file values: a quality index of 0 to 2 with offset 3 reads "QPVAL
    // must be 3 to 5".
    return std::string(field.key) + " must be " + std::to_string(limit->low + field.fileOffset) +
           " to " + std::to_string(limit->high + field.fileOffset);
}

std::optional<std::string> PasswordOutsideLimit(const DeviceSettings& settings) {
    // An empty password is refused only while USEPW is 1; the length limit below holds in either
    // case.
    if (settings.usePassword == 1 && !PasswordFits(settings.password)) {
        return "PW must be 1 to " + std::to_string(kMaxPasswordLength) +
               " characters while USEPW is 1";
    }
    if (settings.password.size() > kMaxPasswordLength) {
        return "PW must be at most " + std::to_string(kMaxPasswordLength) + " characters";
    }
    return std::nullopt;
}

std::optional<std::string> DaylightSavingOutsideLimit(const DeviceSettings& settings) {
    // ZoneWithoutDaylightSaving is false for an index outside the list, so kTimeZones is indexed
    // only with a valid zone.
    if (settings.daylightSaving != 0 && ZoneWithoutDaylightSaving(settings.timeZone)) {
        return "DST must be 0 in time zone " + std::to_string(settings.timeZone) + " (" +
               kTimeZones[static_cast<std::size_t>(settings.timeZone)].text +
               " has no daylight "
               "saving time)";
    }
    return std::nullopt;
}

} // namespace

bool PasswordFits(std::string_view password) {
    return !password.empty() && password.size() <= kMaxPasswordLength;
}

std::optional<std::string> BrokenLimit(const DeviceSettings& settings,
                                       const std::vector<const SettingsField*>& changed) {
    // Compares addresses, so `changed` must point into kSettingsFields itself; a copy of an entry
    // would not match.
    auto named = [&](const SettingsField& field) {
        return std::find(changed.begin(), changed.end(), &field) != changed.end();
    };
    for (const SettingsField* field : changed) {
        if (field->number) {
            if (auto broken = NumberOutsideLimit(settings, *field)) {
                return broken;
            }
        }
    }
    // Either key triggers the check: switching USEPW to 1 is refused when the password already
    // held is empty, although PW did not change.
    if (named(FieldOf(&DeviceSettings::password)) || named(FieldOf(&DeviceSettings::usePassword))) {
        if (auto broken = PasswordOutsideLimit(settings)) {
            return broken;
        }
    }
    if (named(FieldOf(&DeviceSettings::vehicleNumber)) &&
        settings.vehicleNumber.size() > kMaxVehicleNumberLength) {
        return "NUMOFVEHICLE must be at most " + std::to_string(kMaxVehicleNumberLength) +
               " characters";
    }
    // A change of zone alone can break the rule: TZ 8 with DST still 1 is refused.
    if (named(FieldOf(&DeviceSettings::timeZone)) ||
        named(FieldOf(&DeviceSettings::daylightSaving))) {
        return DaylightSavingOutsideLimit(settings);
    }
    return std::nullopt;
}
