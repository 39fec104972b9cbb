// The artwork of the list header and the list scroll bars, drawn once in the
// player's slate-blue palette at the sizes the controls lay out by.
// User-interface thread only.
#pragma once

class QImage;

enum class ListBitmap {
    HeaderRightEdge = 136,   // 2 x 12, right edge of every heading
    HScrollRightArrow = 138, // 26 x 12
    HScrollTrack = 139,      // 1 x 12
    HeaderFill = 140,        // 1 x 12, fill of the heading band
    HeaderFirstEdge = 141,   // 2 x 12, left edge of the heading shown first
    HScrollLeftArrow = 142,  // 26 x 12
    HScrollThumb = 143,      // 26 x 12
    VScrollTrack = 144,      // 12 x 1
    VScrollDownArrow = 145,  // 12 x 26
    VScrollTopCap = 146,     // 12 x 11
    VScrollCorner = 150,     // 11 x 11
    VScrollThumb = 151,      // 12 x 26
    VScrollUpArrow = 152,    // 12 x 26
};

const QImage& ListBitmapImage(ListBitmap id);
