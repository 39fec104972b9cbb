// Draws the artwork of the player's face: the face background, the button
// strips (normal, hover, pressed, disabled side by side), the value control
// tracks and thumbs, and the logo of the video windows. Writes PNG files into
// the folder given as the only argument. The PNGs are kept in the tree; run
// this (target skin-artwork) after changing the drawing.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The palette shared by the drawings. The accent marks the main action, hovered borders and the
// line on an active thumb; the dim glyph colour also serves the labels of disabled buttons.
const QColor kAccent(56, 168, 255);
const QColor kGlyph(222, 227, 235);
const QColor kGlyphDim(72, 79, 90);
const QColor kText(150, 159, 172);

enum class Look { Normal, Hover, Pressed, Disabled };
// The order here is the order of the pictures in a strip: Normal is the first and Disabled the
// last. ButtonStrip and Thumb both reckon with four frames, so a further look needs their counts
// changed too.
constexpr Look kLooks[] = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};

using Glyph = std::function<void(QPainter&, const QRectF&)>;

QFont UiFont(int pixelSize, QFont::Weight weight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text in step with the drawing, whatever resolution the platform
    // reports; the scale comes from the image's device pixel ratio.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// Every picture is drawn in face pixels; at scale 2 it has twice as many device pixels
// (the "@2x" files that high-density screens load).
int g_scale = 1;

QImage NewImage(int w, int h) {
    // A strip of four 42 x 32 buttons asks for 168 x 32 and gets 336 x 64 device pixels at scale
    // 2.
    QImage image(w * g_scale, h * g_scale, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set before a painter is opened, the painter takes face pixels at either
    // scale, so no drawing code has to look at g_scale.
    image.setDevicePixelRatio(g_scale);
    // A new QImage holds undefined pixels; what is not painted later must be transparent.
    image.fill(Qt::transparent);
    return image;
}

bool Save(const QImage& image, const QString& dir, const QString& name) {
    QString file = name;
    if (g_scale != 1) {
        file.insert(file.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(g_scale));
    }
    const QString path = QDir(dir).filePath(file);
    // A failure is reported and returned rather than ending the run, so the remaining pictures are
    // still written.
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A recessed panel: dark well with a soft inner shadow and a light lower edge.
void Well(QPainter& p, const QRectF& r, qreal radius) {
    // The shapes are laid over each other from the outside in. The light one reaches a pixel lower
    // than the dark one above it, and that pixel is what stays visible as the lower edge. Pen and
    // brush are left changed for the caller.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 14));
    p.drawRoundedRect(r.adjusted(-1, -1, 1, 2), radius + 1, radius + 1);
    p.setBrush(QColor(4, 5, 7));
    p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(9, 11, 14));
    fill.setColorAt(1, QColor(14, 16, 20));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

void Caption(QPainter& p, const QRectF& r, const QString& text, Qt::Alignment align) {
    p.setFont(UiFont(10, QFont::DemiBold));
    p.setPen(kText);
    // The painter's font can only be changed by setting a new one, so the letter spacing goes onto
    // a copy that is set again.
    QFont f = p.font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(f);
    p.drawText(r, align | Qt::AlignVCenter, text);
}

// --- glyphs, drawn into a square area ------------------------------------

void Triangle(QPainter& p, const QRectF& r, bool right) {
    // The triangle fills the whole of `r`, with its tip halfway up the right or the left edge;
    // callers shape it through the rectangle they pass.
    QPainterPath path;
    if (right) {
        path.moveTo(r.left(), r.top());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(r.left(), r.bottom());
    } else {
        path.moveTo(r.right(), r.top());
        path.lineTo(r.left(), r.center().y());
        path.lineTo(r.right(), r.bottom());
    }
    path.closeSubpath();
    p.drawPath(path);
}

void PlayGlyph(QPainter& p, const QRectF& r) {
    // Spans 0.22 to 0.92 of the width. The centre of mass lies a third of the way from the base,
    // at about 0.45, so the triangle looks centred although its box is not.
    Triangle(p, QRectF(r.left() + r.width() * 0.22, r.top(), r.width() * 0.7, r.height()), true);
}
void BackPlayGlyph(QPainter& p, const QRectF& r) {
    // The mirror image of PlayGlyph, from 0.08 to 0.78 of the width.
    Triangle(p, QRectF(r.left() + r.width() * 0.08, r.top(), r.width() * 0.7, r.height()), false);
}
void StopGlyph(QPainter& p, const QRectF& r) {
    p.drawRoundedRect(
        r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.1), 2, 2);
}
void PauseGlyph(QPainter& p, const QRectF& r) {
    // The bars cover 0.12 to 0.40 and 0.60 to 0.88 of the width, which leaves a gap of 0.20
    // between them.
    const qreal w = r.width() * 0.28;
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.12, r.top(), w, r.height()), 1.5, 1.5);
    p.drawRoundedRect(QRectF(r.right() - r.width() * 0.12 - w, r.top(), w, r.height()), 1.5, 1.5);
}
void NextFrameGlyph(QPainter& p, const QRectF& r) {
    // The triangle ends at 0.7 of the width and the bar runs from 0.8 to 0.98. BackFrameGlyph
    // mirrors this, with the bar from 0.02 to 0.2 and the triangle from 0.3 to 0.9.
    Triangle(p, QRectF(r.left() + r.width() * 0.1, r.top(), r.width() * 0.6, r.height()), true);
    p.drawRoundedRect(QRectF(r.right() - r.width() * 0.2, r.top(), r.width() * 0.18, r.height()), 1,
                      1);
}
void BackFrameGlyph(QPainter& p, const QRectF& r) {
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.02, r.top(), r.width() * 0.18, r.height()), 1,
                      1);
    Triangle(p, QRectF(r.left() + r.width() * 0.3, r.top(), r.width() * 0.6, r.height()), false);
}

void StrokeStyle(QPainter& p, qreal width) {
    // ButtonStrip hands a glyph its colour as the brush. Line glyphs need it as a pen, so it is
    // read here before the brush is cleared.
    QPen pen(p.brush().color(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

void FolderGlyph(QPainter& p, const QRectF& r) {
    // Kept before the brush is replaced, since the front of the folder needs the full colour
    // again.
    const QColor c = p.brush().color();
    QPainterPath back;
    back.moveTo(r.left(), r.bottom());
    back.lineTo(r.left(), r.top() + 1);
    back.lineTo(r.left() + r.width() * 0.38, r.top() + 1);
    back.lineTo(r.left() + r.width() * 0.48, r.top() + r.height() * 0.18);
    back.lineTo(r.right(), r.top() + r.height() * 0.18);
    back.lineTo(r.right(), r.bottom());
    back.closeSubpath();
    // The back is the same colour at 55 percent of its opacity, 140 of 255, so that the front
    // stands out against it.
    p.setBrush(QColor(c.red(), c.green(), c.blue(), c.alpha() * 0.55));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(r.left(), r.bottom());
    front.lineTo(r.left() + r.width() * 0.12, r.top() + r.height() * 0.38);
    front.lineTo(r.right() + 1, r.top() + r.height() * 0.38);
    front.lineTo(r.right(), r.bottom());
    front.closeSubpath();
    p.setBrush(c);
    p.drawPath(front);
}

void GearGlyph(QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    const qreal outer = r.width() * 0.5, inner = r.width() * 0.36;
    QPainterPath gear;
    const int teeth = 8;
    // Four points make a tooth, 11.25 degrees apart. The first tooth has its inner points at 0 and
    // 33.75 degrees and its outer ones at 11.25 and 22.5, which gives sloping flanks and a flat
    // top.
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal a = (i / (teeth * 4.0)) * 2 * M_PI;
        const qreal radius = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        const QPointF pt(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
        i == 0 ? gear.moveTo(pt) : gear.lineTo(pt);
    }
    gear.closeSubpath();
    gear.addEllipse(c, r.width() * 0.15, r.width() * 0.15);
    // With odd-even filling the circle added inside the outline becomes a hole, through which the
    // button body shows.
    gear.setFillRule(Qt::OddEvenFill);
    p.drawPath(gear);
}

void FilmGlyph(QPainter& p, const QRectF& r) {
    const QColor c = p.brush().color();
    QPainterPath film;
    film.addRoundedRect(r.adjusted(0, r.height() * 0.08, 0, -r.height() * 0.08), 2, 2);
    const qreal hole = r.width() * 0.12;
    for (int i = 0; i < 4; ++i) {
        // The holes start at 0.16, 0.35, 0.54 and 0.73 of the height. The last ends at 0.85, still
        // inside the film, whose lower edge is at 0.92.
        const qreal y = r.top() + r.height() * (0.16 + i * 0.19);
        film.addRect(QRectF(r.left() + r.width() * 0.06, y, hole, hole));
        film.addRect(QRectF(r.right() - r.width() * 0.06 - hole, y, hole, hole));
    }
    film.addRect(QRectF(r.left() + r.width() * 0.27, r.top() + r.height() * 0.16, r.width() * 0.46,
                        r.height() * 0.68));
    // The perforations and the window in the middle lie inside the film's outline, so odd-even
    // filling cuts them out. The arrow is a path of its own, drawn into that window afterwards.
    film.setFillRule(Qt::OddEvenFill);
    p.drawPath(film);
    // A small arrow inside the frame: export.
    p.setBrush(c);
    QPainterPath arrow;
    const qreal cx = r.center().x();
    arrow.moveTo(cx - r.width() * 0.14, r.center().y() - r.height() * 0.02);
    arrow.lineTo(cx + r.width() * 0.14, r.center().y() - r.height() * 0.02);
    arrow.lineTo(cx, r.center().y() + r.height() * 0.2);
    arrow.closeSubpath();
    arrow.addRect(QRectF(cx - r.width() * 0.05, r.top() + r.height() * 0.25, r.width() * 0.1,
                         r.height() * 0.25));
    p.drawPath(arrow);
}

void PinGlyph(QPainter& p, const QRectF& r) {
    const qreal d = r.width() * 0.74;
    const QRectF head(r.center().x() - d / 2, r.top(), d, d);
    QPainterPath pin;
    pin.addEllipse(head);
    QPainterPath point;
    // The point starts inside the round head: 0.42 d sideways and 0.2 d down is about 0.47 d from
    // the centre, less than the radius of 0.5 d. The two shapes therefore join without a gap.
    point.moveTo(head.left() + d * 0.08, head.center().y() + d * 0.2);
    point.lineTo(r.center().x(), r.bottom());
    point.lineTo(head.right() - d * 0.08, head.center().y() + d * 0.2);
    point.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(head.center(), d * 0.2, d * 0.2);
    // The shapes are united first, because head and point overlap and odd-even filling would leave
    // the overlap empty.
    p.drawPath(pin.united(point).subtracted(hole));
}

void MinimizeGlyph(QPainter& p, const QRectF& r) {
    // The line sits 3 pixels below the middle of the area, and its ends are drawn in by one to
    // leave room for the round caps.
    StrokeStyle(p, 2);
    p.drawLine(QPointF(r.left() + 1, r.center().y() + 3),
               QPointF(r.right() - 1, r.center().y() + 3));
}
void CloseGlyph(QPainter& p, const QRectF& r) {
    StrokeStyle(p, 2);
    // The inset keeps the round ends of the 2 pixel lines within the glyph area.
    const QRectF s = r.adjusted(2, 2, -2, -2);
    p.drawLine(s.topLeft(), s.bottomRight());
    p.drawLine(s.topRight(), s.bottomLeft());
}
void PowerGlyph(QPainter& p, const QRectF& r) {
    StrokeStyle(p, 2);
    const QRectF ring = r.adjusted(0.5, 1.5, -0.5, 0.5);
    // Angles are in sixteenths of a degree and negative spans run clockwise. From 60 degrees the
    // arc runs 300 round to 120, leaving a gap of 60 degrees centred at the top, where the upright
    // line goes in.
    p.drawArc(ring, 60 * 16, -300 * 16);
    p.drawLine(QPointF(r.center().x(), r.top() - 1), QPointF(r.center().x(), r.center().y() + 1));
}

// --- buttons --------------------------------------------------------------

struct ButtonStyle {
    bool flat = false;        // title bar buttons: no body until hovered
    bool danger = false;      // close: red when hovered
    bool accentGlyph = false; // the main action shows its glyph in the accent colour
};

// The accent glyph shows only in the normal look; hovered glyphs are white and disabled ones dim
// for every style.
QColor GlyphColour(Look look, const ButtonStyle& style) {
    switch (look) {
    case Look::Normal:
        return style.accentGlyph ? kAccent : kGlyph;
    case Look::Hover:
        return Qt::white;
    case Look::Pressed:
        return style.danger ? QColor(255, 220, 220) : kAccent.lighter(115);
    case Look::Disabled:
        return kGlyphDim;
    }
    // The four looks all return above; this gives the function a value on the path after the
    // switch.
    return kGlyph;
}

void ButtonBody(QPainter& p, const QRectF& r, Look look, const ButtonStyle& style) {
    p.setPen(Qt::NoPen);
    const qreal radius = 6;
    if (style.flat) {
        // A flat button in the normal or disabled look paints nothing here, so its frame stays
        // transparent around the glyph and the title bar shows through.
        if (look == Look::Hover || look == Look::Pressed) {
            QColor fill = style.danger ? QColor(214, 48, 56) : QColor(48, 55, 66);
            if (look == Look::Pressed) {
                fill = fill.darker(125);
            }
            p.setBrush(fill);
            p.drawRoundedRect(r, 5, 5);
        }
        return;
    }
    // Drop edge under the button.
    p.setBrush(QColor(0, 0, 0, 90));
    // ButtonStrip passes a body 2 pixels lower than the frame. In a 32 pixel frame it ends at 30.5
    // and this edge at 31.5, still inside the picture.
    p.drawRoundedRect(r.adjusted(0, 1, 0, 1), radius, radius);
    QColor top, bottom, border;
    switch (look) {
    case Look::Normal:
        top = QColor(47, 53, 63), bottom = QColor(31, 35, 42), border = QColor(60, 67, 79);
        break;
    case Look::Hover:
        top = QColor(56, 66, 80), bottom = QColor(37, 44, 54), border = kAccent;
        break;
    case Look::Pressed:
        top = QColor(20, 24, 30), bottom = QColor(28, 33, 41), border = kAccent.darker(130);
        break;
    case Look::Disabled:
        top = QColor(30, 33, 38), bottom = QColor(25, 28, 32), border = QColor(40, 44, 51);
        break;
    }
    // The border is a full shape in the border colour. The gradient drawn over it is inset by one
    // pixel, which leaves a ring of that width.
    p.setBrush(border);
    p.drawRoundedRect(r, radius, radius);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    // Pressed and disabled buttons go without the highlight, which would make them look raised.
    if (look != Look::Pressed && look != Look::Disabled) {
        // Highlight along the upper edge.
        p.setBrush(QColor(255, 255, 255, 18));
        p.drawRoundedRect(QRectF(r.left() + 2, r.top() + 1.5, r.width() - 4, r.height() * 0.45),
                          radius - 2, radius - 2);
    }
    if (look == Look::Hover) {
        // The glow is centred on the lower edge and fades out at 0.6 of the width, about 25 pixels
        // on a 42 pixel button. It is painted with the inner shape, so it does not cover the
        // border.
        QRadialGradient glow(r.center().x(), r.bottom(), r.width() * 0.6);
        glow.setColorAt(0, QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 60));
        glow.setColorAt(1, Qt::transparent);
        p.setBrush(glow);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

// A strip of four looks; the glyph sits in `glyphArea` (frame coordinates),
// optionally followed by a label.
QImage ButtonStrip(QSize frame, QRectF glyphArea, const Glyph& glyph, const ButtonStyle& style,
                   const QString& label = {}) {
    // The frames lie side by side, so the strip is four frames wide and one high.
    QImage strip = NewImage(frame.width() * 4, frame.height());
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < 4; ++i) {
        const Look look = kLooks[i];
        // Glyphs change pen and brush as they like, and the translation adds up; save and restore
        // give each frame a fresh start.
        p.save();
        p.translate(i * frame.width(), 0);
        // The half pixel inset keeps neighbouring frames from touching.
        ButtonBody(p, QRectF(0.5, 0.5, frame.width() - 1, frame.height() - 2), look, style);
        const QColor colour = GlyphColour(look, style);
        // A pressed button moves its glyph and label down by one pixel, while its body stays in
        // place.
        const QPointF shift = look == Look::Pressed ? QPointF(0, 1) : QPointF(0, 0);
        p.setPen(Qt::NoPen);
        // This is the agreement with the glyph functions: they find their colour in the brush and
        // start without a pen.
        p.setBrush(colour);
        glyph(p, glyphArea.translated(shift));
        if (!label.isEmpty()) {
            // A normal label keeps the plain glyph colour even where the glyph has the accent;
            // hovered and pressed labels follow the glyph.
            p.setPen(look == Look::Disabled ? kGlyphDim : look == Look::Normal ? kGlyph : colour);
            p.setFont(UiFont(12, QFont::DemiBold));
            // With the glyph ending at 28 the label starts at 36, which leaves 64 pixels in a
            // frame of 100. The rectangle is wider than that, so a longer label would run into the
            // next look.
            p.drawText(QRectF(glyphArea.right() + 8, 0, frame.width(), frame.height() - 1)
                           .translated(shift),
                       Qt::AlignLeft | Qt::AlignVCenter, label);
        }
        p.restore();
    }
    return strip;
}

// --- value controls -------------------------------------------------------

QImage Track(int w, int h, int ticks) {
    QImage image = NewImage(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = 8; // the thumb's half width: tick marks sit under its centre
    // The groove reaches 3 pixels past the outer ticks. On a track of 124 it runs from 5 to 119,
    // while the ticks lie between 8 and 116.
    const QRectF groove(inset - 3, h / 2.0 - 2.5, w - 2 * inset + 6, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 16));
    p.drawRoundedRect(groove.adjusted(0, 0, 0, 1), 2.5, 2.5);
    p.setBrush(QColor(5, 6, 8));
    p.drawRoundedRect(groove, 2.5, 2.5);
    for (int i = 0; i < ticks; ++i) {
        // For a width of 124 and 7 ticks the step is 108 / 6 = 18, giving 8, 26, 44 and so on to
        // 116. At least two ticks are needed, or the division is by zero.
        const qreal x = inset + (w - 2 * inset) * i / (ticks - 1);
        // The middle tick of an odd count: 7 / 2 = 3 lies at 62, half of 124. With an even count
        // the longer mark would sit off the middle.
        const bool centre = i == ticks / 2;
        p.setBrush(centre ? QColor(120, 130, 145) : QColor(80, 88, 100));
        // The marks stand 5 pixels from the middle line, below it here and above it in the next
        // call. At a height of 24 the long ones cover 17 to 22 and 2 to 7.
        p.drawRect(QRectF(x - 0.75, h / 2.0 + 5, 1.5, centre ? 5 : 3.5));
        p.drawRect(QRectF(x - 0.75, h / 2.0 - 5 - (centre ? 5 : 3.5), 1.5, centre ? 5 : 3.5));
    }
    return image;
}

QImage Thumb(int w, int h) {
    QImage strip = NewImage(w * 4, h);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const Look look = kLooks[i];
        // In a frame of 16 the body runs from 1.5 to 14.5 and its shadow from 0.5 to 15.5, so
        // neither reaches the neighbouring look.
        const QRectF r(i * w + 1.5, 1.5, w - 3, h - 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawRoundedRect(r.adjusted(-1, 0, 1, 2), 4, 4);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        QColor top = QColor(205, 212, 222), bottom = QColor(150, 158, 170);
        // Hovered and pressed thumbs are drawn alike; both get the lighter body and the accent
        // line.
        if (look == Look::Hover || look == Look::Pressed) {
            top = QColor(235, 245, 255), bottom = QColor(170, 190, 210);
        } else if (look == Look::Disabled) {
            top = QColor(70, 76, 86), bottom = QColor(56, 61, 70);
        }
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p.setBrush(fill);
        p.drawRoundedRect(r, 4, 4);
        p.setBrush(look == Look::Disabled ? QColor(45, 49, 56)
                   : look == Look::Normal ? QColor(60, 66, 76)
                                          : kAccent);
        // The grip line is centred on the body, at 8 in a frame of 16. That is the inset at which
        // Track draws its first tick.
        p.drawRoundedRect(QRectF(r.center().x() - 1, r.top() + 4, 2, r.height() - 8), 1, 1);
    }
    return strip;
}

// --- face and logo --------------------------------------------------------

void LensMark(QPainter& p, QPointF c, qreal radius) {
    p.setPen(Qt::NoPen);
    // All radii and offsets are fractions of `radius`, so the same mark serves the title bar at 13
    // and the logo at 74.
    QRadialGradient ring(c, radius);
    ring.setColorAt(0.0, QColor(10, 14, 20));
    ring.setColorAt(0.62, QColor(12, 18, 26));
    // Stops set close together, 0.62 with 0.63 and 0.78 with 0.80, make nearly hard edges: a dark
    // middle, the accent ring and a grey rim.
    ring.setColorAt(0.63, kAccent.darker(160));
    ring.setColorAt(0.78, kAccent);
    ring.setColorAt(0.80, QColor(30, 36, 45));
    ring.setColorAt(1.0, QColor(48, 55, 66));
    p.setBrush(ring);
    p.drawEllipse(c, radius, radius);
    // The reflection is centred up and to the left and fades to nothing at its edge. Its ellipse
    // of 0.6 stays inside the dark middle, which ends at 0.62, so the ring is not tinted.
    QRadialGradient glass(c - QPointF(radius * 0.18, radius * 0.2), radius * 0.55);
    glass.setColorAt(0, QColor(120, 190, 255, 200));
    glass.setColorAt(0.25, QColor(40, 90, 150, 160));
    glass.setColorAt(1, QColor(8, 12, 18, 0));
    p.setBrush(glass);
    p.drawEllipse(c, radius * 0.6, radius * 0.6);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(c - QPointF(radius * 0.22, radius * 0.24), radius * 0.08, radius * 0.08);
}

struct FaceLayout {
    // Only the slab and the title bar follow these values. The bezels, panels and captions in Face
    // have fixed positions, so another size also means moving those.
    QSize size;
    int titleHeight;
};

QImage Face(const FaceLayout& layout) {
    const int w = layout.size.width(), h = layout.size.height();
    QImage image = NewImage(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Body: a rounded dark slab with a fine outer border.
    const QRectF body(0.5, 0.5, w - 1, h - 1);
    // With the body inset by half a pixel the one pixel pen covers whole pixels and stays sharp.
    // Outside the rounded corners the picture remains transparent.
    p.setPen(QPen(QColor(58, 64, 74), 1));
    QLinearGradient bodyFill(0, 0, 0, h);
    bodyFill.setColorAt(0, QColor(30, 34, 40));
    bodyFill.setColorAt(0.08, QColor(23, 26, 31));
    bodyFill.setColorAt(1, QColor(15, 17, 21));
    p.setBrush(bodyFill);
    p.drawRoundedRect(body, 10, 10);

    // Title bar band and its separator.
    p.setPen(Qt::NoPen);
    QLinearGradient title(0, 0, 0, layout.titleHeight);
    title.setColorAt(0, QColor(40, 45, 53));
    title.setColorAt(1, QColor(27, 31, 37));
    p.setBrush(title);
    QPainterPath titlePath;
    // The shape is 10 pixels taller than the bar and is then cut at the bar's height. Its lower
    // rounded corners fall away, so only the upper two stay round.
    titlePath.addRoundedRect(QRectF(1, 1, w - 2, layout.titleHeight + 10), 9, 9);
    QPainterPath clip;
    clip.addRect(QRectF(0, 0, w, layout.titleHeight));
    p.drawPath(titlePath.intersected(clip));
    // A dark line with a faint light one below it makes the separator look engraved.
    p.fillRect(QRectF(1, layout.titleHeight, w - 2, 1), QColor(0, 0, 0, 160));
    p.fillRect(QRectF(1, layout.titleHeight + 1, w - 2, 1), QColor(255, 255, 255, 12));

    // Brand.
    LensMark(p, QPointF(30, layout.titleHeight / 2.0), 13);
    p.setPen(QColor(236, 240, 246));
    p.setFont(UiFont(19, QFont::Bold));
    p.drawText(QRectF(52, 0, 200, layout.titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Player"));
    p.setPen(kText);
    p.setFont(UiFont(11, QFont::Normal));
    p.drawText(QRectF(124, 2, 200, layout.titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("version 1.65"));

    // Video bezels: front on the left, rear on the right.
    const QRectF front(11, 62, 500, 375), rear(516, 62, 500, 375);
    for (const QRectF& v : {front, rear}) {
        Well(p, v.adjusted(-3, -3, 3, 3), 4);
        p.fillRect(v, QColor(0, 0, 0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // Each dot lies 4 pixels in from the left edge of its video and 9 before its caption, at the
    // middle height of the caption, 443 + 6 = 449.
    p.drawEllipse(QPointF(15, 449), 3, 3);
    p.drawEllipse(QPointF(520, 449), 3, 3);
    Caption(p, QRectF(24, 443, 200, 12), QStringLiteral("FRONT CAMERA"), Qt::AlignLeft);
    Caption(p, QRectF(529, 443, 200, 12), QStringLiteral("REAR CAMERA"), Qt::AlignLeft);

    // Display panels with their captions.
    struct Panel {
        // The area is the panel itself; the well is drawn 4 pixels larger on each side.
        QRectF area;
        QString caption;
    };
    const Panel panels[] = {
        {QRectF(43, 486, 203, 206), QStringLiteral("SPEED")},
        {QRectF(296, 489, 160, 204), QStringLiteral("POSITION")},
        {QRectF(555, 501, 404, 183), QStringLiteral("G-SENSOR")},
    };
    for (const Panel& panel : panels) {
        Well(p, panel.area.adjusted(-4, -4, 4, 4), 6);
        // The caption lines up with the left edge of the well, above it: the speed panel at (43,
        // 486) gets its text at (39, 466).
        Caption(p, QRectF(panel.area.left() - 4, panel.area.top() - 20, 200, 12), panel.caption,
                Qt::AlignLeft);
    }

    // Seek slider well.
    Well(p, QRectF(381, 702, 312, 24), 5);
    // Value control captions.
    const QRectF speedCaption(706, 697, 124, 10);
    // The caption is 124 wide, as is track_speed.png, and the volume caption is 96 wide like
    // track_volume.png. A change to a track's width concerns these rectangles too.
    Caption(p, speedCaption, QStringLiteral("PLAY SPEED"), Qt::AlignHCenter);
    // Speaker glyph before the volume control.
    p.setPen(Qt::NoPen);
    p.setBrush(kText);
    QPainterPath speaker;
    // A small box with a cone opening to the right, symmetrical about y = 718, the height on which
    // both sound arcs are centred.
    speaker.moveTo(846, 714);
    speaker.lineTo(850, 714);
    speaker.lineTo(856, 708);
    speaker.lineTo(856, 728);
    speaker.lineTo(850, 722);
    speaker.lineTo(846, 722);
    speaker.closeSubpath();
    p.drawPath(speaker);
    p.setPen(QPen(kText, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Each arc runs from 50 degrees below the horizontal to 50 above it, so it opens towards the
    // speaker.
    p.drawArc(QRectF(853, 712, 8, 12), -50 * 16, 100 * 16);
    p.drawArc(QRectF(853, 708, 12, 20), -50 * 16, 100 * 16);
    Caption(p, QRectF(872, 697, 96, 10), QStringLiteral("VOLUME"), Qt::AlignHCenter);
    return image;
}

QImage Logo() {
    const int w = 640, h = 480;
    // The logo has one fixed size and does not go through NewImage. It needs no alpha channel,
    // because the background gradient covers every pixel.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRadialGradient back(w / 2.0, h * 0.42, w * 0.75);
    back.setColorAt(0, QColor(28, 36, 48));
    back.setColorAt(0.55, QColor(14, 17, 23));
    back.setColorAt(1, QColor(6, 7, 10));
    p.fillRect(image.rect(), back);
    // A faint grid, as on a camera's viewfinder.
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    // The spacing of 40 divides both sides evenly, into 16 by 12 squares.
    for (int x = 0; x <= w; x += 40) {
        p.drawLine(x, 0, x, h);
    }
    for (int y = 0; y <= h; y += 40) {
        p.drawLine(0, y, w, y);
    }
    // Viewfinder corners.
    p.setPen(QPen(QColor(255, 255, 255, 60), 3, Qt::SolidLine, Qt::SquareCap));
    // `m` is the distance from the edge and `l` the length of an arm: the upper left corner runs
    // from (36, 36) to (70, 36) and to (36, 70). The others mirror it by subtracting from the
    // width and height.
    const int m = 36, l = 34;
    p.drawLine(m, m, m + l, m);
    p.drawLine(m, m, m, m + l);
    p.drawLine(w - m, m, w - m - l, m);
    p.drawLine(w - m, m, w - m, m + l);
    p.drawLine(m, h - m, m + l, h - m);
    p.drawLine(m, h - m, m, h - m - l);
    p.drawLine(w - m, h - m, w - m - l, h - m);
    p.drawLine(w - m, h - m, w - m, h - m - l);
    // The mark is centred at y = 192 and ends at 266, about 12 pixels above the title's rectangle
    // at 278.4.
    LensMark(p, QPointF(w / 2.0, h * 0.40), 74);
    p.setPen(QColor(236, 240, 246));
    p.setFont(UiFont(40, QFont::Bold));
    p.drawText(QRectF(0, h * 0.58, w, 56), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Player"));
    p.setPen(kText);
    QFont tag = UiFont(15, QFont::Normal);
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(tag);
    // This rectangle starts where the title's ends, 56 pixels further down, so the two lines
    // cannot overlap when one of them moves with the height.
    p.drawText(QRectF(0, h * 0.58 + 56, w, 28), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("DUAL CAMERA RECORDINGS"));
    return image;
}

bool DrawSkin(const QString& skin) {
    // The results are joined with &=, which does not short-circuit, so each picture is tried even
    // after one has failed.
    bool ok = true;
    const QSize transport(42, 32);
    // The 16 pixel glyph is centred in the button: (42 - 16) / 2 = 13 and (32 - 16) / 2 = 8.
    const QRectF transportGlyph(13, 8, 16, 16);
    const ButtonStyle plain;
    ButtonStyle main;
    // Only the play button uses this style, which makes it stand out among the transport buttons.
    main.accentGlyph = true;
    ButtonStyle flat;
    flat.flat = true;
    ButtonStyle flatDanger = flat;
    flatDanger.danger = true;

    const QSize tool(100, 32);
    // The glyph keeps to the left, with 12 pixels before it, to make room for the label on its
    // right.
    const QRectF toolGlyph(12, 8, 16, 16);

    // The positions inside Face are laid out for this size and for a title bar of 52.
    ok &= Save(Face({QSize(1027, 748), 52}), skin, "face.png");
    ok &= Save(ButtonStrip(transport, transportGlyph, PlayGlyph, main), skin, "btn_play.png");
    ok &= Save(ButtonStrip(transport, transportGlyph, BackPlayGlyph, plain), skin,
               "btn_backplay.png");
    ok &= Save(ButtonStrip(transport, transportGlyph, StopGlyph, plain), skin, "btn_stop.png");
    ok &= Save(ButtonStrip(transport, transportGlyph, PauseGlyph, plain), skin, "btn_pause.png");
    ok &= Save(ButtonStrip(transport, transportGlyph, NextFrameGlyph, plain), skin,
               "btn_nextframe.png");
    ok &= Save(ButtonStrip(transport, transportGlyph, BackFrameGlyph, plain), skin,
               "btn_backframe.png");
    ok &= Save(ButtonStrip(tool, toolGlyph, FolderGlyph, plain, QStringLiteral("Open")), skin,
               "btn_open.png");
    ok &= Save(ButtonStrip(tool, toolGlyph, GearGlyph, plain, QStringLiteral("Settings")), skin,
               "btn_setup.png");
    ok &= Save(ButtonStrip(tool, toolGlyph, FilmGlyph, plain, QStringLiteral("Export")), skin,
               "btn_save.png");
    ok &= Save(ButtonStrip(tool, toolGlyph, PinGlyph, plain, QStringLiteral("Map")), skin,
               "btn_print.png");
    // The title bar glyphs are 12 pixels square, centred in 34 x 30 at (11, 9).
    ok &= Save(ButtonStrip(QSize(34, 30), QRectF(11, 9, 12, 12), MinimizeGlyph, flat), skin,
               "btn_minimize.png");
    ok &= Save(ButtonStrip(QSize(34, 30), QRectF(11, 9, 12, 12), CloseGlyph, flatDanger), skin,
               "btn_miniclose.png");
    ok &= Save(ButtonStrip(transport, transportGlyph, PowerGlyph, plain), skin, "btn_close.png");
    // Both tracks have an odd number of ticks, so each has a true middle mark: at 62 here and at
    // 48 on the volume track.
    ok &= Save(Track(124, 24, 7), skin, "track_speed.png");
    ok &= Save(Track(96, 24, 5), skin, "track_volume.png");
    // Half of this width, 8, is the inset used in Track. The two must change together, or the
    // thumb's line no longer meets the outer ticks.
    ok &= Save(Thumb(16, 22), skin, "thumb.png");
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application object is created, which picks its platform then. Offscreen
    // drawing lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object has taken its own options out of argc. Wrong usage
    // exits with 2, a picture that could not be written with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_skin_artwork OUTPUT_FOLDER\n");
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QString skin = QDir(resources).filePath(QStringLiteral("skin"));
    // Creates missing parent folders as well, so the output folder for the logo exists too. A
    // failure here shows up when the first picture cannot be saved.
    QDir().mkpath(skin);

    bool ok = true;
    // The first pass writes the plain names and the second the "@2x" ones, both into the same
    // folder.
    for (int scale : {1, 2}) {
        g_scale = scale;
        ok &= DrawSkin(skin);
    }
    g_scale = 1;
    ok &= Save(Logo(), resources, "logo.png");
    return ok ? 0 : 1;
}
