// Dialog layouts given in dialog units of their 8-point font, converted to pixels.
#pragma once

#include <QRect>

inline QRect DialogUnits(int x, int y, int w, int h) {
    auto px = [](int units) { return units * 3 / 2; };
    auto py = [](int units) { return units * 13 / 8; };
    return {px(x), py(y), px(w), py(h)};
}
