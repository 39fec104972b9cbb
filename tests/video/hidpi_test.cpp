// A video window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2): the frame is
// filtered up to the window's device pixels, and the overlay text is drawn at them rather
// than enlarged from a picture of ratio 1.
#include "offscreen_app.h"
#include "video_dlg.h"
#include "widget_pixels.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Horizontal neighbours in `area` of which one is white text and the other the black of
// its outline: a hard edge, which an enlarged or blurred text does not have.
int HardEdges(const QImage& image, const QRect& area) {
    int edges = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            const int left = qGray(image.pixel(x, y));
            const int right = qGray(image.pixel(x + 1, y));
            edges += std::min(left, right) <= 15 && std::max(left, right) >= 240 ? 1 : 0;
        }
    }
    return edges;
}

TEST(VideoHighDensity, OverlayTextIsDrawnAtTheDevicePixelRatio) {
    OffscreenApp();
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    QWidget main;
    main.resize(1027, 748);
    CVideoDlg video(1, &main);
    video.Dock(&main, QPoint(11, 62));
    main.show();
    video.ShowLogo(false);
    const std::vector<std::uint8_t> green = SolidFrame(640, 480, 0, 200, 0);
    video.Presenter().SetVehicleNumber("FRONT-77");
    ASSERT_EQ(video.Presenter().Present(green.data(), 0, 640, 480, 1, 1234567890, 0), 0);

    const QImage shown = video.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1000, 750));
    EXPECT_EQ(QColor(shown.pixel(500, 400)), QColor(0, 200, 0));
    // "FRONT-77  2009-02-13 23:31:30 " starts at x = 143 of the 500 x 375 picture.
    const QRect text(143 * 2, 351 * 2, 180 * 2, 14 * 2);
    EXPECT_GT(DetailedBlocks(shown, text), 0.05);
    EXPECT_GT(HardEdges(shown, text), 20);
    // What a snapshot saves is what the window shows, pixel for pixel.
    EXPECT_EQ(video.Presenter().Shown().image.size(), QSize(1000, 750));
}

} // namespace
