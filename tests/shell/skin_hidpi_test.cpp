// The face on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2): drawn from the "@2x"
// artwork, so it is as sharp as at ratio 1 rather than an enlarged copy of it.
#include "offscreen_app.h"
#include "skin.h"
#include "widget_pixels.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

constexpr int kSeparatorRow = 52; // the line under the title bar, one face pixel high
constexpr int kColumn = 600;      // clear of the title text and the buttons

// Rows of `column` from `from` to `to` that are as dark as the separator line.
int DarkRows(const QImage& image, int column, int from, int to) {
    int rows = 0;
    for (int y = from; y <= to; ++y) {
        rows += qGray(image.pixel(column, y)) < 20 ? 1 : 0;
    }
    return rows;
}

TEST(SkinHighDensity, FaceIsDrawnFromTheSharpArtwork) {
    OffscreenApp();
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    CSkin skin;
    ASSERT_EQ(skin.LoadSkin({QStringLiteral(SHIPPED_SKIN)}), 1);
    const QImage face = skin.grab().toImage();
    ASSERT_EQ(face.devicePixelRatio(), 2.0);
    ASSERT_EQ(face.size(), CSkin::kPlainFaceSize * 2);

    // The one-pixel separator is two device pixels at ratio 2, with no grey fringe.
    EXPECT_EQ(DarkRows(face, kColumn * 2, kSeparatorRow * 2 - 3, kSeparatorRow * 2 + 4), 2);
    const QImage plain(QStringLiteral(SKIN_FOLDER "/face.png"));
    EXPECT_EQ(DarkRows(plain, kColumn, kSeparatorRow - 2, kSeparatorRow + 2), 1);

    // The title text has detail finer than a face pixel.
    const QRect title(52 * 2, 10 * 2, 70 * 2, 32 * 2);
    EXPECT_GT(DetailedBlocks(face, title), 0.05);
}

} // namespace
