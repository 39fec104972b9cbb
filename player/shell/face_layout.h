// Where the main window places its parts on the face, in face pixels (the window maps
// them to its own pixels by the face's scale and, in full screen, its offset).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace face_layout {

// A display's place on the face and the name screen readers give it. Tab stops on the
// displays that have a name, in reading order.
struct DisplayPlace {
    QRect rect;
    const char* accessibleName; // null: no focus stop
};

// The displays, one row each: the main window makes, scales, lays out and focuses them from
// these rows (CPlayerDlg::CreateDisplays).
inline constexpr DisplayPlace kSpeedometer{QRect(43, 486, 203, 206), "Speed"};
inline constexpr DisplayPlace kCompass{QRect(296, 489, 160, 204), "Heading and position"};
inline constexpr DisplayPlace kGraph{QRect(555, 501, 404, 183), "G-sensor"};
inline constexpr DisplayPlace kSlider{QRect(387, 704, 300, 20), "Playing position"};
// The play speed's rate: beside its caption, above the control.
inline constexpr DisplayPlace kSpeedRate{QRect(800, 694, 40, 12), nullptr};

// The docked video windows (index 0 rear, 1 front), 500 x 375 each.
inline constexpr QRect kDockedVideoRect[2] = {QRect(516, 62, 500, 375), QRect(11, 62, 500, 375)};
// The speaker drawn on the face before the volume control.
inline constexpr QRect kSpeakerIcon(842, 704, 26, 28);

} // namespace face_layout
