// The seek slider's marks for a recording's events: one colour per kind, a tooltip text
// that names the event ("Braking 0.52 g at 00:12.4") and says what was measured, and the
// legend of the colours. UI thread (QColor and QString only).
#pragma once

#include "detected_event.h"
#include "seek_slider.h"

#include <vector>

QColor EventColour(events::EventKind kind);
std::vector<SliderMark> SliderMarksOf(const std::vector<events::DetectedEvent>& detected);
QString EventLegend();
