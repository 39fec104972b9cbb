// The face drawn smaller than its own size on a screen too small for it: one factor maps
// the face's pixels (where the skin and the main window place everything) to the pixels of
// the widgets that show them. The factor is 1 wherever the face fits. No widgets.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace face_scale {

// Below this the face's text can no longer be read; a smaller screen shows part of it.
inline constexpr double kSmallest = 0.25;

// The largest factor, at most 1, at which a face of `face` fits into `available`; 1 when
// the area is empty (nothing known about the screen).
double FitFactor(const QSize& face, const QSize& available);

// A size or a rectangle of face pixels in widget pixels; a rectangle's edges are rounded
// on their own, so neighbouring rectangles stay neighbours.
QSize ToWidget(const QSize& size, double factor);
QRect ToWidget(const QRect& rect, double factor);

// The face pixel under a widget position.
QPoint ToFace(const QPointF& point, double factor);

} // namespace face_scale
