// The line of text burned into each exported frame: white with a one-pixel black
// outline, its top-left corner at (10, 9) of the picture.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>

// Stamps frames with a text. The text is drawn once into a transparent strip and
// blended into each frame until it changes (it changes about once a second).
// Needs a QGuiApplication for its font; one stamp per thread.
class ExportTextStamp {
public:
    // `text`: single-byte characters, NUL-terminated. `bgr`: a top-down frame of
    // width x height pixels, 3 bytes per pixel, rows packed.
    void Draw(std::uint8_t* bgr, int width, int height, const char* text);

private:
    void Render(int width);

    std::string m_text;
    QImage m_strip;  // premultiplied ARGB, transparent where there is no text
    int m_right = 0; // columns [0, m_right) hold text
};
