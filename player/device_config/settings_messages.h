// What the user is told while the settings file is found, read and written.
#pragma once

inline constexpr const char* MSG_NO_SD_CARD = "Could not find SD card";
inline constexpr const char* MSG_SELECT_SD_CARD = "Please select SD card directory";
inline constexpr const char* MSG_CANNOT_READ_SETTINGS = "Could not read configuration file";
inline constexpr const char* MSG_CANNOT_DELETE = "Could not delete";
inline constexpr const char* MSG_CANNOT_WRITE_SETTINGS = "Could not modify configuration file";
inline constexpr const char* CAPTION_SD_ERROR = "SD Error";
inline constexpr const char* CAPTION_INFORMATION = "Information";
inline constexpr const char* CAPTION_ERROR = "Error";
inline constexpr const char* TITLE_SELECT_SD_CARD = "Select SD card directory";
