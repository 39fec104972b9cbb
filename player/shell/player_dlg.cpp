// CPlayerDlg: building the window and its parts, and closing it.
#include "player_dlg.h"

#include "compass_ctrl.h"
#include "encoder_setup.h"
#include "export_folder.h"
#include "face_focus_ring.h"
#include "face_layout.h"
#include "face_value_elements.h"
#include "gsensor_graph.h"
#include "password_dlg.h"
#include "player_icon.h"
#include "qt_user_prompts.h"
#include "seek_slider.h"
#include "skin.h"
#include "speedometer_ctrl.h"
#include "video_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int kRestartDelayMs = 300;
// How soon a close refused while a prompt of the engine was open is tried again.
constexpr int kCloseRetryMs = 50;

} // namespace

CPlayerDlg::CPlayerDlg(DriveTable drives, std::unique_ptr<UserPrompts> prompts)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
      m_drives(std::move(drives)), m_prompts(std::move(prompts)),
      m_engine(m_state, Callees(), m_clock, m_history),
      m_commands(m_state, Callees(), m_clock, *this), m_joiner(m_thread, *this) {
    if (!m_prompts) {
        m_prompts = std::make_unique<QtUserPrompts>(this);
    }
    setWindowTitle(kTitle);
    setWindowIcon(PlayerIcon());
    setFocusPolicy(Qt::StrongFocus);

    SetUpEncoder();
    m_outputFolder = DefaultExportFolder();
    CreateFace();
    for (CJpegDecoder& decoder : m_decoders) {
        decoder.Init();
    }
    m_speaker.Open(8000, 16, 2, asd::kSoundBlockSize);
    CreateDisplays();
    m_skin->SetValue(kSoundControl, 50);
    m_speaker.SetVolume(50);
    CreateVideoWindows();
    SetUpDesktop();
    SetUpFocusRing();
    FitToArea(ScreenArea());

    StartEventScanner();

    m_restartTimer.setSingleShot(true);
    m_restartTimer.setInterval(kRestartDelayMs);
    connect(&m_restartTimer, &QTimer::timeout, this, &CPlayerDlg::StartPlayback);
}

CPlayerDlg::~CPlayerDlg() {
    m_commands.StopSequence();
    // Enlarged video windows are top-level: dock them so they go with this window.
    DockVideoWindows();
    for (CJpegDecoder& decoder : m_decoders) {
        decoder.Free();
    }
    m_speaker.Close();
}

void CPlayerDlg::CreateFace() {
    m_skin = new CSkin(this);
    m_skin->SetMessageHandler([this](const QString& text, const QString& caption) {
        m_prompts->ShowMessage(text.toStdString(), caption.toStdString());
    });
    if (m_skin->LoadSkin() == 0) {
        // The plain face draws no title bar: keep the window system's frame.
        setWindowFlags(Qt::Window);
    }
    resize(m_skin->size());
    connect(m_skin, &CSkin::Click, this, &CPlayerDlg::OnSkinClick);
    connect(m_skin, &CSkin::ValueChanged, this, &CPlayerDlg::OnSkinValue);
}

void CPlayerDlg::CreateDisplays() {
    m_speedometer = new CSpeedometerCtrl(this);
    m_speedometer->setGeometry(face_layout::kSpeedometerRect);
    m_compass = new CCompassCtrl(this);
    m_compass->setGeometry(face_layout::kCompassRect);
    m_graph = new CGSensorGraph(this);
    m_graph->setGeometry(face_layout::kGraphRect);
    m_slider = new CSeekSlider(this);
    m_slider->setGeometry(face_layout::kSliderRect);
    m_slider->Enable(false);
    connect(m_slider, &CSeekSlider::Released, this, &CPlayerDlg::OnSeekReleased);
}

void CPlayerDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_firstShow) {
        return;
    }
    m_firstShow = false;
    SetEnlargedRects();
    // Moved to another screen, the face fits that one.
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
        if (screen != nullptr) { // none while the last screen goes away
            FitToArea(screen->availableGeometry());
        }
    });
}

void CPlayerDlg::CloseWindow() {
    close();
}

void CPlayerDlg::MinimizeWindow() {
    showMinimized();
}

void CPlayerDlg::closeEvent(QCloseEvent* event) {
    if (m_blockingCalls > 0) {
        // The engine waits for a prompt of ours: cancel it and close once it returned.
        m_state.running = 0;
        if (m_passwordDlg) {
            m_passwordDlg->reject();
        }
        event->ignore();
        QTimer::singleShot(kCloseRetryMs, this, &QWidget::close);
        return;
    }
    m_closing = true;
    SaveRememberedState();
    m_commands.StopSequence();
    HideEnlargedVideoWindows();
    event->accept();
    QApplication::quit();
}
