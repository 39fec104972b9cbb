// The text of the settings file: what the writer puts in it and how the reader takes it apart.
#pragma once

#include <string>
#include <string_view>

#include "device_settings.h"

// A reader looks at lines of at most this many characters; a longer line is read in pieces.
inline constexpr std::size_t kSettingsLineMax = 254;
// The most a reader takes in: thirteen lines of the longest length.
inline constexpr std::size_t kSettingsTextMax = kSettingsFieldCount * kSettingsLineMax;

// The whole file: "KEY : value\n" for each field in order, numbers in decimal.
std::string FormatSettings(const DeviceSettings& settings);

// Sets the fields from the lines of `text` by position (the key before the colon is not looked
// at) until a line has no colon or the lines run out; the remaining fields keep their values.
// A number that does not parse keeps its field's value. A text value starts two characters
// after the colon and loses one trailing line feed and a carriage return before it.
void ParseSettings(std::string_view text, DeviceSettings& settings);

// The value of one field as the file writes it (QPVAL as 3..5).
std::string FileValue(const DeviceSettings& settings, const SettingsField& field);

// Sets one field from a value given as the file writes it. A number must be a whole decimal
// integer; a text must hold no line break or NUL. False, and nothing changed, otherwise.
bool SetFileValue(DeviceSettings& settings, const SettingsField& field, std::string_view value);
