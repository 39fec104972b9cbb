// The face's two value elements, by name.
#pragma once

#include <QString>

inline const QString kSpeedControl = QStringLiteral("PlaySpeedControl");
inline const QString kSoundControl = QStringLiteral("SoundControl");
