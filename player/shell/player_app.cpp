// CPlayerApp: starts the player. `player [--card DIR] [PATH...]`.
#include "card_check.h"
#include "close_on_signals.h"
#include "map_dlg.h"
#include "player_dlg.h"
#include "process_age.h"
#include "remembered_state.h"
#include "video_dlg.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kMapGap = 8;

void Report(bool saved, const QString& file) {
    std::fprintf(saved ? stdout : stderr, saved ? "screenshot: %s\n" : "cannot save %s\n",
                 file.toLocal8Bit().constData());
}

// For unattended runs: after `seconds`, saves a picture of the whole screen to `file`
// and one of the map window to `mapFile` (each when given), and ends.
void ScheduleScreenshot(CPlayerDlg& player, const QString& file, const QString& mapFile,
                        double seconds) {
    QTimer::singleShot(static_cast<int>(seconds * 1000), &player, [&player, file, mapFile] {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!file.isEmpty()) {
            Report(screen != nullptr && screen->grabWindow(0).save(file), file);
        }
        if (!mapFile.isEmpty() && player.Map() != nullptr) {
            const QRect map = player.Map()->frameGeometry();
            Report(screen != nullptr &&
                       screen->grabWindow(0, map.x(), map.y(), map.width(), map.height())
                           .save(mapFile),
                   mapFile);
        }
        CloseModalsThenWindow(player);
    });
}

// For measurements: prints once how long after the process started a video window first
// painted a frame.
class FirstFrameReport : public QObject {
public:
    explicit FirstFrameReport(CPlayerDlg& player) : QObject(&player), m_player(player) {
        for (int i = 0; i < 2; ++i) {
            player.Video(i)->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        for (int i = 0; i < 2 && event->type() == QEvent::Paint; ++i) {
            CVideoDlg* video = m_player.Video(i);
            if (watched == video && !video->Presenter().Shown().image.isNull()) {
                const std::optional<double> age = ProcessAgeMs();
                std::printf("first frame: %.0f ms after the process started\n", age.value_or(-1));
                std::fflush(stdout);
                for (int j = 0; j < 2; ++j) {
                    m_player.Video(j)->removeEventFilter(this);
                }
                break;
            }
        }
        return false;
    }

private:
    CPlayerDlg& m_player;
};

QtMessageHandler g_defaultMessageHandler = nullptr;

// Passes every message on but the X11 integration's notice that it made no OpenGL
// context, which the player asks for (see main).
void DropNoOpenGlNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QStringLiteral("QXcbIntegration: Cannot create platform OpenGL"))) {
        g_defaultMessageHandler(type, context, message);
    }
}

bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            return false;
        }
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all") {
            return true;
        }
    }
    return false;
}

// The system's drives; with no card inserted, the card folder of the last run when it is
// still there.
DriveTable StartDrives() {
    DriveTable drives = DriveTable::FromSystem();
    if (drives.LastRemovableDrive()) {
        return drives;
    }
    const RememberedState remembered = LoadRememberedState(UserRememberedStatePath());
    std::error_code error;
    if (!remembered.cardFolder.empty() &&
        std::filesystem::is_directory(remembered.cardFolder, error)) {
        return DriveTable::ForCard(remembered.cardFolder);
    }
    return drives;
}

// Shows the map window to the right of the player, where the screen has room.
void ShowMapBeside(CPlayerDlg& player) {
    player.ToggleMapWindow();
    CMapDlg* map = player.Map();
    const QRect frame = player.frameGeometry();
    const QScreen* screen = player.screen();
    if (screen != nullptr &&
        frame.right() + kMapGap + map->frameGeometry().width() <= screen->geometry().right()) {
        map->move(frame.right() + kMapGap, frame.top());
    }
}

} // namespace

int main(int argc, char** argv) {
    // The player places several windows itself, which Wayland does not allow: X11 first
    // (XWayland on a Wayland session), Wayland itself where there is no X server.
    // Help needs no screen, so that it also works in a terminal without a display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", AsksForHelp(argc, argv) ? "offscreen" : "xcb;wayland", 1);
    }
    // The map's web view draws without OpenGL. Linked in, the web engine makes an OpenGL
    // context to share at start, which loads the GL driver (a software one: tens of
    // megabytes and a slower start) into every run, also those that never open the map;
    // without the X11 GL integration that context is never made. The player's own
    // windows do not use OpenGL.
    if (std::getenv("QT_XCB_GL_INTEGRATION") == nullptr) {
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    g_defaultMessageHandler = qInstallMessageHandler(DropNoOpenGlNotice);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_defaultMessageHandler);
    QApplication::setApplicationName(QStringLiteral("player"));
    // Wayland docks match the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("asdplayer"));
    std::setlocale(LC_NUMERIC, "C"); // numbers in labels use a dot in every locale

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays the recordings of a vehicle recorder's SD card."));
    parser.addHelpOption();
    const QCommandLineOption card(QStringLiteral("card"),
                                  QStringLiteral("The SD card's folder; the browser starts in "
                                                 "its data folder."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save a picture of the screen to FILE after --seconds, then quit."),
        QStringLiteral("FILE"));
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("Seconds before the screenshot (8)."),
                                     QStringLiteral("N"), QStringLiteral("8"));
    const QCommandLineOption mapScreenshot(
        QStringLiteral("map-screenshot"),
        QStringLiteral("Show the map window beside the player and save a picture of it to "
                       "FILE after --seconds, then quit."),
        QStringLiteral("FILE"));
    const QCommandLineOption firstFrame(
        QStringLiteral("report-first-frame"),
        QStringLiteral("Print how long after the start the first video frame was shown."));
    parser.addOptions({card, screenshot, seconds, mapScreenshot, firstFrame});
    parser.addPositionalArgument(
        QStringLiteral("PATH"),
        QStringLiteral("A folder (its recordings play in record-time order) or recordings of "
                       "one folder (they play in this order)."),
        QStringLiteral("[PATH...]"));
    parser.process(app);

    DriveTable drives = parser.isSet(card)
                            ? DriveTable::ForCard(parser.value(card).toLocal8Bit().toStdString())
                            : StartDrives();
    CPlayerDlg player(std::move(drives));
    CloseOnTerminationSignals(player);
    if (parser.isSet(firstFrame)) {
        new FirstFrameReport(player);
    }
    player.show();

    std::vector<std::filesystem::path> paths;
    for (const QString& path : parser.positionalArguments()) {
        paths.emplace_back(path.toLocal8Bit().toStdString());
    }
    if (parser.isSet(mapScreenshot)) {
        ShowMapBeside(player);
    }
    player.PlayPaths(paths);
    if (parser.isSet(card) && paths.empty()) {
        // A card with nothing to play says so once; the player stays as it is.
        const std::filesystem::path cardRoot = parser.value(card).toLocal8Bit().toStdString();
        if (const std::optional<std::string> problem = CardFolderProblem(cardRoot)) {
            QTimer::singleShot(0, &player, [&player, text = *problem] {
                player.ShowMessage(text, "Information");
            });
        }
    }
    if (parser.isSet(screenshot) || parser.isSet(mapScreenshot)) {
        ScheduleScreenshot(player, parser.value(screenshot), parser.value(mapScreenshot),
                           parser.value(seconds).toDouble());
    }
    return app.exec();
}
