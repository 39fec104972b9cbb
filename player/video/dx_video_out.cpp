/*
 * Converts each decoded frame into one image, scales that into a second image with the overlay
 * text, and lets the window paint the second. Create comes first; until then frames are refused
 * and nothing is drawn. Present runs both steps under the mutex and then queues a window update,
 * while Repaint and a change of pixel ratio repeat only the second step from the stored frame.
 * Functions ending in Locked expect the caller to hold the mutex, which is not recursive.
 */
#include "dx_video_out.h"

#include "frame_convert.h"
#include "overlay_painter.h"
#include "overlay_text.h"

#include <QMetaObject>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A compose image of the largest picture at `ratio` device pixels per picture pixel.
QImage ComposeImage(qreal ratio) {
    // Rounded up so that a fractional size still has room for the last row and column; 1.5 gives
    // 1080 x 864.
    return QImage(static_cast<int>(std::ceil(CDxVideoOut::kImageWidth * ratio)),
                  static_cast<int>(std::ceil(CDxVideoOut::kImageHeight * ratio)),
                  QImage::Format_RGB32);
}

} // namespace

CDxVideoOut::~CDxVideoOut() {
    Release();
}

int CDxVideoOut::ConversionDepth(int screenDepth) {
    // 24 and 30 become 32, while 16 and 15 stay as they are.
    return screenDepth >= 24 ? 32 : screenDepth;
}

int CDxVideoOut::Create(QWidget* window, const QRect& rect0, const QRect& rect1, int displayDepth) {
    std::lock_guard lock(m_mutex);
    if (m_created || window == nullptr) {
        return 0;
    }
    const QImage::Format format = displayDepth == 16 ? QImage::Format_RGB16 : QImage::Format_RGB32;
    m_frame = QImage(kImageWidth, kImageHeight, format);
    m_compose = ComposeImage(m_pixelRatio);
    // A failed allocation also returns 0. Both images are dropped and m_created stays false, so
    // Create can be tried again.
    if (m_frame.isNull() || m_compose.isNull()) {
        m_frame = QImage();
        m_compose = QImage();
        return 0;
    }
    // Black until the first frame arrives, and for good in the frame image if the depth is one
    // that is not converted.
    m_frame.fill(Qt::black);
    m_compose.fill(Qt::black);
    m_displayDepth = displayDepth;
    m_window = window;
    m_rects[0] = rect0;
    m_rects[1] = rect1;
    m_destination = rect0;
    m_created = true;
    return 1;
}

int CDxVideoOut::Release() {
    // Waits for a Present in progress, so the images are not freed while they are being written.
    // Calling it twice does no harm; the destructor relies on that.
    std::lock_guard lock(m_mutex);
    m_frame = QImage();
    m_compose = QImage();
    m_created = false;
    m_window = nullptr;
    return 1;
}

void CDxVideoOut::SetRects(const QRect& rect0, const QRect& rect1) {
    std::lock_guard lock(m_mutex);
    // Only stored here: the picture moves at the next composition. Until then m_destination still
    // describes what the compose image holds.
    m_rects[0] = rect0;
    m_rects[1] = rect1;
}

void CDxVideoOut::SetPixelRatio(qreal ratio) {
    // Clamped before the comparison, so 5 followed by 6 counts as 4 both times and the second call
    // does nothing.
    ratio = std::clamp(ratio, kMinPixelRatio, kMaxPixelRatio);
    std::lock_guard lock(m_mutex);
    // Before Create the ratio is not stored, so it has to be set after it.
    if (!m_created || qFuzzyCompare(ratio, m_pixelRatio)) {
        return;
    }
    QImage compose = ComposeImage(ratio);
    if (compose.isNull()) {
        return; // keeps the image it has: the picture is only less sharp
    }
    compose.fill(Qt::black);
    m_compose = std::move(compose);
    // Set before composing again, because ComposeLocked scales its painter by this member.
    m_pixelRatio = ratio;
    if (m_framePresented) {
        RecomposeLocked(m_lastIndex);
    }
}

int CDxVideoOut::Present(const std::uint8_t* frame, int index, int width, int height, int rowOrder,
                         std::int32_t seconds, std::int32_t microseconds) {
    // These checks use only the arguments and constants, so they need no lock. The size limit
    // keeps the conversion within the 720 x 576 frame image.
    if (frame == nullptr || (index != 0 && index != 1) || width <= 0 || height <= 0 ||
        width > kImageWidth || height > kImageHeight) {
        return -1;
    }
    {
        std::lock_guard lock(m_mutex);
        if (!m_created) {
            return -1;
        }
        // Other depths leave the frame image as it was; the overlay is still drawn.
        ConvertFrame(frame, width, height, rowOrder, m_displayDepth, m_frame.bits(),
                     static_cast<std::size_t>(m_frame.bytesPerLine()));
        // Size, time and index are kept so that the same frame can be composed again without its
        // source bytes.
        m_lastWidth = width;
        m_lastHeight = height;
        m_lastSeconds = seconds;
        m_lastMicroseconds = microseconds;
        m_framePresented = true;
        m_lastIndex = index;
        m_overlayText = FormatOverlayText(m_vehicleNumber, seconds);
        ComposeLocked(index, width, height,
                      SelectOverlayText(m_overlayText, m_fileVersion, m_dateText));
    }
    // Called after the block has released the mutex, since it takes the same one and would
    // deadlock inside.
    RequestWindowUpdate();
    return 0;
}

int CDxVideoOut::Repaint(int index) {
    if (index != 0 && index != 1) {
        return -1;
    }
    std::lock_guard lock(m_mutex);
    if (!m_created) {
        return -1;
    }
    // No window update is requested: this runs from the window's paint, and a request would cause
    // another paint.
    RecomposeLocked(index);
    return 0;
}

void CDxVideoOut::RecomposeLocked(int index) {
    // The last frame's seconds are combined with the current vehicle number, so a changed text
    // appears here without a new frame.
    const std::string overlay = FormatOverlayText(m_vehicleNumber, m_lastSeconds);
    ComposeLocked(index, m_lastWidth, m_lastHeight,
                  SelectOverlayText(overlay, m_fileVersion, m_dateText));
}

void CDxVideoOut::ComposeLocked(int index, int sourceWidth, int sourceHeight,
                                const std::string& text) {
    const QRect destination = m_rects[index];
    // The picture is limited to 720 x 576: a window area of 800 x 600 gets 720 x 576 at its top
    // left corner.
    const int w = std::min(destination.width(), kImageWidth);
    const int h = std::min(destination.height(), kImageHeight);
    // The painter works in picture pixels, scaled to the image's density by hand: Qt takes
    // an image's pixel ratio below 1 for 1 in places.
    QPainter painter(&m_compose);
    painter.scale(m_pixelRatio, m_pixelRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Only the part the frame occupies is read, and it is stretched to w x h without keeping its
    // proportions.
    painter.drawImage(QRect(0, 0, w, h), m_frame, QRect(0, 0, sourceWidth, sourceHeight));
    DrawOverlayText(painter, destination.width(), text);
    if (index == 0) {
        DrawFilePath(painter, m_filePath);
    }
    // Recorded together with the pixels, so Draw and Shown use the rectangle this picture was
    // composed for.
    m_destination = QRect(destination.topLeft(), QSize(w, h));
}

void CDxVideoOut::Draw(QPainter& painter) const {
    // Held while painting, so the playback thread cannot change the picture halfway through.
    std::lock_guard lock(m_mutex);
    if (m_created) {
        painter.drawImage(QRectF(m_destination), m_compose, DestinationPixelsLocked());
    }
}

QRect CDxVideoOut::DestinationPixelsLocked() const {
    // Rounded up like the compose image, and the destination is at most 720 x 576, so the area
    // stays inside that image. A width of 333 at 1.25 gives 417 pixels.
    return QRect(0, 0, static_cast<int>(std::ceil(m_destination.width() * m_pixelRatio)),
                 static_cast<int>(std::ceil(m_destination.height() * m_pixelRatio)));
}

void CDxVideoOut::RequestWindowUpdate() {
    QWidget* window = nullptr;
    {
        std::lock_guard lock(m_mutex);
        window = m_window;
    }
    // exchange returns the old value: if an update is already queued, this one adds nothing, and a
    // fast run of frames does not fill the event queue.
    if (window == nullptr || m_updatePending.exchange(true)) {
        return;
    }
    // Runs on the window's thread; dropped if the window is gone by then.
    QMetaObject::invokeMethod(
        window,
        [this, window] {
            // Cleared before update() so that a frame arriving from now on can queue its own
            // request.
            m_updatePending = false;
            window->update();
        },
        Qt::QueuedConnection);
}

void CDxVideoOut::SetVehicleNumber(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_vehicleNumber = text;
}

void CDxVideoOut::SetFileVersion(int version) {
    std::lock_guard lock(m_mutex);
    m_fileVersion = version;
}

void CDxVideoOut::SetDateText(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_dateText = text;
}

void CDxVideoOut::SetFilePath(const std::string& path) {
    std::lock_guard lock(m_mutex);
    // Drawn at the next composition, and only for index 0.
    m_filePath = path;
}

std::string CDxVideoOut::FilePath() const {
    std::lock_guard lock(m_mutex);
    return m_filePath;
}

std::string CDxVideoOut::OverlayText() const {
    std::lock_guard lock(m_mutex);
    return m_overlayText;
}

int CDxVideoOut::DisplayDepth() const {
    std::lock_guard lock(m_mutex);
    return m_displayDepth;
}

QImage CDxVideoOut::ComposedImage() const {
    std::lock_guard lock(m_mutex);
    // A deep copy, so later frames do not alter the returned image.
    return m_compose.copy();
}

CDxVideoOut::ShownPicture CDxVideoOut::Shown() const {
    std::lock_guard lock(m_mutex);
    if (!m_created || !m_framePresented) {
        return {};
    }
    // Picture and time are read under one lock, so they belong to the same frame. Only the area in
    // use is copied, not the rest of the compose image.
    return {m_compose.copy(DestinationPixelsLocked()), m_lastSeconds, m_lastMicroseconds};
}
