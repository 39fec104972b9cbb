// The one QGuiApplication that asdtool's commands which draw (fonts for burned-in text,
// the PDF report) need; no window is ever shown.
#pragma once

#include <QGuiApplication>

#include <memory>

// An offscreen application when none exists yet; null when one does.
std::unique_ptr<QGuiApplication> OffscreenApplication();
