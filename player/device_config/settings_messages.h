// What the user is told while the settings file is found, read and written.
#pragma once

inline constexpr const char* kMsgNoSdCard = "Could not find SD card";
inline constexpr const char* kMsgSelectSdCard = "Please select SD card directory";
inline constexpr const char* kMsgCannotReadSettings = "Could not read configuration file";
inline constexpr const char* kMsgCannotDelete = "Could not delete";
inline constexpr const char* kMsgCannotWriteSettings = "Could not modify configuration file";
inline constexpr const char* kCaptionSdError = "SD Error";
inline constexpr const char* kCaptionInformation = "Information";
inline constexpr const char* kCaptionError = "Error";
inline constexpr const char* kTitleSelectSdCard = "Select SD card directory";
