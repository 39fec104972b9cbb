// What the two skinned list scroll bars share: a thumb placed from the list's
// scroll position, arrows that scroll a line on release and repeat while held
// (after 250 ms, every 50 ms), page requests from the track and thumb dragging.
// CListHScroll and CListVScroll give the axis numbers and the artwork.
// User-interface thread only.
#pragma once

#include "scrollable_list.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

class CListScrollBar : public QWidget {
    Q_OBJECT

public:
    // Places the thumb from the list's scroll position and repaints.
    void SyncThumb();
    // Thumb offset along the bar in client pixels.
    int ThumbPosition() const { return m_thumb; }

protected:
    struct Axis {
        Qt::Orientation orientation;
        int thumbMin;  // the thumb's first position
        int endMargin; // from the far end to the forward arrow's inner edge
        int reserved;  // bar length that is not thumb travel
        int hitDepth;  // depth of the hit areas across the bar
        QColor fill;
        // An arrow acts on release only when the press began on it; otherwise
        // the release counts as a click on the track.
        bool arrowNeedsPress;
    };

    CListScrollBar(QWidget* parent, ScrollableList& list, const Axis& axis);

    // Draws arrows, track and (when drawThumb) the thumb over the filled bar.
    virtual void PaintBar(QPainter& painter, bool drawThumb) = 0;

    int Length() const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void OnDelayElapsed();
    void OnRepeat();

private:
    static constexpr int kThumbLength = 26;
    static constexpr int kArrowLength = 26;

    QRect AlongRect(int start, int length) const;
    QRect BackArrowArea() const;
    QRect ForwardArrowArea() const;
    QRect ThumbArea() const;
    int Along(const QPoint& point) const;
    int ClampThumb(int thumb) const;
    void Request(ScrollRequest request);

    ScrollableList& m_list;
    const Axis m_axis;
    bool m_forwardPressed = false;
    bool m_backPressed = false;
    bool m_dragging = false;
    int m_thumb;
    QTimer m_delay;
    QTimer m_repeat;
};
