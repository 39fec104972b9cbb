/*
 * Paints the artwork of the list header and scroll bars in code and keeps each finished image for
 * later calls. ListBitmapImage looks an id up in its cache and calls Draw only when the id is new.
 * Draw builds the images from a few shared helpers. The vertical arrows, thumb and track are the
 * horizontal ones with their axes swapped, so a change to HorizontalButton shows on both bars.
 */
#include "list_bitmaps.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <map>

namespace {

const QColor kSlate(76, 85, 118);
const QColor kSlateDeep(52, 58, 82);
const QColor kSlateLight(150, 160, 192);
const QColor kMist(236, 239, 246);

enum class Arrow { None, Left, Right };

// RGB32 has no transparency, so the fill must cover what later drawing leaves free, such as the
// pixels outside a button's rounded corners.
QImage Blank(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage VerticalGradient(int width, int height, const QColor& top, const QColor& bottom) {
    QImage image = Blank(width, height, top);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(image.rect(), gradient);
    return image;
}

// A rounded 26 x 12 button face on the track colour, with an arrow or grip lines.
QImage HorizontalButton(Arrow arrow, const QColor& top, const QColor& bottom) {
    QImage image = VerticalGradient(26, 12, QColor(58, 65, 92), QColor(96, 105, 138));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 12);
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    painter.setPen(kSlateDeep);
    painter.setBrush(face);
    // The half-pixel inset centres the one-pixel outline on pixel centres: it spans 0 to 26 across
    // and 0 to 12 down, just filling the image.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 25, 11), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMist);
    if (arrow == Arrow::None) {
        // The grip needs a pen again, as the outline pen was switched off above for the filled
        // arrows.
        painter.setPen(QPen(kSlate, 1));
        for (int x : {10, 13, 16})
            painter.drawLine(QPointF(x + 0.5, 3.5), QPointF(x + 0.5, 8.5));
        return image;
    }
    QPainterPath path;
    if (arrow == Arrow::Left) {
        path.moveTo(9, 6);
        path.lineTo(15, 2.5);
        path.lineTo(15, 9.5);
    } else {
        path.moveTo(17, 6);
        path.lineTo(11, 2.5);
        path.lineTo(11, 9.5);
    }
    painter.drawPath(path);
    return image;
}

// The matrix swaps x and y, so 26 x 12 becomes 12 x 26. A left arrow then points up, a right arrow
// points down, and a top-to-bottom gradient runs left to right.
QImage Transposed(const QImage& image) {
    return image.transformed(QTransform(0, 1, 1, 0, 0, 0));
}

// Column 0 keeps the fill and column 1 is overwritten with the second colour.
QImage HeaderEdge(const QColor& left, const QColor& right) {
    QImage image = Blank(2, 12, left);
    for (int y = 0; y < 12; ++y)
        image.setPixelColor(1, y, right);
    return image;
}

QImage TopCap() {
    QImage image = VerticalGradient(12, 11, QColor(96, 105, 138), QColor(60, 67, 94));
    QPainter painter(&image);
    painter.setPen(kSlateLight);
    painter.drawLine(0, 0, 11, 0);
    return image;
}

QImage Corner() {
    QImage image = Blank(11, 11, QColor(74, 82, 107));
    QPainter painter(&image);
    painter.setPen(kSlateLight);
    // Three diagonals grow from the bottom right corner: a single point at (10, 10), then (7, 10)
    // to (10, 7), then (4, 10) to (10, 4).
    for (int i = 0; i < 3; ++i)
        painter.drawLine(10 - 3 * i, 10, 10, 10 - 3 * i);
    return image;
}

QImage Draw(ListBitmap id) {
    const QImage leftArrow = HorizontalButton(Arrow::Left, kSlateLight, QColor(96, 106, 140));
    const QImage rightArrow = HorizontalButton(Arrow::Right, kSlateLight, QColor(96, 106, 140));
    switch (id) {
    case ListBitmap::HeaderRightEdge:
        return HeaderEdge(QColor(140, 148, 176), kSlate);
    case ListBitmap::HScrollRightArrow:
        return rightArrow;
    case ListBitmap::HScrollTrack:
        return VerticalGradient(1, 12, QColor(58, 65, 92), QColor(96, 105, 138));
    case ListBitmap::HeaderFill:
        return VerticalGradient(1, 12, kMist, QColor(184, 191, 212));
    case ListBitmap::HeaderFirstEdge:
        return HeaderEdge(kSlate, Qt::white);
    case ListBitmap::HScrollLeftArrow:
        return leftArrow;
    case ListBitmap::HScrollThumb:
        return HorizontalButton(Arrow::None, QColor(214, 219, 234), QColor(150, 160, 190));
    case ListBitmap::VScrollTrack:
        return Transposed(VerticalGradient(1, 12, QColor(58, 65, 92), QColor(96, 105, 138)));
    case ListBitmap::VScrollDownArrow:
        return Transposed(rightArrow);
    case ListBitmap::VScrollTopCap:
        return TopCap();
    case ListBitmap::VScrollCorner:
        return Corner();
    case ListBitmap::VScrollThumb:
        return Transposed(
            HorizontalButton(Arrow::None, QColor(214, 219, 234), QColor(150, 160, 190)));
    case ListBitmap::VScrollUpArrow:
        return Transposed(leftArrow);
    }
    // Reached only by a value that is no named enumerator; the result is a null image.
    return {};
}

} // namespace

// The returned reference stays valid while other images are added, because std::map does not move
// its elements. Nothing removes an entry.
const QImage& ListBitmapImage(ListBitmap id) {
    static std::map<ListBitmap, QImage> cache;
    auto found = cache.find(id);
    if (found == cache.end())
        found = cache.emplace(id, Draw(id)).first;
    return found->second;
}
