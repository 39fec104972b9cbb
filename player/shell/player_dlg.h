// CPlayerDlg: the player's main window. It owns every other part of the player,
// lays out the face and the displays, turns the face's clicks into commands, and
// is the owner the playback engine calls.
//
// Threads: the window lives on the UI thread. The operations of the engine's callee
// roles are called on the playback thread (and, for the window's own state, by the commands on
// the UI thread): they only hand values to the thread-safe setters
// of the widgets, or, for the message box and the password question, make a
// blocking call onto the UI thread (answered at once once running is 0). The
// CommandHost operations and everything else run on the UI thread.
//
// Files by job:
//   player_dlg.cpp               building the window, its face and displays; closing
//   player_face_layout.cpp       the face's scale on the screen, full screen, Tab's focus ring
//   player_keyboard.cpp          the keys and the window commands they and the menu run
//   player_mouse.cpp             clicks on the face, the context menu, drag and drop
//   player_face_tooltips.cpp     the face's tooltips, which name the keys
//   player_face_controls.cpp     the play speed and sound controls
//   player_remembered.cpp        what is kept between runs, the recent folders
//   player_playback_control.cpp  starting and ending playback
//   player_video_windows.cpp     the video windows, docked or enlarged
//   player_callees.cpp           the engine's callee roles
//   player_prompts.cpp           the engine's blocking calls (message box, password)
//   player_export.cpp, player_share.cpp, player_evidence.cpp, player_snapshot.cpp,
//   player_tool_windows.cpp      the commands that open a dialog or write files
//   player_events.cpp            the events' marks on the slider and the jumps between them
#pragma once

#include "avi_export_control.h"
#include "detected_event.h"
#include "device_settings.h"
#include "drives.h"
#include "engine_state.h"
#include "event_scanner.h"
#include "export_job.h"
#include "face_layout.h"
#include "frame_clock.h"
#include "jpeg_decoder.h"
#include "pending_position.h"
#include "player_keys.h"
#include "playback_engine.h"
#include "playback_joiner.h"
#include "player_commands.h"
#include "playlist.h"
#include "remembered_state.h"
#include "speaker_out.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAviConverterDlg;
class CCompassCtrl;
class CGSensorGraph;
class CMapDlg;
class CPasswordDlg;
class CSeekSlider;
class CSkin;
class CSpeedometerCtrl;
class CVideoDlg;
class FaceFocusRing;
class QHelpEvent;
class QLabel;
class QMenu;

class CPlayerDlg : public QWidget,
                   public PositionCallees,
                   public TelemetryCallees,
                   public VideoCallees,
                   public SpeakerCallees,
                   public ExportCallees,
                   public PromptCallees,
                   public WindowCallees,
                   public CommandHost,
                   public AviExportControl {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Player version 1.65";

    // `drives` tells the browser where the card is; `prompts` answers message boxes
    // and the folder browser (null: real dialogs).
    explicit CPlayerDlg(DriveTable drives, std::unique_ptr<UserPrompts> prompts = nullptr);
    ~CPlayerDlg() override;

    // Plays the given files at once, in this order; they must share one folder
    // (a file from another folder is skipped with a message). A folder plays its
    // recordings in record-time order.
    void PlayPaths(const std::vector<std::filesystem::path>& paths);

    // The child widgets and shared state that tests look at.
    CSkin* Skin() const { return m_skin; }
    CVideoDlg* Video(int index) const { return m_videos[index]; }
    QLabel* Placeholder(int index) const { return m_placeholders[index]; }
    QLabel* EndsEarlyLabel(int index) const { return m_endsEarlyNotices[index]; }
    int SpeakerVolume() const { return m_speaker.Volume(); }
    CSeekSlider* Slider() const { return m_slider; }
    CSpeedometerCtrl* Speedometer() const { return m_speedometer; }
    CCompassCtrl* Compass() const { return m_compass; }
    // Null until "BtnPrint" first opens it.
    CMapDlg* Map() const { return m_map; }
    CGSensorGraph* Graph() const { return m_graph; }
    const CDxSpeakerOut& Speaker() const { return m_speaker; }
    EngineState& Engine() { return m_state; }
    SharedPlaylist& Playlist() { return m_playlist; }
    bool IsPlaybackThreadFinished() const { return m_thread.IsFinished(); }
    // The export dialog while it is open, and the folder exports go to.
    CAviConverterDlg* ExportDialog() const;
    const std::string& OutputFolder() const { return m_outputFolder; }

    // Draws the face, and everything on it, smaller when it does not fit into `available`
    // (screen pixels), at its own size when it does; the window takes the face's size.
    // Done for the window's screen when it is made and when it moves to another screen.
    void FitToArea(const QRect& available);

    // The face's events and the slider's release, as the user makes them.
    void OnSkinClick(const QString& element);
    void OnSkinValue(const QString& element, int value);
    void OnSeekReleased(int position);
    // The right-click menu's incident report at the frame shown (also Ctrl+R) and
    // evidence bundle of the recording playing, each into a folder the user chooses.
    void WriteReportCommand();
    void EvidenceBundleCommand();

    // UserPrompts: from any thread; the dialog runs on the UI thread.
    void ShowMessage(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseFolder(const std::string& title) override;

    // The engine's callees: every role, on the playback thread.
    PlaybackCallees Callees() { return {this, this, this, this, this, this, this}; }
    void SliderSetRange(int minimum, int maximum) override;
    void SliderSetPos(int position) override;
    void SliderEndOfFile() override;
    void SetSpeed(int speed) override;
    void SetUnitText(const char* text) override;
    void SetGps(const asd::GpsRecord& record) override;
    void SetPosition(const char* latitude, const char* longitude) override;
    void SetHistory(GSensorHistory& history, int index) override;
    void AddSample(const asd::GSensorSample& sample, int index) override;
    void SetIndex(int index) override;
    const std::uint8_t* Decode(int channel, const std::uint8_t* data, std::uint32_t length,
                               int width, int height) override;
    void ResetDecoder(int channel) override;
    void Present(int channel, const std::uint8_t* frame, int rectIndex, int width, int height,
                 int rowOrder, std::int32_t seconds, std::int32_t microseconds) override;
    void SetVehicleNumber(const char* text) override;
    void SetFileVersion(int version) override;
    void SetFilePath(const char* path) override;
    void SetDateText(int channel, const char* text) override;
    void GetOverlayText(int channel, char* out, std::size_t size) override;
    std::uint32_t SpeakerGetPosition() override;
    int SpeakerWrite(const std::uint8_t* block, std::uint32_t length) override;
    void AviWriteFrame(int channel, const FrameBitmapInfo& info, const std::uint8_t* frame,
                       int position, const char* text) override;
    void AviWriteSound(int channel, const std::uint8_t* block, std::uint32_t length) override;
    int AskPassword(const char* expected) override;
    void AviProgress(int wParam, int lParam) override;
    void StateWritten(PlayerState state, bool direct) override;
    void EnableTransportButtons(bool enabled) override;
    void ShowLogos(bool show) override;
    void RecordingEndsEarly(std::uint64_t cutAt, const std::string& notice) override;

    // CommandHost: UI thread.
    bool IsElementActive(const char* name) override;
    void DeviceSettingsCommand() override;
    void AviExportCommand() override;
    void ToggleMapWindow() override;
    void OpenRecordings() override;
    void CloseWindow() override;
    void MinimizeWindow() override;
    void AwaitPlaybackEnd() override;
    void ResetSpeaker() override;
    void ResetDisplays() override;
    void SetVolume(double level) override;
    void BeginSeekOnSlider() override;

    // AviExportControl (UM_AVI_CONTROL): UI thread.
    bool StartExport(const AviExportRequest& request) override;
    void StopExport() override;
    const ExportStatus& Export() const override { return m_exportJob.Status(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tab and Shift+Tab step through the face (see FaceFocusRing).
    bool focusNextPrevChild(bool next) override;
    // Keys typed into the video windows; the speaker, double-click and speed tooltip of
    // the face.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A display on the face, made from its row of face_layout.h.
    struct FaceDisplay {
        QWidget* widget;
        face_layout::DisplayPlace place;
    };

    void CreateFace();
    // Makes the displays: the one list that placing, scaling, resetting, the focus ring and
    // the screen readers' names go through.
    void CreateDisplays();
    template <class Display>
    Display* AddDisplay(const face_layout::DisplayPlace& place);
    void CreateVideoWindows();
    void SetUpFocusRing();
    // The available area of the screen the window is on.
    QRect ScreenArea() const;
    // A rectangle of face pixels in the window's pixels.
    QRect OnFace(const QRect& faceRect) const;
    // Places and scales every part of the face after a change of scale or offset.
    void LayOutFace();
    void SetEnlargedRects();
    void DockVideoWindows();
    void HideEnlargedVideoWindows();
    void StartPlayback();
    void ToggleVideoSize(int index);
    void ShowAbout();
    void EnableFaceTransport(bool enabled);
    void PlaybackStopped();
    void PlaybackEndedByEngine();
    int AnswerPassword(const std::string& expected, const std::string& recording);
    // Stops a running playback as the open command does, before a new one starts.
    void StopForRestart();

    // True when the key is one of the player's; a video window keeps Escape unless the
    // player is in full screen or the face has the focus.
    bool HandleKey(QKeyEvent* event, bool fromVideoWindow);
    // What a key or its menu item does.
    void RunCommand(KeyCommand command);
    // The face's mouse events that are not its elements' clicks, and its tooltips; true
    // when taken.
    bool FaceMouseEvent(QEvent* event);
    bool ShowFaceToolTip(const QHelpEvent& help);
    // Reads what the last run remembered and applies it.
    void LoadRememberedState();
    void RestoreRememberedState();
    void SaveRememberedState();
    // The folder a list was played from becomes the first recent folder.
    void RememberFolder(const std::filesystem::path& folder);
    void AddRecentFoldersMenu(QMenu& menu);
    void ShowSpeedRate(int value);
    // Move the face's control and apply the value even when the shared last value of
    // the face's events would hide the change.
    void SetSpeedControl(int value);
    void SetSoundControl(int value);
    void ToggleMute();
    // Plays the first or last recording of the list.
    void PlayListEnd(bool last);
    // Events (player_events.cpp), UI thread.
    void StartEventScanner();
    std::vector<std::string> ListPaths();
    void RecordingStarted(const std::string& path);
    void EventsDetected(const std::string& path, std::vector<events::DetectedEvent> found);
    // A recording's events, detected here and now when the scanner has not reached it.
    const std::vector<events::DetectedEvent>& EventsOf(const std::string& path);
    // "]" and "[": the next or previous event, through the slider's seek.
    void JumpToEvent(bool forward);
    // The seek of a jump into another recording, once its first frame is shown.
    void SeekToPendingJump();
    void ToggleFullScreen();
    QString SnapshotFolder() const;
    void SaveSnapshots();
    // The share dialog over the recording playing and those after it (player_share.cpp).
    void ShareClip();

    DriveTable m_drives;
    std::unique_ptr<UserPrompts> m_prompts;
    DeviceSettings m_deviceSettings;      // the card's settings, kept between two edits
    std::filesystem::path m_settingsPath; // the settings file last read
    EngineState m_state;
    SharedPlaylist m_playlist;
    FrameClock m_clock{m_state};
    GSensorHistory m_history{};
    std::array<CJpegDecoder, 2> m_decoders;
    CDxSpeakerOut m_speaker;
    ExportJob m_exportJob{m_state, Callees()}; // outlives the playback thread
    std::string m_outputFolder;
    // Capture time of the frame each camera's window (by channel) showed last in the
    // recording playing, kNoCapture before its first: the export files' name.
    static constexpr CaptureTime kNoCapture{0, -1};
    std::array<std::atomic<CaptureTime>, 2> m_lastCapture{kNoCapture, kNoCapture};
    PlaybackEngine m_engine;
    PlayerCommands m_commands;
    PlaybackThread m_thread;
    PlaybackJoiner m_joiner;
    QTimer m_restartTimer;
    QPointer<CPasswordDlg> m_passwordDlg;
    // Playback thread: the recording SetFilePath named last, which a password prompt names.
    std::string m_playbackFilePath;
    QPointer<CAviConverterDlg> m_exportDlg;
    std::string m_acceptedPassword; // the last password the user gave; UI thread only
    int m_blockingCalls = 0; // UI-thread handlers of the engine's blocking calls running
    bool m_firstShow = true;
    bool m_closing = false;
    bool m_inStopSequence = false; // PlaybackEndedByEngine runs the stop sequence
    RememberedState m_remembered;
    std::filesystem::path m_statePath; // empty: nowhere to remember
    int m_volumeBeforeMute = 0;
    QPoint m_normalPosition; // where the window was before full screen
    QPoint m_contentOffset;  // of the face and its children inside the window

    // Widgets, owned by this window as their parent.
    CSkin* m_skin = nullptr;
    std::vector<FaceDisplay> m_displays; // the ones below from m_slider to m_speedRate
    std::array<QLabel*, 2> m_placeholders{};
    std::array<CVideoDlg*, 2> m_videos{};
    // Over each video window for a few seconds after a recording ended early.
    std::array<QLabel*, 2> m_endsEarlyNotices{};
    QTimer m_endsEarlyTimer;
    CSeekSlider* m_slider = nullptr;
    CSpeedometerCtrl* m_speedometer = nullptr;
    CCompassCtrl* m_compass = nullptr;
    CGSensorGraph* m_graph = nullptr;
    QLabel* m_speedRate = nullptr;
    CMapDlg* m_map = nullptr;             // a window of its own, kept above this one
    PendingPosition m_mapPosition;        // the newest position, also before the map exists
    FaceFocusRing* m_focusRing = nullptr; // a child object of this window

    // Events. UI thread: what was detected so far by path, the recording playing, a jump
    // waiting for its recording's first frame. m_jumpPending is read by the playback
    // thread, to ask for SeekToPendingJump.
    struct PendingJump {
        std::string path;
        int position;
    };
    std::map<std::string, std::vector<events::DetectedEvent>> m_recordingEvents;
    std::string m_playingPath;
    std::optional<PendingJump> m_pendingJump;
    std::atomic<bool> m_jumpPending{false};
    // Last of the event members: its thread ends before the others go.
    std::unique_ptr<events::EventScanner> m_eventScanner;

    int m_gpsSpeed = 0;    // playback thread: the last GPS record's speed, for the map
    std::string m_gpsUnit; // playback thread: the recording's speed unit, for the map
};
