// Where the main window places its parts on the face, in face pixels (the window maps
// them to its own pixels by the face's scale and, in full screen, its offset).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace face_layout {

inline constexpr QRect kSpeedometerRect(43, 486, 203, 206);
inline constexpr QRect kCompassRect(296, 489, 160, 204);
inline constexpr QRect kGraphRect(555, 501, 404, 183);
inline constexpr QRect kSliderRect(387, 704, 300, 20);
// The docked video windows (index 0 rear, 1 front), 500 x 375 each.
inline constexpr QRect kDockedVideoRect[2] = {QRect(516, 62, 500, 375), QRect(11, 62, 500, 375)};
// The speaker drawn on the face before the volume control.
inline constexpr QRect kSpeakerIcon(842, 704, 26, 28);
// Where the play speed's rate is written: beside its caption, above the control.
inline constexpr QRect kSpeedRateRect(800, 694, 40, 12);

} // namespace face_layout
