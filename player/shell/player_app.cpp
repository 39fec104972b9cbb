// CPlayerApp: starts the player. `player [--card DIR] [PATH...]`.
#include "card_check.h"
#include "player_dlg.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

// For unattended runs: after `seconds`, saves a picture of the whole screen and ends.
void ScheduleScreenshot(CPlayerDlg& player, const QString& file, double seconds) {
    QTimer::singleShot(static_cast<int>(seconds * 1000), &player, [&player, file] {
        QScreen* screen = QGuiApplication::primaryScreen();
        const bool saved = screen != nullptr && screen->grabWindow(0).save(file);
        std::fprintf(saved ? stdout : stderr, saved ? "screenshot: %s\n" : "cannot save %s\n",
                     file.toLocal8Bit().constData());
        player.close();
    });
}

} // namespace

int main(int argc, char** argv) {
    // The player places several windows itself, which Wayland does not allow.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("player"));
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
    parser.addOptions({card, screenshot, seconds});
    parser.addPositionalArgument(
        QStringLiteral("PATH"),
        QStringLiteral("A folder (its recordings play in record-time order) or recordings of "
                       "one folder (they play in this order)."),
        QStringLiteral("[PATH...]"));
    parser.process(app);

    DriveTable drives = parser.isSet(card)
                            ? DriveTable::ForCard(parser.value(card).toLocal8Bit().toStdString())
                            : DriveTable::FromSystem();
    CPlayerDlg player(std::move(drives));
    player.show();

    std::vector<std::filesystem::path> paths;
    for (const QString& path : parser.positionalArguments()) {
        paths.emplace_back(path.toLocal8Bit().toStdString());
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
    if (parser.isSet(screenshot)) {
        ScheduleScreenshot(player, parser.value(screenshot), parser.value(seconds).toDouble());
    }
    return app.exec();
}
