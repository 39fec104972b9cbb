/*
 * Turns overlay texts into three drawText calls at the positions the layout functions return. Each
 * public function picks its passes and decodes its bytes to a QString, then hands both to
 * DrawPasses, which sets the shared font and draws. The caller's painter is not saved or restored,
 * so it keeps the overlay font and the last pen.
 */
#include "overlay_painter.h"

#include "overlay_layout.h"
#include "overlay_text.h"

#include <QFont>
#include <QPainter>

namespace {

void DrawPasses(QPainter& painter, const std::array<OverlayTextPass, 3>& passes,
                const QString& text) {
    painter.setFont(OverlayFont());
    for (const OverlayTextPass& pass : passes) {
        painter.setPen(pass.white ? Qt::white : Qt::black);
        // The positions are the text's top-left corner.
        painter.drawText(QRect(pass.x, pass.y, 4096, 64),
                         Qt::AlignTop | Qt::AlignLeft | Qt::TextDontClip, text);
    }
}

// Recording texts are single-byte; paths come from the file system in UTF-8.
QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

const QFont& OverlayFont() {
    static const QFont font = [] {
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setStyleHint(QFont::Monospace);
        // A size in pixels does not follow the screen's DPI, which keeps the character width near
        // the 6 pixels the layout assumes.
        f.setPixelSize(10);
        return f;
    }();
    return font;
}

void DrawOverlayText(QPainter& painter, int pictureWidth, std::string_view text) {
    // The length counts the closing character that is not drawn, because the layout positions are
    // based on the whole text.
    const auto passes = OverlayTextPasses(pictureWidth, static_cast<int>(text.size()));
    DrawPasses(painter, passes, FromLatin1(TextToDraw(text)));
}

void DrawFilePath(QPainter& painter, std::string_view path) {
    DrawPasses(painter, FilePathPasses(), FromUtf8(path));
}

void DrawBottomLine(QPainter& painter, int pictureHeight, std::string_view text) {
    DrawPasses(painter, BottomLinePasses(pictureHeight), FromLatin1(text));
}
