/*
 * Burns a line of text into the top rows of BGR frames. Draw compares the frame's width and text
 * with those of the cached strip, has Render redraw the strip when either differs, then blends it
 * in. Render also sets m_right, which keeps the blend to the columns that hold text.
 */
#include "export_text.h"

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <algorithm>

namespace {

// Where the white text goes, and the four black copies around it.
constexpr QPoint kTextOrigin{10, 9};
constexpr QPoint kOutlineOffsets[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
// Rows of the picture the text can reach: its top plus a line of the font.
constexpr int kStripRows = 32;

QFont ExportFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

void ExportTextStamp::Render(int width) {
    m_strip = QImage(width, kStripRows, QImage::Format_ARGB32_Premultiplied);
    m_strip.fill(Qt::transparent);
    m_right = 0;
    const QString line = QString::fromLatin1(m_text.c_str());
    if (line.isEmpty()) {
        return;
    }
    QPainter painter(&m_strip);
    painter.setFont(ExportFont());
    const QRect area(0, 0, width, kStripRows);
    const auto draw = [&](QPoint at) {
        painter.drawText(area.translated(at), Qt::AlignTop | Qt::AlignLeft, line);
    };
    painter.setPen(Qt::black);
    for (const QPoint offset : kOutlineOffsets) {
        draw(kTextOrigin + offset);
    }
    // White goes last, because the shifted black copies also cover the letters' own pixels.
    painter.setPen(Qt::white);
    draw(kTextOrigin);
    painter.end();
    // Each row is scanned from the right only down to the bound found so far: once a row whose
    // last inked column is 80 sets m_right to 81, later rows stop at column 81.
    for (int y = 0; y < kStripRows; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m_strip.constScanLine(y));
        for (int x = width - 1; x >= m_right; --x) {
            if (qAlpha(row[x]) != 0) {
                m_right = x + 1;
                break;
            }
        }
    }
}

void ExportTextStamp::Draw(std::uint8_t* bgr, int width, int height, const char* text) {
    if (m_strip.width() != width || m_text != text) {
        m_text = text;
        Render(width);
    }
    // Source over: each channel becomes text + frame x (255 - alpha) / 255.
    const int rows = std::min(height, kStripRows);
    for (int y = 0; y < rows; ++y) {
        const auto* strip = reinterpret_cast<const QRgb*>(m_strip.constScanLine(y));
        std::uint8_t* out = bgr + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < m_right; ++x, out += 3) {
            const QRgb p = strip[x];
            const int keep = 255 - qAlpha(p);
            if (keep == 255) {
                continue;
            }
            // The strip's colours are already multiplied by alpha, so only the frame is scaled;
            // 127 rounds the division. White at alpha 128 over 200 gives 128 + (200 x 127 + 127) /
            // 255 = 228.
            out[0] = static_cast<std::uint8_t>(qBlue(p) + (out[0] * keep + 127) / 255);
            out[1] = static_cast<std::uint8_t>(qGreen(p) + (out[1] * keep + 127) / 255);
            out[2] = static_cast<std::uint8_t>(qRed(p) + (out[2] * keep + 127) / 255);
        }
    }
}
