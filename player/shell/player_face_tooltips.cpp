// CPlayerDlg: the face's tooltips. The play speed tells its rate, the speaker its key, and
// every button that a key also works names the key; the others keep the face's own tooltip.
// UI thread.
#include "player_dlg.h"

#include "face_value_elements.h"
#include "skin.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

bool CPlayerDlg::ShowFaceToolTip(const QHelpEvent& help) {
    const QPoint point = m_skin->ToFace(help.pos());
    const auto show = [&](const QString& text, const QRect& faceRect) {
        QToolTip::showText(help.globalPos(), text, m_skin, m_skin->ToWidget(faceRect));
        return true;
    };
    const QRect speed = m_skin->ElementRect(kSpeedControl);
    if (speed.contains(point)) {
        return show(QStringLiteral("Playback speed: ") + m_speedRate->text() + QStringLiteral(" (") +
                        FaceElementKeys(kSpeedControl) + QLatin1Char(')'),
                    speed);
    }
    if (face_layout::kSpeakerIcon.contains(point)) {
        return show(QStringLiteral("Sound off or on (M)"), face_layout::kSpeakerIcon);
    }
    for (const QString& name : m_skin->ElementNames()) {
        const QRect rect = m_skin->ElementRect(name);
        const QString keys = FaceElementKeys(name);
        if (rect.contains(point) && !keys.isEmpty() && !m_skin->ElementTitle(name).isEmpty()) {
            return show(m_skin->ElementTitle(name) + QStringLiteral(" (") + keys + QLatin1Char(')'),
                        rect);
        }
    }
    return false;
}
