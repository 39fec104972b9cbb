// Draws the shadowed overlay text and the file path onto a composed picture. Qt Gui only:
// the presenter and the share export draw with it.
#pragma once

#include <string_view>

class QFont;
class QPainter;

// The font of the overlay: about 6 pixels per character.
const QFont& OverlayFont();

// `text` is the whole overlay text; all but its last character is drawn.
void DrawOverlayText(QPainter& painter, int pictureWidth, std::string_view text);
// The whole path, in UTF-8.
void DrawFilePath(QPainter& painter, std::string_view path);
// The whole line of single-byte text along the bottom edge of the picture.
void DrawBottomLine(QPainter& painter, int pictureHeight, std::string_view text);
