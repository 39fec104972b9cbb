// The map window and the script bridge in a real web view, offscreen, on a local page
// that records every call of MapMarking.
#include "map_dlg.h"
#include "map_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <fstream>
#include <functional>

namespace {

using namespace map_test;
using Calls = std::vector<std::vector<QString>>;

// Loads and script calls take their time on a busy machine: wait for them on events,
// generously.
constexpr int kWaitMs = 120000;

// Stands in for a real map page: MapMarking keeps its arguments in order in the global calls,
// which RecordedCalls reads back. Twice returns a value, so that the way back from a script can be
// tested too.
constexpr const char* kRecordingPage = R"(<html><body><script>
var calls = [];
function MapMarking() { calls.push(Array.prototype.slice.call(arguments)); }
function Twice(text) { return text + text; }
</script></body></html>
)";

// Creates the one QApplication of the process at the first call and keeps it until the process
// ends. The arguments are static because QApplication holds on to references to them for its whole
// life. The attribute has to be set before the application object is constructed, or it has no
// effect on it.
QApplication& App() {
    static int argc = 1;
    static char name[] = "map_dlg_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Runs the event loop while it waits, so page loads and script results can arrive. Gives false if
// the condition still does not hold after kWaitMs.
bool WaitFor(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, kWaitMs);
}

// Turns the asynchronous runJavaScript into a call that returns the result, by running events
// until the callback has come. On a timeout the test is marked as failed and the result is an
// invalid QVariant.
QVariant RunScript(QWebEnginePage* page, const QString& script) {
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(WaitFor([&] { return done; })) << script.toStdString();
    return result;
}

// Each test drives the window by hand: it puts positions into m_positions, calls OnTimer in place
// of the timer's tick, and then asks the page which calls reached it.
class MapWindow : public testing::Test {
protected:
    void SetUp() override {
        // Comes first, since widgets and web pages may only be created once the application object
        // exists.
        App();
        m_folder = TestFolder();
        std::ofstream(m_folder / "recording.html") << kRecordingPage;
    }

    // Windows made in the same test share these paths. That lets a second window find what the
    // first one left in window.ini, and lets a test write map.conf before it creates its window.
    CMapDlg::Places Places() const {
        return {m_folder / "data", m_folder, m_folder / "map.conf", m_folder / "window.ini"};
    }

    // A map window whose first page has loaded.
    std::unique_ptr<CMapDlg> LoadedWindow() {
        auto window = std::make_unique<CMapDlg>(nullptr, Places(), m_positions);
        // Connecting after the constructor is early enough: the load is reported through events,
        // and none are processed before WaitFor.
        bool loaded = false;
        const auto connection =
            QObject::connect(window.get(), &CMapDlg::DocumentComplete, [&] { loaded = true; });
        EXPECT_TRUE(WaitFor([&] { return loaded; }));
        // `loaded` ends with this call; later pages must not write to it.
        QObject::disconnect(connection);
        return window;
    }

    // Opens the recording page and waits until it is the document.
    void OpenRecordingPage(CMapDlg& window) {
        const QUrl url =
            QUrl::fromLocalFile(QString::fromStdString((m_folder / "recording.html").string()));
        bool loaded = false;
        const auto connection = QObject::connect(&window, &CMapDlg::DocumentComplete,
                                                 [&] { loaded = window.Browser()->url() == url; });
        window.Navigate(m_folder / "recording.html");
        EXPECT_TRUE(WaitFor([&] { return loaded; }));
        QObject::disconnect(connection);
    }

    // Brings the calls over as one JSON text. QJsonValue::toString gives an empty string for a
    // value that is not a string, so a speed sent as the number 49 would show up as an empty text
    // and not as "49".
    Calls RecordedCalls(CMapDlg& window) {
        const QString json =
            RunScript(window.Browser()->page(), QStringLiteral("JSON.stringify(calls)")).toString();
        Calls calls;
        for (const QJsonValue& call : QJsonDocument::fromJson(json.toUtf8()).array()) {
            std::vector<QString> arguments;
            for (const QJsonValue& argument : call.toArray()) {
                arguments.push_back(argument.toString());
            }
            calls.push_back(arguments);
        }
        return calls;
    }

    fs::path m_folder;
    PendingPosition m_positions; // the playback thread's side
};

TEST_F(MapWindow, TenPositionsInOneTickGiveOneCallWithTheLast) {
    auto window = LoadedWindow();
    OpenRecordingPage(*window);
    window->show();
    for (int i = 0; i < 10; ++i) {
        m_positions.Set(("47.37" + std::to_string(i)).c_str(), "8.541", 40 + i);
    }
    window->OnTimer();
    window->OnTimer(); // nothing new arrived
    // The loop ends with i = 9, so the last position is 47.379 with speed 40 + 9 = 49. The nine
    // earlier ones were replaced before the tick, and the second tick adds no call.
    EXPECT_EQ(RecordedCalls(*window), (Calls{{"47.379", "8.541", "49"}}));
    // The same texts in a later tick are sent again.
    m_positions.Set("47.379", "8.541", 49);
    window->OnTimer();
    EXPECT_EQ(RecordedCalls(*window).size(), 2u);
}

// LoadedWindow does not show the window, so the first two ticks run while it is hidden. The
// position of the second is held back until the window is visible and then goes out once; 47.1 is
// never sent.
TEST_F(MapWindow, HiddenSendsNothingAndShowingSendsTheNewestOnce) {
    auto window = LoadedWindow();
    OpenRecordingPage(*window);
    m_positions.Set("47.1", "8.1", 10);
    window->OnTimer();
    m_positions.Set("47.2", "8.2", 20);
    window->OnTimer();
    EXPECT_EQ(RecordedCalls(*window), Calls{});
    window->ToggleVisible();
    ASSERT_TRUE(window->isVisible());
    window->OnTimer();
    window->OnTimer();
    EXPECT_EQ(RecordedCalls(*window), (Calls{{"47.2", "8.2", "20"}}));
    window->ToggleVisible();
    EXPECT_FALSE(window->isVisible());
}

// Only the pair of two zeros is dropped. A latitude of 0 with a longitude of 8.5 is a place on the
// equator and has to reach the page.
TEST_F(MapWindow, ZeroAndZeroIsNeverSentButOneZeroIs) {
    auto window = LoadedWindow();
    OpenRecordingPage(*window);
    window->show();
    m_positions.Set("0", "0", 0);
    window->OnTimer();
    m_positions.Set("0", "8.5", 0);
    window->OnTimer();
    EXPECT_EQ(RecordedCalls(*window), (Calls{{"0", "8.5", "0"}}));
}

// The opposite of the hidden case: a visible window uses up the position on a failed call. It must
// not turn up later, when a page is there to take it.
TEST_F(MapWindow, ACallBeforeThePageLoadedDoesNothingAndKeepsNothing) {
    CMapDlg window(nullptr, Places(), m_positions);
    bool loaded = false;
    QObject::connect(&window, &CMapDlg::DocumentComplete, [&] { loaded = true; });
    window.show();
    m_positions.Set("47.5", "8.5", 30);
    window.OnTimer(); // no event has run yet: the page cannot have loaded
    EXPECT_EQ(window.ScriptCaller().LastError(), QStringLiteral("JSCall Error:\nCannot GetScript"));
    ASSERT_TRUE(WaitFor([&] { return loaded; }));
    OpenRecordingPage(window);
    // A tick with no new position: had the failed one been kept, it would be sent now and
    // recorded.
    window.OnTimer();
    EXPECT_EQ(RecordedCalls(window), Calls{});
}

// Each pair tries to break out of a different kind of quoting: plain quotes and backslashes,
// string concatenation, the end of a call, and template literals. The texts must come back
// unchanged as arguments.
TEST_F(MapWindow, TextsArriveAsTheyAreAndRunNoScript) {
    auto window = LoadedWindow();
    OpenRecordingPage(*window);
    window->show();
    const std::pair<const char*, const char*> texts[] = {
        {"a\"b'c\\d\n</script>", "\\\\\"\"\n\r\t"},
        {"'+(hacked=1)+'", "\"+(hacked=2)+\""},
        {"');hacked=3;//", "\");hacked=4;//"},
        {"${hacked=5}", "`+(hacked=6)+`"},
    };
    Calls expected;
    for (const auto& [latitude, longitude] : texts) {
        m_positions.Set(latitude, longitude, 1);
        window->OnTimer();
        expected.push_back({latitude, longitude, "1"});
    }
    EXPECT_EQ(RecordedCalls(*window), expected);
    // Had one of the assignments run, it would have created a global named hacked. typeof can be
    // asked about an undeclared name without raising an error.
    EXPECT_EQ(RunScript(window->Browser()->page(), QStringLiteral("typeof hacked")).toString(),
              QStringLiteral("undefined"));
}

TEST_F(MapWindow, ScriptCallerErrorsAndResults) {
    // A caller without a document comes first, then each way of failing in turn. LastError is read
    // right after each step, since the next failure replaces it.
    CScriptCaller caller;
    QWebEnginePage* script = nullptr;
    EXPECT_FALSE(caller.GetScript(script));
    EXPECT_EQ(caller.LastError(), QStringLiteral("JSCall Error:\nNULL pointer"));
    EXPECT_FALSE(caller.CallFunction(QStringLiteral("MapMarking"), {}));
    EXPECT_EQ(caller.LastError(), QStringLiteral("JSCall Error:\nCannot GetScript"));
    EXPECT_FALSE(caller.SetDocument(nullptr));
    EXPECT_EQ(caller.LastError(), QStringLiteral("JSCall Error:\nNULL pointer"));
    QWebEnginePage empty;
    EXPECT_FALSE(caller.SetDocument(&empty));
    EXPECT_EQ(caller.LastError(),
              QStringLiteral("JSCall Error:\nFailed to get HTML document COM object"));

    auto window = LoadedWindow();
    OpenRecordingPage(*window);
    CScriptCaller& loaded = window->ScriptCaller();
    // Starts as a valid text, so the check for an invalid value at the end can only pass if the
    // callback has overwritten it.
    QVariant twice, missing = QStringLiteral("not called");
    bool twiceDone = false, missingDone = false;
    EXPECT_TRUE(loaded.CallFunction(QStringLiteral("Twice"), {QStringLiteral("ab\"")},
                                    [&](const QVariant& v) { twice = v, twiceDone = true; }));
    // True means that the call was handed to the page, not that the function exists. The unknown
    // name shows only in the invalid result given to the callback.
    EXPECT_TRUE(loaded.CallFunction(QStringLiteral("NoSuchFunction"), {},
                                    [&](const QVariant& v) { missing = v, missingDone = true; }));
    ASSERT_TRUE(WaitFor([&] { return twiceDone && missingDone; }));
    EXPECT_EQ(twice.toString(), QStringLiteral("ab\"ab\""));
    EXPECT_FALSE(missing.isValid());
}

// The shipped page without network: the marker follows, the track grows piece by
// piece, and the page says that tiles are unavailable.
TEST_F(MapWindow, OsmPageDrawsMarkerAndTrackWithoutTiles) {
    // Has to be written before the window is created, which is when the settings are needed to
    // choose and fill the page. The tile address points at this machine, so the test does not
    // depend on a network.
    std::ofstream(m_folder / "map.conf") << "osm_tile_url = http://127.0.0.1:9/{z}/{x}/{y}.png\n";
    auto window = LoadedWindow();
    EXPECT_EQ(window->PagePath(), m_folder / "data" / "osmMap.html");
    window->show();
    const char* points[][2] = {{"47.3769", "8.5417"},
                               {"47.3772", "8.5421"},
                               {"47.3776", "8.5426"},
                               {"47 22.6N", "8 32.5E"}};
    for (const auto& [latitude, longitude] : points) {
        m_positions.Set(latitude, longitude, 60);
        window->OnTimer();
    }
    QWebEnginePage* page = window->Browser()->page();
    // Three decimal points make two pieces of track, one between each pair of neighbours. The
    // fourth point is in degrees and minutes: it adds no piece, and the marker stays on the third.
    EXPECT_EQ(RunScript(page, QStringLiteral("osmTrack.getLayers().length")).toInt(), 2);
    EXPECT_EQ(RunScript(page, QStringLiteral(
                                  "[osmMarker.getLatLng().lat, osmMarker.getLatLng().lng].join()"))
                  .toString(),
              QStringLiteral("47.3776,8.5426"));
    // The notice appears only once tile requests have failed, at a time the test cannot know, so
    // the style is asked for again until it changes.
    EXPECT_TRUE(WaitFor([&] {
        return RunScript(page, QStringLiteral(
                                   "getComputedStyle(document.getElementById('notice')).display"))
                   .toString() == QStringLiteral("block");
    }));
}

TEST_F(MapWindow, RemembersItsPlaceAndSizeAndSizesTheGooglePageFromItsView) {
    std::ofstream(m_folder / "map.conf") << "map_service = google\n";
    QWidget owner;
    owner.setGeometry(100, 100, 1000, 700);
    owner.show();
    {
        // Created on the heap and deleted inside this block, so the first window is gone before
        // the second reads its place. While it lives it is a child of owner.
        auto* window = new CMapDlg(&owner, Places(), m_positions);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Map"));
        EXPECT_FALSE(window->isVisible());
        // The page's div is the view less 25 by 5, so these numbers mean a view of 410 by 332
        // pixels at creation, before the window was ever shown.
        EXPECT_NE(ReadFile(window->PagePath()).find("width: 385px; height: 327px"),
                  std::string::npos);
        window->ToggleVisible();
        // With no place stored yet, the window opens over the middle of its owner. The 40 pixels,
        // horizontal and vertical distance added, leave room for rounding and window frames.
        EXPECT_LT(
            (window->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
            40);
        window->resize(500, 400);
        window->move(20, 30);
        window->ToggleVisible();
        delete window;
    }
    CMapDlg again(&owner, Places(), m_positions);
    // The stored place is checked only after the window is shown, as the first window was centred
    // on showing.
    again.ToggleVisible();
    EXPECT_EQ(again.size(), QSize(500, 400));
    EXPECT_EQ(again.pos(), QPoint(20, 30));
}

} // namespace
