// The position indicator: the heading as a needle on a compass rose, and the latitude
// and longitude of the latest GPS record below it.
//
// Threads: SetGps may be called from any thread (the playback thread with a record, the
// UI thread without one on stop); it stores heading and text whole under the lock and
// queues one repaint. Painting happens on the UI thread only.
// The widget must outlive the threads that call it: join the playback thread first.
#pragma once

#include "asd_format.h"
#include "display_widget.h"
#include "queued_repaint.h"
#include "telemetry_text.h"

#include <mutex>

class CCompassCtrl : public CDisplayWidget {
    Q_OBJECT

public:
    explicit CCompassCtrl(QWidget* parent = nullptr);

    // With a record: its heading and position lines. With nullptr: heading 0, no text.
    void SetGps(const asd::GpsRecord* record);
    // Heading 0, no text.
    void Reset() override { SetGps(nullptr); }


    int Heading() const;
    telemetry::PositionLines Text() const;
    // "heading 90, <latitude> <longitude>".
    QString ValueText() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable std::mutex m_mutex; // guards m_heading and m_text
    int m_heading = 0;
    telemetry::PositionLines m_text;
    QueuedRepaint m_repaint{this};
};
