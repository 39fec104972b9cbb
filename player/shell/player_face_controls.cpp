// CPlayerDlg: the face's play speed and sound controls as keys, the speaker and the
// remembered state move them: the control, its rate text and the engine or speaker
// follow together. UI thread.
#include "player_dlg.h"

#include "face_value_elements.h"
#include "play_speed_text.h"
#include "skin.h"

#include <QLabel>

#include <algorithm>

namespace {

constexpr int kUnmutedVolume = 50;

} // namespace

void CPlayerDlg::ShowSpeedRate(int value) {
    m_speedRate->setText(QString::fromStdString(PlaySpeedText(value)));
}

void CPlayerDlg::SetSpeedControl(int value) {
    value = std::clamp(value, RememberedState::kMinSpeed, RememberedState::kMaxSpeed);
    m_skin->SetValue(kSpeedControl, value);
    OnSkinValue(kSpeedControl, value);
    m_state.speedFactor = value; // also when the face's shared last value hid the change
    ShowSpeedRate(value);
}

void CPlayerDlg::SetSoundControl(int value) {
    value = std::clamp(value, 0, RememberedState::kMaxVolume);
    m_skin->SetValue(kSoundControl, value);
    OnSkinValue(kSoundControl, value);
    SetVolume(value * 0.01);
}

void CPlayerDlg::ToggleMute() {
    const int volume = m_skin->Value(kSoundControl);
    if (volume > 0) {
        m_volumeBeforeMute = volume;
        SetSoundControl(0);
    } else {
        SetSoundControl(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : kUnmutedVolume);
    }
}
