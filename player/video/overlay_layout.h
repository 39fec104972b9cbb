// Where the overlay text goes on the composed picture: three passes (two black
// shadows, then white) right-aligned at an assumed 6 pixels per character near
// the bottom. Coordinates are the top-left of the text, in picture pixels.
#pragma once

#include <array>

struct OverlayTextPass {
    int x = 0;
    int y = 0;
    bool white = false;
};

// The picture width that selects the enlarged placement; any other width is docked.
inline constexpr int kEnlargedPictureWidth = 640;

// Passes in drawing order for a picture `pictureWidth` wide and a text of
// `characters` characters (its whole length, including the character not drawn).
std::array<OverlayTextPass, 3> OverlayTextPasses(int pictureWidth, int characters);

// The file path is drawn whole: black at (9, 9), black at (11, 11), white at (10, 10).
std::array<OverlayTextPass, 3> FilePathPasses();

// A line along the bottom edge of a picture `pictureHeight` rows high (the telemetry
// burned into shared clips): the file path's passes, 16 rows above the bottom.
std::array<OverlayTextPass, 3> BottomLinePasses(int pictureHeight);
