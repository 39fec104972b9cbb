// The one QGuiApplication of a test program whose code draws text into pictures (the
// fonts): offscreen, made before the tests and gone after them, with FFmpeg's log cut
// to errors as the programs do.
#pragma once

#include "encoder_setup.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <memory>

class OffscreenGuiApp : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 3;
        static char name[] = "test", platform[] = "-platform", offscreen[] = "offscreen";
        static char* argv[] = {name, platform, offscreen, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
        SetUpEncoder();
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};
