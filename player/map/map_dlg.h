// CMapDlg: the map window. It writes the map page once, at creation, shows it in a web
// view and, once a second while it is visible, moves the page's marker to the newest
// position the playback thread handed over.
//
// Threads: positions reach it through a PendingPosition that its creator owns, so the
// playback thread can hand them over before the window exists (the player creates it
// on first use); its first tick then sends the newest. Everything else runs on the UI
// thread, which owns the web view; all script calls happen there.
#pragma once

#include "pending_position.h"
#include "script_caller.h"

#include <QTimer>
#include <QWidget>
#include <filesystem>

class QWebEngineView;

class CMapDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "Map";
    // 273 x 204 dialog units.
    static constexpr int kWidth = 410;
    static constexpr int kHeight = 332;
    static constexpr int kTimerMs = 1000;

    // Where the window keeps its files.
    struct Places {
        std::filesystem::path pageFolder;       // the map pages are written here
        std::filesystem::path currentDirectory; // "location.kor" is looked for here
        std::filesystem::path settingsFile;     // the user's map settings
        std::filesystem::path windowStateFile;  // position and size between runs

        // Below the user's data and configuration folders; the current directory.
        static Places ForUser();
    };

    // Created hidden: writes and loads the page. `owner` keeps
    // the window above it; the window is destroyed with it. `positions` outlives it.
    CMapDlg(QWidget* owner, Places places, PendingPosition& positions);
    ~CMapDlg() override;

    // Shows the window when hidden, hides it when visible. The first show without a
    // remembered place centres it over its owner.
    void ToggleVisible();

    // Opens a page in the browser (a local file).
    void Navigate(const std::filesystem::path& page);

    // The timer's work, while the window is visible: the pending position to the page.
    void OnTimer();
    // Calls the page's MapMarking with the texts, once the page has loaded.
    void MarkPosition(const PendingPosition::Position& position);

    QWebEngineView* Browser() const { return m_browser; }
    CScriptCaller& ScriptCaller() { return m_scriptCaller; }
    const std::filesystem::path& PagePath() const { return m_pagePath; }

signals:
    // The browser finished loading a page (after the script caller took its document).
    void DocumentComplete(bool ok);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The timer runs only while the window shows.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnDocumentComplete(bool ok);
    void StartTicks();
    void RestoreWindowState();
    void SaveWindowState() const;

    Places m_places;
    CScriptCaller m_scriptCaller;
    PendingPosition& m_pending;
    QWebEngineView* m_browser = nullptr;
    QTimer m_timer;
    std::filesystem::path m_pagePath;
    bool m_placed = false; // a remembered place, or centred once
    bool m_documentLoaded = false;
};
