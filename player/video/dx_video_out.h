// CDxVideoOut: puts decoded frames into a video window with the overlay text.
//
// It keeps a 720 x 576 frame image in the screen's pixel layout and a compose
// image holding the frame scaled to the window's picture size with the text
// drawn over it. The window paints the compose image (Draw) on the UI thread.
// The compose image has as many pixels as the window shows (SetPixelRatio): the frame
// is filtered to that size and the text drawn at it, so the text stays sharp at device
// pixel ratio 2 and on a face drawn smaller.
//
// Threads: Present runs on the playback thread and never touches the widget; it
// writes both images under m_mutex and posts one queued repaint. Create,
// Release, SetRects, SetPixelRatio, Repaint and Draw run on the UI thread. The text setters and
// OverlayText may be called from either thread.
#pragma once

#include <QImage>
#include <QRect>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class QPainter;
class QWidget;

class CDxVideoOut {
public:
    // Size of the frame and compose images; frames and pictures never exceed it.
    static constexpr int kImageWidth = 720;
    static constexpr int kImageHeight = 576;

    CDxVideoOut() = default;
    CDxVideoOut(const CDxVideoOut&) = delete;
    CDxVideoOut& operator=(const CDxVideoOut&) = delete;
    virtual ~CDxVideoOut();

    // The conversion rule for a screen depth: screens of 24 bits or more (24, 30, 32)
    // store 32-bit pixels.
    static int ConversionDepth(int screenDepth);

    // Allocates the images for `window` with the pixel layout of `displayDepth`
    // (16: 5-6-5, 32: x-R-G-B, other: frames are not converted). 1 on success,
    // 0 when already created or without a window.
    int Create(QWidget* window, const QRect& rect0, const QRect& rect1, int displayDepth);
    // Frees the images; Present and Repaint then do nothing. Returns 1.
    int Release();
    // Both destination rectangles, in the window's coordinates.
    void SetRects(const QRect& rect0, const QRect& rect1);
    // Device pixels per picture pixel (kept within kMinPixelRatio .. kMaxPixelRatio); a
    // change composes the last frame again at the new density.
    void SetPixelRatio(qreal ratio);
    static constexpr qreal kMinPixelRatio = 0.25;
    static constexpr qreal kMaxPixelRatio = 4.0;

    // Shows a decoded frame (B, G, R bytes, rows width*3 apart) with its overlay.
    // Index 0 also writes the file path. Returns 0 when shown, -1 when refused
    // (not created, no frame, index not 0 or 1, size beyond 720 x 576).
    int Present(const std::uint8_t* frame, int index, int width, int height, int rowOrder,
                std::int32_t seconds, std::int32_t microseconds);
    // Composes the last frame again with a freshly built overlay (the overlay
    // text member is not changed). Called from the window's paint; returns 0,
    // or -1 when not created or the index is not 0 or 1.
    int Repaint(int index);
    // Paints the composed picture at its destination rectangle.
    void Draw(QPainter& painter) const;

    void SetVehicleNumber(const std::string& text);
    void SetFileVersion(int version);
    void SetDateText(const std::string& text);
    void SetFilePath(const std::string& path);
    // The recording whose frames this window shows (any thread).
    std::string FilePath() const;
    // The text Present built last (vehicle number and date); read for export frames.
    std::string OverlayText() const;

    int DisplayDepth() const;
    // A copy of the compose image (tests and screenshots), at the pixel ratio.
    QImage ComposedImage() const;

    // What the window shows (the picture with its overlay text, in device pixels) and the
    // capture time of its frame; a null image before the first frame.
    struct ShownPicture {
        QImage image;
        std::int32_t seconds = 0;
        std::int32_t microseconds = 0;
    };
    ShownPicture Shown() const;

private:
    void ComposeLocked(int index, int sourceWidth, int sourceHeight, const std::string& text);
    // The last frame again, with an overlay built from the current texts.
    void RecomposeLocked(int index);
    // The compose image's area that holds the picture, in its own pixels.
    QRect DestinationPixelsLocked() const;
    void RequestWindowUpdate();

    mutable std::mutex m_mutex; // guards every member below
    QWidget* m_window = nullptr;
    QImage m_frame;
    QImage m_compose;
    QRect m_rects[2];
    QRect m_destination;
    qreal m_pixelRatio = 1.0;
    int m_lastIndex = 0;
    int m_displayDepth = 0;
    bool m_created = false;
    std::string m_vehicleNumber;
    int m_fileVersion = 0;
    std::string m_dateText;
    std::string m_filePath;
    std::string m_overlayText;
    std::int32_t m_lastSeconds = 0;
    std::int32_t m_lastMicroseconds = 0;
    bool m_framePresented = false;
    // Size of the last presented frame, so that a repaint shows the same picture.
    int m_lastWidth = 640;
    int m_lastHeight = 480;

    std::atomic<bool> m_updatePending{false}; // one queued repaint at a time
};
