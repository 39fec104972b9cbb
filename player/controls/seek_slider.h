// The playback position slider: drawn flat (white channel with a grey 3-D frame, white
// thumb framed in black), and never moved by playback while the user holds it.
//
// The dragging mark is set by a left mouse press anywhere on the slider and stays set
// until the owner clears it (ClearDragging) or the slider is disabled. While it is set,
// SetPos does nothing. A press on the channel moves the thumb under the mouse.
//
// Over one file: the header read sets the range and enables the slider (the slider takes
// a drag from then on); every frame shown sets the position; a release emits Released
// with the position, and the owner starts a seek to it and disables the slider (which
// clears the mark) until the seek has reached its target, then enables it again; the end
// of the file resets and disables it. It is created disabled. A drag ends with the file
// it began in: after the end of a file, the held mouse moves nothing and its release
// seeks nowhere, even when the next file has enabled the slider again.
//
// Event marks: a coloured tick above the channel per mark. When the pointer rests on
// ticks, the tooltip shows their texts, nearest first, and the legend of the colours.
// They stay until replaced (an empty list takes them away).
//
// It takes the keyboard focus only by Tab (so that screen readers reach it) and leaves
// every key to its parent: a key that moved the thumb would move it without a seek.
//
// Threads: SetRange, SetPos, Enable, ResetAndDisable, ClearDragging and IsDragging may be
// called from any thread (the playback thread calls the first four). They store the new
// values whole under the lock and apply them on the UI thread in one queued call (at once
// when called on the UI thread). Everything else is UI thread only.
#pragma once

#include "seek_slider_geometry.h"

#include <QColor>
#include <QSlider>
#include <QString>
#include <atomic>
#include <mutex>
#include <vector>

struct SliderMark {
    int position = 0;
    QColor colour;
    QString toolTip; // rich text
};

class CSeekSlider : public QSlider {
    Q_OBJECT

public:
    explicit CSeekSlider(QWidget* parent = nullptr);

    // The range of positions; the position is kept within it.
    void SetRange(int minimum, int maximum);
    // Moves the thumb to position, unless the user is dragging it.
    void SetPos(int position);
    // Enables or disables dragging; disabling clears the dragging mark.
    void Enable(bool enabled);
    // The end of a file: position 0, disabled, dragging mark cleared.
    void ResetAndDisable();

    // UI thread.
    void SetMarks(std::vector<SliderMark> marks, QString legend = {});
    const std::vector<SliderMark>& Marks() const { return m_marks; }

    bool IsDragging() const { return m_dragging; }
    void ClearDragging() { m_dragging = false; }

signals:
    // The user released the mouse after pressing it on the slider, or moved the focused
    // slider with a key. UI thread.
    void Released(int position);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Pending {
        bool hasRange = false;
        int minimum = 0;
        int maximum = 0;
        bool hasPosition = false;
        int position = 0;
        bool hasEnabled = false;
        bool enabled = false;
    };

    seek_slider::Layout CurrentLayout() const;
    // Applies what the setters stored: at once on the UI thread, else in one queued call.
    void Schedule();
    void ApplyPending();

    // True while the press is still live: no end of file since it went down.
    bool DragStillLive();

    std::atomic<bool> m_dragging{false};
    std::atomic<bool> m_applyQueued{false};
    std::atomic<unsigned> m_fileEnds{0}; // ResetAndDisable calls so far
    std::mutex m_mutex;                  // guards m_pending
    Pending m_pending;

    // UI thread only: the mouse is down on the slider, and the distance from the press to
    // the thumb's centre.
    bool m_mouseDown = false;
    int m_grabOffset = 0;
    unsigned m_pressFileEnds = 0; // m_fileEnds when the mouse went down
    std::vector<SliderMark> m_marks;
    QString m_legend;
};
