/*
 * Runs the map window from its construction, where the settings are read, one page is written and
 * its load begins, to its destruction, where the placement is saved. Loading is asynchronous: the
 * constructor only starts it, and OnDocumentComplete later hands the document to the script
 * caller. A finished load and a show event both lead to StartTicks, so the timer starts whichever
 * comes last; hiding or a new load stops it. A tick takes the pending position and passes it to
 * the page's MapMarking function.
 */
#include "map_dlg.h"

#include "map_pages.h"
#include "map_settings_file.h"
#include "tick_count.h"

#include <QCloseEvent>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdio>

namespace fs = std::filesystem;

namespace {

const QString kGeometryKey = QStringLiteral("map/geometry");
const QString kUserAgentSuffix = QStringLiteral(" player/1.65");

fs::path ToPath(const QString& folder) {
    return fs::path(folder.toStdString());
}

} // namespace

CMapDlg::Places CMapDlg::Places::ForUser() {
    const fs::path config =
        ToPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    // The braces fill Places in the order its members are declared. All four are paths, so
    // reordering the members would swap them without an error from the compiler.
    return {ToPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)),
            ToPath(QDir::currentPath()), config / "map.conf", config / "map-window.ini"};
}

CMapDlg::CMapDlg(QWidget* owner, Places places, PendingPosition& positions)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_places(std::move(places)), m_pending(positions) {
    setWindowTitle(QString::fromLatin1(kCaption));
    resize(kWidth, kHeight);

    std::vector<std::string> problems;
    const MapSettings settings = LoadMapSettings(m_places.settingsFile, problems);
    // Problems are only reported; the window carries on with the settings that were accepted.
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "map settings %s\n", problem.c_str());
    }

    m_browser = new QWebEngineView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->resize(kWidth, kHeight); // the Google page's map is sized from it
    // The pages are local files that load their map tiles or map scripts from the net.
    m_browser->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    QWebEngineProfile* profile = m_browser->page()->profile();
    // The profile can outlive this window, so the check keeps a window created later from adding
    // the suffix a second time.
    if (!profile->httpUserAgent().endsWith(kUserAgentSuffix)) {
        profile->setHttpUserAgent(profile->httpUserAgent() + kUserAgentSuffix);
    }
    // Connected before Navigate so that the first load is seen too. Dropping the document and
    // stopping the timer keeps a tick from calling into a page that is being replaced.
    connect(m_browser, &QWebEngineView::loadStarted, this, [this] {
        m_scriptCaller.ReleaseDocument();
        m_documentLoaded = false;
        m_timer.stop();
    });
    connect(m_browser, &QWebEngineView::loadFinished, this, &CMapDlg::OnDocumentComplete);

    // The writer keeps a reference to the local settings, so it must not outlive this constructor.
    MapPageWriter writer(m_places.pageFolder, settings);
    m_pagePath = writer.WriteChosenPage(m_places.currentDirectory, MonotonicTickCount(),
                                        m_browser->width(), m_browser->height());
    Navigate(m_pagePath);

    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &CMapDlg::OnTimer);

    // Done last so that a remembered size and place override the default size set above.
    RestoreWindowState();
}

CMapDlg::~CMapDlg() {
    // A hidden window needs no save here: ToggleVisible and closeEvent save before they hide it.
    if (isVisible()) {
        SaveWindowState();
    }
}

void CMapDlg::ToggleVisible() {
    if (isVisible()) {
        SaveWindowState();
        hide();
    } else {
        if (!m_placed && parentWidget() != nullptr) {
            // First show without a remembered place: centred over the owner.
            QRect frame = frameGeometry();
            // Works on frames, title bar included, because move() places the frame's corner and
            // not the client area's.
            frame.moveCenter(parentWidget()->frameGeometry().center());
            move(frame.topLeft());
            m_placed = true;
        }
        showNormal();
        raise();
    }
}

void CMapDlg::Navigate(const fs::path& page) {
    m_browser->load(QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

void CMapDlg::OnTimer() {
    // Checked before Take, which empties the pending position: one taken while hidden would be
    // lost to the next show.
    if (!isVisible()) {
        return;
    }
    if (const auto position = m_pending.Take()) {
        MarkPosition(*position);
    }
}

// The texts go to the page as the GPS record holds them (single-byte text); the
// speed is a third argument that only the OpenStreetMap page reads.
void CMapDlg::MarkPosition(const PendingPosition::Position& position) {
    m_scriptCaller.CallFunction(QStringLiteral("MapMarking"),
                                {QString::fromLatin1(position.latitude),
                                 QString::fromLatin1(position.longitude),
                                 QString::number(position.speed)});
}

void CMapDlg::OnDocumentComplete(bool ok) {
    // The document must be set before StartTicks, whose immediate tick may already call a script.
    // The signal comes last, so its receivers find the script caller ready.
    m_scriptCaller.SetDocument(m_browser->page());
    m_documentLoaded = true;
    StartTicks();
    emit DocumentComplete(ok);
}

// Ticks run while the window shows a loaded page, so no position is taken before the
// page can receive it. The first tick is at once: a window opened on a paused recording
// shows where it stands.
void CMapDlg::StartTicks() {
    // Both the load and the show event call this; the isActive test prevents a second immediate
    // tick and a restarted interval.
    if (isVisible() && m_documentLoaded && !m_timer.isActive()) {
        m_timer.start();
        OnTimer();
    }
}

void CMapDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    StartTicks();
}

void CMapDlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer.stop();
}

void CMapDlg::closeEvent(QCloseEvent* event) {
    SaveWindowState();
    hide();
    // Ignoring the event keeps the window and its loaded page, so the next ToggleVisible shows
    // them again without a new load.
    event->ignore();
}

void CMapDlg::RestoreWindowState() {
    const QSettings state(QString::fromStdString(m_places.windowStateFile.string()),
                          QSettings::IniFormat);
    // Without a stored value the byte array is empty and restoreGeometry returns false, which
    // leaves the first show to centre the window.
    m_placed = restoreGeometry(state.value(kGeometryKey).toByteArray());
}

void CMapDlg::SaveWindowState() const {
    QSettings state(QString::fromStdString(m_places.windowStateFile.string()),
                    QSettings::IniFormat);
    state.setValue(kGeometryKey, saveGeometry());
}
