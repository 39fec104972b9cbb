#include "skin_geometry.h"

#include <algorithm>

QRect SkinThumbRect(const SkinTrack& track, int value) {
    const int travel = std::max(track.rect.width() - track.thumb.width(), 0);
    const double span = static_cast<double>(track.maximum) - track.minimum;
    const double share =
        span > 0 ? (std::clamp(value, track.minimum, track.maximum) - track.minimum) / span : 0.0;
    const int x = track.rect.left() + static_cast<int>(share * travel + 0.5);
    const int y = track.rect.center().y() - track.thumb.height() / 2;
    return QRect(QPoint(x, y), track.thumb);
}

int SkinValueAt(const SkinTrack& track, int x, int current) {
    const int width = track.thumb.width();
    const int travel = track.rect.width() - width;
    if (travel <= 0) {
        return current;
    }
    const int position = std::clamp(x - track.rect.left() - width / 2, 0, travel);
    const double span = static_cast<double>(track.maximum) - track.minimum;
    return track.minimum + static_cast<int>(position * span / travel + 0.5);
}

int SkinWheelStep(int minimum, int maximum) {
    return std::max(1, (maximum - minimum) / 20);
}
