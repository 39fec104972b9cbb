/*
 * Draws the panel backgrounds at a given pixel ratio, and supplies the font and needle that go
 * over them. Each background function makes an image of ratio times the display size, scales its
 * painter by the same ratio and then works in display pixels throughout. Later shapes cover
 * earlier ones, so the order of drawing matters: panel, ring and face come before ticks and text.
 * The scale marks are placed with the constants and functions of the geometry headers, which ties
 * them to the same coordinates as the values shown over them.
 */
#include "telemetry_artwork.h"

#include "gdi_painter.h"
#include "graph_geometry.h"
#include "needle_geometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace telemetry {
namespace {

// Radians per degree, pi / 180.
constexpr double K = 0.017453292519943295;

const QColor kPanel(236, 238, 241);
const QColor kInk(52, 58, 68);

// A point at an angle (degrees counter-clockwise from the positive x axis, y down).
QPointF Polar(QPointF centre, double degrees, double radius) {
    // The sine is subtracted because y grows downward: 90 degrees and radius 69 from (80, 80) give
    // (80, 11), straight above the centre.
    return {centre.x() + std::cos(degrees * K) * radius,
            centre.y() - std::sin(degrees * K) * radius};
}

QFont PlainFont(int pixelSize, QFont::Weight weight) {
    QFont font("DejaVu Sans");
    // A size in pixels, not points, keeps the text in its fixed boxes whatever the screen's DPI.
    // The painter's scale enlarges it along with the lines.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// An image of `width` x `height` display pixels at `ratio` device pixels each. The painter
// scales itself, rather than leaving it to the image's pixel ratio: Qt takes ratios below 1
// (a face drawn smaller) for 1 in places.
QImage DisplayImage(int width, int height, qreal ratio) {
    // Rounded up so that a fractional size still has room for the last row and column: 404 x 183
    // at 1.25 gives 505 x 229. QImage does not initialise its pixels, so a caller has to fill the
    // whole area before drawing details.
    return QImage(static_cast<int>(std::ceil(width * ratio)),
                  static_cast<int>(std::ceil(height * ratio)), QImage::Format_RGB32);
}

void FillPanel(QPainter& p, const QRect& area) {
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, QColor(246, 247, 249));
    // A factor of 106 divides the brightness by 1.06, a slight darkening toward the bottom edge.
    shade.setColorAt(1, kPanel.darker(106));
    p.fillRect(area, shade);
}

} // namespace

QImage GraphBackground(qreal ratio) {
    QImage image = DisplayImage(kGraphWidth, kGraphHeight, ratio);
    QPainter p(&image);
    p.scale(ratio, ratio);
    p.fillRect(QRect(0, 0, kGraphWidth, kGraphHeight), QColor(46, 52, 62));

    const QRect plot(28, 24, 348, 132);
    p.fillRect(plot, QColor(232, 236, 241));
    p.setPen(QColor(205, 211, 219));
    // The x of the newest sample position the graph has room for. The grid lines are spaced five
    // samples apart.
    const int lastX = GraphX(kGraphSamplesShown - 1, 0);
    for (int x = kGraphFirstX; x <= lastX; x += 5 * kGraphStepX) {
        p.drawLine(x, plot.top(), x, plot.bottom());
    }
    // The right end gets its own line because the loop's steps of five samples need not land on
    // it.
    p.drawLine(lastX, plot.top(), lastX, plot.bottom());

    p.setFont(PlainFont(9, QFont::Bold));
    // Raw values are 1/1024 g, so 2048 is +2g. GraphY places each line at the height of that raw
    // value.
    const struct {
        int raw;
        const char* text;
    } levels[] = {{2048, "+2g"}, {1024, "+1g"}, {0, "0"}, {-1024, "-1g"}, {-2048, "-2g"}};
    for (const auto& level : levels) {
        const int y = GraphY(level.raw);
        // The zero line is darker than the other levels.
        p.setPen(level.raw == 0 ? QColor(140, 148, 160) : QColor(196, 202, 211));
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(QColor(190, 198, 210));
        // The box is 12 pixels high and starts 6 above the line, which centres the label on it. It
        // ends at x 25, short of the plot's left edge at 28.
        p.drawText(QRect(0, y - 6, 25, 12), Qt::AlignRight | Qt::AlignVCenter, level.text);
    }
    p.setPen(QColor(120, 128, 140));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height. Taking one
    // off puts the right edge at 28 + 347 = 375, the plot's last column.
    p.drawRect(plot.adjusted(0, 0, -1, -1));

    p.setPen(QColor(210, 216, 226));
    p.setFont(PlainFont(10, QFont::Black));
    p.drawText(QRect(30, 5, 200, 16), Qt::AlignLeft | Qt::AlignVCenter, "G-SENSOR");
    p.setFont(PlainFont(9, QFont::Normal));
    p.setPen(QColor(150, 158, 170));
    p.drawText(QRect(200, 5, 174, 16), Qt::AlignRight | Qt::AlignVCenter, "1 g = 1024");

    p.fillRect(QRect(0, 159, kGraphWidth, kGraphHeight - 159), QColor(30, 34, 41));
    return image;
}

QImage CompassBackground(qreal ratio) {
    QImage image = DisplayImage(kCompassWidth, kCompassHeight, ratio);
    QPainter p(&image);
    p.scale(ratio, ratio);
    p.setRenderHint(QPainter::Antialiasing);
    FillPanel(p, QRect(0, 0, kCompassWidth, kCompassHeight));
    const QPointF c(kCompassCentre.x, kCompassCentre.y);

    // The focal point lies up and to the left of the centre, so the lighter colour sits there and
    // the ring looks lit from that side.
    QRadialGradient bezel(c, 76, c - QPointF(20, 20));
    bezel.setColorAt(0, QColor(120, 128, 140));
    bezel.setColorAt(1, QColor(44, 49, 58));
    p.setPen(Qt::NoPen);
    p.setBrush(bezel);
    p.drawEllipse(c, 76, 76);

    QRadialGradient face(c, 64, c - QPointF(12, 14));
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(1, QColor(222, 226, 232));
    p.setBrush(face);
    // The face has radius 62 on a ring of radius 76, leaving a band 14 pixels wide for the
    // letters.
    p.drawEllipse(c, 62, 62);

    for (int deg = 0; deg < 360; deg += 10) {
        // Every third tick, at multiples of 30 degrees, is longer and thicker. All of them end at
        // radius 61, just inside the face.
        const bool major = deg % 30 == 0;
        p.setPen(QPen(kInk, major ? 2 : 1));
        // Headings grow clockwise from up: screen angle 90 - heading.
        p.drawLine(Polar(c, 90 - deg, major ? 52 : 56), Polar(c, 90 - deg, 61));
    }

    p.setFont(PlainFont(11, QFont::Black));
    const struct {
        int heading;
        const char* text;
        QColor colour;
    } marks[] = {{0, "N", QColor(220, 40, 40)},
                 {90, "E", QColor(235, 238, 242)},
                 {180, "S", QColor(235, 238, 242)},
                 {270, "W", QColor(235, 238, 242)}};
    for (const auto& mark : marks) {
        // Radius 69 is midway between the face's 62 and the ring's 76. East, heading 90, becomes
        // angle 0 and lands at (149, 80).
        const QPointF at = Polar(c, 90 - mark.heading, 69);
        p.setPen(mark.colour);
        p.drawText(QRectF(at.x() - 8, at.y() - 8, 16, 16), Qt::AlignCenter, mark.text);
    }
    p.setPen(QPen(QColor(190, 196, 205), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offsets centre the one-pixel line on whole pixels at ratio 1, where
    // antialiasing would otherwise smear it over two.
    p.drawRoundedRect(QRectF(4.5, 160.5, 151, 40), 6, 6);
    return image;
}

QImage SpeedDialBackground(qreal ratio) {
    QImage image = DisplayImage(kSpeedWidth, kSpeedHeight, ratio);
    QPainter p(&image);
    p.scale(ratio, ratio);
    p.setRenderHint(QPainter::Antialiasing);
    FillPanel(p, QRect(0, 0, kSpeedWidth, kSpeedHeight));
    const QPointF c(kSpeedCentre.x, kSpeedCentre.y);

    QRadialGradient bezel(c, 102, c - QPointF(30, 30));
    bezel.setColorAt(0, QColor(120, 128, 140));
    bezel.setColorAt(1, QColor(40, 45, 54));
    p.setPen(Qt::NoPen);
    p.setBrush(bezel);
    p.drawEllipse(c, 101, 101);

    QRadialGradient face(c, 96, c - QPointF(18, 22));
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(1, QColor(220, 225, 232));
    p.setBrush(face);
    p.drawEllipse(c, 93, 93);

    // A red band over the top of the scale.
    const QRectF band(c.x() - 84, c.y() - 84, 168, 168);
    p.setPen(QPen(QColor(225, 70, 60), 6, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise. The arc starts at 220 -
    // 270 = -50 degrees, speed 270, and runs 60 degrees to 10, which is speed 210.
    p.drawArc(band, (kSpeedZeroAngle - kSpeedMax) * 16, 60 * 16);

    for (int s = 0; s <= kSpeedMax; s += 5) {
        const double angle = kSpeedZeroAngle - s;
        // Multiples of 30 are also multiples of 10, so this test has to come first or the longest
        // ticks would never be drawn.
        if (s % 30 == 0) {
            p.setPen(QPen(kInk, 2.2));
            p.drawLine(Polar(c, angle, 76), Polar(c, angle, 90));
        } else if (s % 10 == 0) {
            p.setPen(QPen(kInk, 1.2));
            p.drawLine(Polar(c, angle, 81), Polar(c, angle, 90));
        } else {
            p.setPen(QPen(kInk.lighter(180), 1));
            p.drawLine(Polar(c, angle, 85), Polar(c, angle, 90));
        }
    }
    p.setPen(kInk);
    p.setFont(PlainFont(11, QFont::Bold));
    // The step of 30 matches the longest ticks. Radius 65 keeps the numbers inside the ticks'
    // inner end at 76.
    for (int s = 0; s <= kSpeedMax; s += 30) {
        const QPointF at = Polar(c, kSpeedZeroAngle - s, 65);
        p.drawText(QRectF(at.x() - 14, at.y() - 8, 28, 16), Qt::AlignCenter, QString::number(s));
    }
    return image;
}

QFont DisplayFont(int pixelSize) {
    return PlainFont(pixelSize, QFont::Black);
}

void DrawNeedle(QPainter& p, const NeedlePoints& needle, int left, int top, int right, int bottom) {
    const QPoint tip(needle.tip.x, needle.tip.y);
    p.setPen(QColor(255, 0, 0));
    // The two lines meet at the tip and leave the base open. The hub is drawn after them so that
    // it covers their starting ends near the centre.
    gdi::DrawLine(p, {needle.base1.x, needle.base1.y}, tip);
    gdi::DrawLine(p, {needle.base2.x, needle.base2.y}, tip);
    p.setBrush(QColor(150, 0, 0));
    gdi::DrawEllipse(p, left, top, right, bottom);
}

} // namespace telemetry
