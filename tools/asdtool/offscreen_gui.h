// What the commands that draw text into pictures (export, clip) need first: an offscreen
// Qt Gui application for the fonts (no window is ever shown) and FFmpeg's log cut to
// errors.
#pragma once

#include <QGuiApplication>

#include <memory>

// The application, or null when one exists already (a test driving asdtool in process).
std::unique_ptr<QGuiApplication> StartOffscreenGui();
