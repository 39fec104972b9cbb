// The speed gauge: a needle on a dial marked 0 to 270 and the speed with its unit below.
//
// Threads: SetSpeed, SetUnitText and Reset may be called from any thread (the playback
// thread sets the speed and the unit); each stores its value whole under the lock and
// queues one repaint. Painting happens on the UI thread only.
// The widget must outlive the threads that call it: join the playback thread first.
#pragma once

#include "display_widget.h"
#include "queued_repaint.h"

#include <mutex>
#include <string>

class CSpeedometerCtrl : public CDisplayWidget {
    Q_OBJECT

public:
    explicit CSpeedometerCtrl(QWidget* parent = nullptr);

    // Speed in the recording's unit; above 270 it shows as 270, no lower limit. Returns 0.
    int SetSpeed(int value);
    // The unit name drawn after the number ("Km/h", "MPH", "Knot", or empty).
    void SetUnitText(const std::string& unit);
    // Speed 0 and no unit.
    void Reset() override;

    int Speed() const;
    std::string UnitText() const;
    // "42 Km/h".
    QString ValueText() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable std::mutex m_mutex; // guards m_speed and m_unitText
    int m_speed = 0;
    std::string m_unitText;
    QueuedRepaint m_repaint{this};
};
