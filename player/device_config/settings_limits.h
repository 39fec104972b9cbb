// The limits of the recorder's settings: what the settings dialog lets the user choose and
// what asdtool accepts, checked by the same code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device_settings.h"

inline constexpr std::size_t kMaxPasswordLength = 10;
inline constexpr std::size_t kMaxVehicleNumberLength = 30;

// True when `password` can be the password of a recorder that asks for one: 1 to 10
// characters.
bool PasswordFits(std::string_view password);

// Checks the fields in `changed`, and the rules that tie them to other fields (PW to USEPW,
// DST to TZ), against their limits. Returns the first limit broken as a sentence that names
// the key and the limit, or nothing. Fields not named keep whatever they hold, so a value read
// from a file outside its list is not refused because another field changed.
std::optional<std::string> BrokenLimit(const DeviceSettings& settings,
                                       const std::vector<const SettingsField*>& changed);
