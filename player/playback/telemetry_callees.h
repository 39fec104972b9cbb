// The telemetry displays: speed, position indicator and map window, G-sensor graph.
//
// Threads: the engine calls every operation on the playback thread. Implementations
// that reach a widget store the value (whole, atomic or under a lock) and queue a repaint.
#pragma once

#include "asd_format.h"
#include "gsensor_history.h"

class TelemetryCallees {
public:
    virtual ~TelemetryCallees() = default;

    // Speed display.
    virtual void SetSpeed(int speed) = 0;
    virtual void SetUnitText(const char* text) = 0;

    // Position indicator and map window.
    virtual void SetGps(const asd::GpsRecord& record) = 0;
    virtual void SetPosition(const char* latitude, const char* longitude) = 0;

    // G-sensor graph.
    virtual void SetHistory(GSensorHistory& history, int index) = 0;
    virtual void AddSample(const asd::GSensorSample& sample, int index) = 0;
    virtual void SetIndex(int index) = 0;
};
