// The rate a value of the play speed control stands for. No Qt.
#pragma once

#include <string>

// "1/8x", "1/4x", "1/2x", "1x", "2x", "4x" or "16x" for a speed factor of -3..3 (the
// engine's frame delay at factor 3 is a sixteenth); "1x" for any other value, which the
// engine plays at normal speed.
std::string PlaySpeedText(int speedFactor);
