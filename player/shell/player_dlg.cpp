// CPlayerDlg: building the window, its face and its displays, and closing it.
#include "player_dlg.h"

#include "compass_ctrl.h"
#include "encoder_setup.h"
#include "export_folder.h"
#include "face_focus_ring.h"
#include "face_layout.h"
#include "face_value_elements.h"
#include "gsensor_graph.h"
#include "password_dlg.h"
#include "player_accessibility.h"
#include "player_icon.h"
#include "qt_user_prompts.h"
#include "seek_slider.h"
#include "skin.h"
#include "speedometer_ctrl.h"
#include "video_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int kRestartDelayMs = 300;
// How soon a close refused while a prompt of the engine was open is tried again.
constexpr int kCloseRetryMs = 50;

} // namespace

// Members are built in the order of their declaration, so m_state, m_clock and m_history exist
// before the engine and the commands that are given them. m_joiner comes last, after m_thread.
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
    // Must come before CreateDisplays, which reads the speed control's value from m_skin and
    // connects to its signals.
    CreateFace();
    for (CJpegDecoder& decoder : m_decoders) {
        decoder.Init();
    }
    m_speaker.Open(8000, 16, 2, asd::kSoundBlockSize);
    CreateDisplays();
    // Starting volume for both the face and the speaker; LoadRememberedState runs later, so a
    // remembered volume wins.
    m_skin->SetValue(kSoundControl, 50);
    m_speaker.SetVolume(50);
    CreateVideoWindows();
    setAcceptDrops(true);
    LoadRememberedState();
    SetUpFocusRing();
    // Called once the face, the displays and the video windows exist, so that all of them are
    // placed and scaled.
    FitToArea(ScreenArea());

    StartEventScanner();

    // One start of the timer gives one StartPlayback after kRestartDelayMs; starting it again
    // while it waits begins the delay anew.
    m_restartTimer.setSingleShot(true);
    m_restartTimer.setInterval(kRestartDelayMs);
    connect(&m_restartTimer, &QTimer::timeout, this, &CPlayerDlg::StartPlayback);
}

CPlayerDlg::~CPlayerDlg() {
    // Playback is stopped first because its thread uses the decoders and the speaker, which are
    // released below.
    m_commands.StopSequence();
    // Enlarged video windows are top-level: dock them so they go with this window.
    DockVideoWindows();
    for (CJpegDecoder& decoder : m_decoders) {
        decoder.Free();
    }
    m_speaker.Close();
}

void CPlayerDlg::CreateFace() {
    InstallPlayerAccessibility();
    m_skin = new CSkin(this);
    m_skin->setAccessibleName(QStringLiteral("Player controls"));
    // Set before LoadSkin, so that a message from loading already reaches the user. It uses
    // m_prompts, which the constructor has filled by now.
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
    // Its double-click, speaker and tooltips (FaceMouseEvent).
    m_skin->installEventFilter(this);
}

template <class Display>
Display* CPlayerDlg::AddDisplay(const face_layout::DisplayPlace& place) {
    auto* display = new Display(this);
    display->setGeometry(place.rect);
    // A null name means the display gets no accessible name.
    if (place.accessibleName != nullptr) {
        display->setAccessibleName(QString::fromLatin1(place.accessibleName));
    }
    // Keeps the unscaled place beside the widget, so a later layout can start from the original
    // rectangle and not from one already scaled.
    m_displays.push_back({display, place});
    return display;
}

void CPlayerDlg::CreateDisplays() {
    m_speedometer = AddDisplay<CSpeedometerCtrl>(face_layout::kSpeedometer);
    m_compass = AddDisplay<CCompassCtrl>(face_layout::kCompass);
    m_graph = AddDisplay<CGSensorGraph>(face_layout::kGraph);
    m_slider = AddDisplay<CSeekSlider>(face_layout::kSlider);
    // There is nothing to seek in yet; EnableTransportButtons switches the slider on.
    m_slider->Enable(false);
    connect(m_slider, &CSeekSlider::Released, this, &CPlayerDlg::OnSeekReleased);
    m_speedRate = AddDisplay<QLabel>(face_layout::kSpeedRate);
    m_speedRate->setObjectName(QStringLiteral("speedRate"));
    m_speedRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ShowSpeedRate(m_skin->Value(kSpeedControl));
    connect(m_skin, &CSkin::ValueChanged, this, [this](const QString& name, int value) {
        if (name.compare(kSpeedControl, Qt::CaseInsensitive) == 0) {
            ShowSpeedRate(value);
        }
    });
}

void CPlayerDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event after every hide too, and a second pass would connect screenChanged
    // twice. The work waits for the first show because windowHandle() may be null before the
    // native window exists.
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
    // The engine's thread is waiting for an answer from a handler still running here, so closing
    // now would tear down the window beneath it. Clearing running makes later blocking calls
    // return at once, and the close is tried again every kCloseRetryMs until the count is back to
    // 0.
    if (m_blockingCalls > 0) {
        // The engine waits for a prompt of ours: cancel it and close once it returned.
        m_state.running = 0;
        // Null unless the password question is open; rejecting it lets its handler return.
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
    // Ends the event loop explicitly, because the map is a window of its own and could otherwise
    // keep the program running.
    QApplication::quit();
}
