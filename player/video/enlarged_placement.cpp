#include "enlarged_placement.h"

#include <algorithm>

namespace {

// The start of a span of `length` within [low, low + room), as near `start` as it fits.
int Fit(int start, int length, int low, int room) {
    return std::clamp(start, low, std::max(low, low + room - length));
}

} // namespace

QRect PlaceOnScreen(const QRect& wanted, const QRect& available) {
    if (available.isEmpty() || available.contains(wanted)) {
        return wanted;
    }
    return QRect(Fit(wanted.left(), wanted.width(), available.left(), available.width()),
                 Fit(wanted.top(), wanted.height(), available.top(), available.height()),
                 wanted.width(), wanted.height());
}
