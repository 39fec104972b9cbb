// The text drawn over each video frame and burned into exported frames.
// Plain functions without Qt: the presenter, the engine's export text and
// asdtool trace all build the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "<vehicle number>  YYYY-MM-DD hh:mm:ss " with the capture time split as UTC.
// The trailing space is part of the text (it is not drawn, see TextToDraw).
std::string FormatOverlayText(std::string_view vehicleNumber, std::int32_t seconds);

// "YYYY-MM-DD hh:mm:ss\n" from the fields of a GPS record; year counts from 2000.
// Version-5 recordings show this text instead of the overlay text.
std::string FormatGpsDateText(int yearSince2000, int month, int day, int hour, int minute,
                              int second);

// The text a frame shows: the GPS date text in version-5 files, else the overlay text.
const std::string& SelectOverlayText(const std::string& overlayText, int fileVersion,
                                     const std::string& dateText);

// What is drawn of a text: all but its last character (the trailing space of the
// overlay text or the line feed of the date text).
std::string_view TextToDraw(std::string_view text);
