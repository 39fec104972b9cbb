// The skin's names of the face's two value controls.
#pragma once

#include <QString>

inline const QString kSpeedControl = QStringLiteral("PlaySpeedControl");
inline const QString kSoundControl = QStringLiteral("SoundControl");
