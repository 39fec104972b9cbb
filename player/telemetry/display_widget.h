// What the three telemetry displays share: a fixed size in display pixels, drawn at the
// face's scale over a background made for the screen's pixel density, so that lines and
// text stay sharp at device pixel ratio 2 and on a face drawn smaller.
//
// Threads: UI thread only (the displays' setters hand their values over on their own).
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;

class CDisplayWidget : public QWidget {
    Q_OBJECT

public:
    // The background of the display at a pixel ratio (device pixels per display pixel).
    using BackgroundMaker = QImage (*)(qreal ratio);

    // Draws the display at `factor` of its size; the widget takes the scaled size.
    void SetScale(double factor);
    double Scale() const { return m_scale; }

    // Back to what the display shows before a recording plays. Any thread, like the setters.
    virtual void Reset() = 0;
    // What the display shows, in words: its value for screen readers.
    virtual QString ValueText() const = 0;

protected:
    CDisplayWidget(const QSize& size, BackgroundMaker makeBackground, QWidget* parent);

    // Draws the background and leaves the painter in display pixels.
    void BeginPaint(QPainter& painter);

private:
    const QSize m_size;
    const BackgroundMaker m_makeBackground;
    double m_scale = 1.0;
    QImage m_background; // made for the pixel ratio it was last painted at
    qreal m_backgroundRatio = 0;
};
