// The line of text burned into each exported frame: white with a one-pixel black
// outline, its top-left corner at (10, 9) of the picture.
#pragma once

#include <cstdint>

// Draws `text` (single-byte characters, NUL-terminated) onto a top-down BGR frame
// of width x height pixels, 3 bytes per pixel, rows packed. Needs a
// QGuiApplication for its font; safe on any thread.
void DrawExportText(std::uint8_t* bgr, int width, int height, const char* text);
