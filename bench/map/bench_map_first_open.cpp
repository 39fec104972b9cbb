// The map window's first open as the player does it on the first "BtnPrint": the window
// (and with it the web engine) is created, shown, and its first tick sends the position
// handed over before. Prints the time from creation to the marker on the page. Offscreen,
// with the shipped page; its tiles do not matter (the marker shows without them).
#include "map_dlg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <filesystem>

namespace {

constexpr int kGiveUpMs = 60000;

// The page's marker, as "latitude,longitude", or "" while there is none.
QString MarkerAt(QWebEnginePage* page) {
    QString where;
    bool done = false;
    page->runJavaScript(QStringLiteral("typeof osmMarker === 'object' && osmMarker !== null ? "
                                       "[osmMarker.getLatLng().lat, osmMarker.getLatLng().lng]"
                                       ".join() : ''"),
                        [&](const QVariant& value) {
                            where = value.toString();
                            done = true;
                        });
    return QTest::qWaitFor([&] { return done; }, kGiveUpMs) ? where : QString();
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    const QDir folder(home.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    }
    // As the player draws the map: without OpenGL.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    const auto path = [&](const char* name) {
        return std::filesystem::path(folder.filePath(QString::fromLatin1(name)).toStdString());
    };
    // The shipped settings except the tiles, which would only wait for the network.
    std::FILE* settings = std::fopen(path("map.conf").c_str(), "w");
    if (settings == nullptr ||
        std::fputs("osm_tile_url = http://127.0.0.1:9/{z}/{x}/{y}.png\n", settings) < 0 ||
        std::fclose(settings) != 0) {
        std::fprintf(stderr, "bench_map_first_open: cannot write the map settings\n");
        return 1;
    }
    PendingPosition positions;
    positions.Set("47.3769", "8.5417", 50);

    QElapsedTimer clock;
    clock.start();
    CMapDlg map(nullptr, {path("pages"), path("."), path("map.conf"), path("window.ini")},
                positions);
    qint64 loadedMs = -1;
    QObject::connect(&map, &CMapDlg::DocumentComplete, [&] { loadedMs = clock.elapsed(); });
    map.ToggleVisible();
    const bool shown = QTest::qWaitFor(
        [&] { return MarkerAt(map.Browser()->page()) == QStringLiteral("47.3769,8.5417"); },
        kGiveUpMs);
    if (!shown) {
        std::printf("map first open: no marker after %d ms\n", kGiveUpMs);
        return 1;
    }
    std::printf("map first open: marker shown %lld ms after the window was created, of which "
                "%lld ms until its page had loaded (goal <= 2000 ms)\n",
                static_cast<long long>(clock.elapsed()), static_cast<long long>(loadedMs));
    return 0;
}
