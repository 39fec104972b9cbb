#include "export_text.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

namespace {

// Where the white text goes, and the four black copies around it.
constexpr QPoint kTextOrigin{10, 9};
constexpr QPoint kOutlineOffsets[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

QFont ExportFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

void DrawExportText(std::uint8_t* bgr, int width, int height, const char* text) {
    const QString line = QString::fromLatin1(text);
    if (line.isEmpty()) {
        return;
    }
    QImage picture(bgr, width, height, width * 3, QImage::Format_BGR888);
    QPainter painter(&picture);
    painter.setFont(ExportFont());
    const QRect area(0, 0, width, height);
    const auto draw = [&](QPoint at) {
        painter.drawText(area.translated(at), Qt::AlignTop | Qt::AlignLeft, line);
    };
    painter.setPen(Qt::black);
    for (const QPoint offset : kOutlineOffsets) {
        draw(kTextOrigin + offset);
    }
    painter.setPen(Qt::white);
    draw(kTextOrigin);
}
