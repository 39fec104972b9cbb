// CVideoDlg: the window of one camera's video. Docked, it is a 500 x 375 child
// of the main window (smaller on a face drawn smaller: SetDockedScale); enlarged, a
// top-level "Front Video" / "Rear Video" window with a 640 x 480 picture. It owns the presenter
// that draws into it and shows a logo picture while no video plays.
//
// Threads: widget operations run on the UI thread. SetState and ShowLogo may be
// called from the playback thread (they store an atomic / queue the change).
#pragma once

#include "dx_video_out.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <atomic>

class QLabel;

class CVideoDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kDockedSize{500, 375};
    static constexpr QSize kEnlargedSize{640, 480};

    // channelIndex: 0 rear camera, 1 front camera.
    explicit CVideoDlg(int channelIndex, QWidget* parent = nullptr);
    ~CVideoDlg() override;

    // The logo shown while no video plays (it also stands in the main window for an
    // enlarged video window).
    static QPixmap Logo();

    CDxVideoOut& Presenter() { return m_presenter; }
    int ChannelIndex() const { return m_channelIndex; }

    // A copy of the player state: while it is paused the window recomposes the
    // last frame whenever it is painted.
    void SetState(int state) { m_stateCopy = state; }
    int StateCopy() const { return m_stateCopy; }

    // Shows or hides the logo picture; safe from any thread.
    void ShowLogo(bool show);
    bool IsLogoVisible() const;

    bool IsEnlarged() const { return m_enlarged; }
    // Where the window appears when enlarged (frame top-left and size, screen pixels),
    // moved onto the screen's available area where it does not lie on it.
    QRect EnlargedRect() const { return m_enlargedRect; }
    void SetEnlargedRect(const QRect& rect) { m_enlargedRect = rect; }

    // The window's part of a dock or enlarge. Call from the main window's toggle
    // handler, never from inside this window's own event handlers (ToggleVideo
    // is emitted queued for that reason).
    void Dock(QWidget* mainWindow, const QPoint& position);
    void Enlarge();
    // The docked window shows its 500 x 375 picture at `factor` of that size.
    void SetDockedScale(double factor);

signals:
    // The user asked to dock or enlarge this window (double-click or close box).
    void ToggleVideo(int channelIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void RequestToggle();
    void SetPictureSize(const QSize& size);
    // Widget pixels per picture pixel: the docked scale, or 1 while enlarged.
    double PictureScale() const { return m_enlarged ? 1.0 : m_dockedScale; }

    CDxVideoOut m_presenter;
    QLabel* m_picture = nullptr; // the logo; child widget, owned by this window
    const int m_channelIndex;
    bool m_enlarged = false;
    double m_dockedScale = 1.0;
    QRect m_enlargedRect{0, 0, 645, 515};
    std::atomic<int> m_stateCopy{0};
};
