#include "player_dlg.h"

#include "compass_ctrl.h"
#include "file_open_dlg.h"
#include "gsensor_graph.h"
#include "password_dlg.h"
#include "player_ops.h"
#include "qt_user_prompts.h"
#include "seek_slider.h"
#include "skin.h"
#include "speedometer_ctrl.h"
#include "transport_elements.h"
#include "ui_thread.h"
#include "video_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

namespace {

// Docked positions of the video windows (index 0 rear, 1 front).
const QPoint kDockedPosition[2] = {QPoint(516, 62), QPoint(11, 62)};
const QRect kSpeedometerRect(43, 486, 203, 206);
const QRect kCompassRect(296, 489, 160, 204);
const QRect kGraphRect(555, 501, 404, 183);
const QRect kSliderRect(387, 704, 300, 20);
constexpr int kRestartDelayMs = 300;

QIcon PlayerIcon() { return QIcon(QStringLiteral(":/player/logo.png")); }

} // namespace

CPlayerDlg::CPlayerDlg(DriveTable drives, std::unique_ptr<UserPrompts> prompts)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
      m_drives(std::move(drives)), m_prompts(std::move(prompts)),
      m_engine(m_state, *this, m_clock, m_history), m_commands(m_state, *this, m_clock, *this) {
    if (!m_prompts) {
        m_prompts = std::make_unique<QtUserPrompts>(this);
    }
    setWindowTitle(TITLE);
    setWindowIcon(PlayerIcon());
    setFocusPolicy(Qt::StrongFocus);

    CreateFace();
    for (CJpegDecoder& decoder : m_decoders) {
        decoder.Init();
    }
    m_speaker.Open(8000, 16, 2, asd::SOUND_BLOCK_SIZE);
    CreateDisplays();
    m_skin->SetValue(QStringLiteral("SoundControl"), 50);
    m_speaker.SetVolume(50);
    CreateVideoWindows();

    m_restartTimer.setSingleShot(true);
    m_restartTimer.setInterval(kRestartDelayMs);
    connect(&m_restartTimer, &QTimer::timeout, this, &CPlayerDlg::StartPlayback);
}

CPlayerDlg::~CPlayerDlg() {
    m_commands.StopSequence();
    // Enlarged video windows are top-level: dock them so they go with this window.
    for (int index = 0; index < 2; ++index) {
        if (m_videos[index]->IsEnlarged()) {
            m_videos[index]->Dock(this, kDockedPosition[index]);
        }
    }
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
    m_speedometer->setGeometry(kSpeedometerRect);
    m_compass = new CCompassCtrl(this);
    m_compass->setGeometry(kCompassRect);
    m_graph = new CGSensorGraph(this);
    m_graph->setGeometry(kGraphRect);
    m_slider = new CSeekSlider(this);
    m_slider->setGeometry(kSliderRect);
    m_slider->Enable(false);
    connect(m_slider, &CSeekSlider::Released, this, &CPlayerDlg::OnSeekReleased);
}

void CPlayerDlg::CreateVideoWindows() {
    for (int index = 0; index < 2; ++index) {
        QLabel* placeholder = new QLabel(this);
        placeholder->setGeometry(QRect(kDockedPosition[index], CVideoDlg::DOCKED_SIZE));
        placeholder->setStyleSheet(QStringLiteral("background-color: rgb(24, 26, 30);"));
        m_placeholders[index] = placeholder;

        CVideoDlg* video = new CVideoDlg(index, this);
        video->setWindowIcon(PlayerIcon());
        video->Dock(this, kDockedPosition[index]);
        connect(video, &CVideoDlg::ToggleVideo, this, &CPlayerDlg::ToggleVideoSize,
                Qt::QueuedConnection);
        m_videos[index] = video;
    }
}

void CPlayerDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_firstShow) {
        return;
    }
    m_firstShow = false;
    const QPoint topLeft = frameGeometry().topLeft();
    const QSize enlarged(645, 515);
    m_videos[1]->SetEnlargedRect(QRect(topLeft + QPoint(-135, 0), enlarged));
    m_videos[0]->SetEnlargedRect(QRect(topLeft + QPoint(510, 0), enlarged));
}

void CPlayerDlg::OnSkinClick(const QString& element) {
    m_commands.OnSkinClick(element.toLatin1().constData());
}

void CPlayerDlg::OnSkinValue(const QString& element, int value) {
    m_commands.OnSkinValue(element.toLatin1().constData(), value);
}

void CPlayerDlg::OnSeekReleased(int position) { m_commands.OnSeekReleased(position); }

void CPlayerDlg::StartPlayback() {
    m_restartTimer.stop();
    m_thread.Start(m_state, m_engine, *this, PlaybackObserver::None(), m_playlist);
}

void CPlayerDlg::StopForRestart() {
    SetState(m_state, *this, PlayerState::Stopped);
    m_state.running = 0;
    SetState(m_state, *this, PlayerState::Stopped);
    AwaitPlaybackEnd();
    ShowLogos(true);
    m_state.soundBlocksWritten = 0;
    m_speaker.Reset();
    m_state.lastCapture = CaptureTime{};
}

void CPlayerDlg::OpenRecordings() {
    CFileOpenDlg browser(this, m_playlist.list, m_playlist.cursor, m_playlist.mutex, m_drives,
                         *m_prompts);
    if (browser.DoModal() != CFileOpenDlg::kOk) {
        return;
    }
    const bool wasRunning = m_state.running == 1;
    if (wasRunning) {
        StopForRestart();
    }
    browser.ApplyChoice();
    if (wasRunning) {
        m_restartTimer.start();
    } else {
        StartPlayback();
    }
}

void CPlayerDlg::PlayPaths(const std::vector<std::filesystem::path>& paths) {
    namespace fs = std::filesystem;
    if (paths.empty()) {
        return;
    }
    if (m_state.running == 1) {
        StopForRestart();
    }
    {
        std::lock_guard lock(m_playlist.mutex);
        RecordingList& list = m_playlist.list;
        PlaylistCursor& cursor = m_playlist.cursor;
        list.clear();
        cursor = PlaylistCursor{};
        std::error_code ec;
        if (paths.size() == 1 && fs::is_directory(paths.front(), ec)) {
            ListDirectory(paths.front(), list, cursor);
        } else {
            const fs::path folder = paths.front().parent_path();
            cursor.directory = folder.empty() ? "." : folder.string();
            for (const fs::path& path : paths) {
                if (path.parent_path() != folder) {
                    m_prompts->ShowMessage("The file " + path.string() +
                                               " is not in the folder " + cursor.directory +
                                               " of the first file and is skipped.",
                                           "Information");
                    continue;
                }
                RecordingEntry entry;
                entry.fileName = path.filename().string();
                list.push_back(entry);
            }
            cursor.fileCount = static_cast<int>(list.size());
        }
    }
    StartPlayback();
}

void CPlayerDlg::AwaitPlaybackEnd() {
    if (!m_thread.IsFinished()) {
        // Keep handling the playback thread's blocking calls, not the user's input,
        // until it has returned; then join it.
        QEventLoop loop;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (m_thread.IsFinished()) {
                loop.quit();
            }
        });
        poll.start(5);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_thread.Join();
    // What the thread queued before it ended applies now, before anything newer.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void CPlayerDlg::ToggleVideoSize(int index) {
    CVideoDlg* video = m_videos[index];
    video->hide();
    if (video->IsEnlarged()) {
        m_placeholders[index]->hide();
        video->Dock(this, kDockedPosition[index]);
    } else {
        m_placeholders[index]->show();
        video->Enlarge();
    }
    video->show();
}

void CPlayerDlg::CloseWindow() { close(); }

void CPlayerDlg::closeEvent(QCloseEvent* event) {
    if (m_blockingCalls > 0) {
        // The engine waits for a prompt of ours: cancel it and close once it returned.
        m_state.running = 0;
        if (m_passwordDlg) {
            m_passwordDlg->reject();
        }
        event->ignore();
        QTimer::singleShot(50, this, &QWidget::close);
        return;
    }
    m_closing = true;
    m_commands.StopSequence();
    for (CVideoDlg* video : m_videos) {
        if (video->IsEnlarged()) {
            video->hide();
        }
    }
    event->accept();
    QApplication::quit();
}

void CPlayerDlg::MinimizeWindow() { showMinimized(); }

void CPlayerDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        OnSkinClick(m_state.state == PlayerState::Stopped ? QStringLiteral("BtnPlay")
                                                          : QStringLiteral("BtnPause"));
        break;
    case Qt::Key_Left: OnSkinClick(QStringLiteral("BtnBackFrame")); break;
    case Qt::Key_Right: OnSkinClick(QStringLiteral("BtnNextFrame")); break;
    case Qt::Key_F1: ShowAbout(); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void CPlayerDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("About Player (&A)..."), this, &CPlayerDlg::ShowAbout);
    menu.exec(event->globalPos());
}

void CPlayerDlg::ShowAbout() {
    QMessageBox about(QMessageBox::NoIcon, QStringLiteral("About Player"),
                      QStringLiteral("player version 1.65"), QMessageBox::Ok, this);
    about.setIconPixmap(PlayerIcon().pixmap(32, 32));
    about.exec();
}

// A playback that ended leaves the face usable and no restart pending.
void CPlayerDlg::PlaybackStopped() {
    m_restartTimer.stop();
    EnableFaceTransport(true);
}

void CPlayerDlg::EnableFaceTransport(bool enabled) {
    for (const char* name : kTransportElements) {
        m_skin->EnableElement(QString::fromLatin1(name), enabled);
    }
}

bool CPlayerDlg::IsElementActive(const char* name) {
    return m_skin->IsElementActive(QString::fromLatin1(name));
}

// The settings, export and map windows belong to parts of the player not built yet.
void CPlayerDlg::DeviceSettingsCommand() {}
void CPlayerDlg::AviExportCommand() {}
void CPlayerDlg::ToggleMapWindow() {}

void CPlayerDlg::ResetSpeaker() { m_speaker.Reset(); }

// The graph's reset also zeroes the history it was given.
void CPlayerDlg::ResetDisplays() {
    m_speedometer->Reset();
    m_compass->SetGps(nullptr);
    m_graph->Reset();
}

void CPlayerDlg::SetVolume(double level) { m_speaker.SetVolume(static_cast<int>(level * 100)); }

void CPlayerDlg::BeginSeekOnSlider() { m_slider->Enable(false); }

void CPlayerDlg::ShowMessage(const std::string& text, const std::string& caption) {
    const bool fromPlayback = QThread::currentThread() != thread();
    CallOnUiThread(this, [&] {
        if (fromPlayback && m_state.running == 0) {
            return; // playback is ending: nobody waits for this message
        }
        ++m_blockingCalls;
        m_prompts->ShowMessage(text, caption);
        --m_blockingCalls;
    });
}

std::optional<std::string> CPlayerDlg::ChooseFolder(const std::string& title) {
    return CallOnUiThread(this, [&] { return m_prompts->ChooseFolder(title); });
}

int CPlayerDlg::AskPassword(const char* expected) {
    if (m_state.running == 0) {
        return -1;
    }
    const std::string password(expected);
    return CallOnUiThread(this, [&] { return AnswerPassword(password); });
}

int CPlayerDlg::AnswerPassword(const std::string& expected) {
    if (m_state.running == 0 || m_closing) {
        return -1;
    }
    ++m_blockingCalls;
    CPasswordDlg prompt(expected, *m_prompts, nullptr);
    m_passwordDlg = &prompt;
    const int result = prompt.Ask() == 0 ? 0 : -1;
    --m_blockingCalls;
    return result;
}
