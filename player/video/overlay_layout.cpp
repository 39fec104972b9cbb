/*
 * Computes where each shadowed text goes, as three passes whose array order is the drawing order,
 * with white last so that it covers the shadows.
 */
#include "overlay_layout.h"

std::array<OverlayTextPass, 3> OverlayTextPasses(int pictureWidth, int characters) {
    // With 29 characters the shift is 174, so the enlarged white pass lands at 387.6 - 174 =
    // 213.6, cut to 213, and the docked one at 149.
    const double shift = 6.0 * characters;
    // The positions are fractional; each is truncated toward zero to a pixel.
    auto at = [](double x, double y, bool white) {
        return OverlayTextPass{static_cast<int>(x), static_cast<int>(y), white};
    };
    if (pictureWidth == kEnlargedPictureWidth) {
        return {at(388.8 - shift, 457.6, false), at(386.4 - shift, 456.3, false),
                at(387.6 - shift, 457.6, true)};
    }
    return {at(324 - shift, 352, false), at(322 - shift, 351, false), at(323 - shift, 352, true)};
}

std::array<OverlayTextPass, 3> FilePathPasses() {
    return {OverlayTextPass{9, 9, false}, OverlayTextPass{11, 11, false},
            OverlayTextPass{10, 10, true}};
}

std::array<OverlayTextPass, 3> BottomLinePasses(int pictureHeight) {
    std::array<OverlayTextPass, 3> passes = FilePathPasses();
    for (OverlayTextPass& pass : passes) {
        // For 480 rows the white pass moves from 10 to 464, which is 480 - 16.
        pass.y += pictureHeight - 26;
    }
    return passes;
}
