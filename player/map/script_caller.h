// CScriptCaller: calls a global JavaScript function of the page loaded in a web view.
// The arguments reach the function as strings: they travel as one JSON array, never
// pasted into script text, so no argument can run script of its own.
//
// Threads: UI thread only (the thread that owns the web view).
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWebEnginePage;

class CScriptCaller {
public:
    using ResultHandler = std::function<void(const QVariant&)>;

    virtual ~CScriptCaller() = default;

    // Holds the page's loaded document for later calls. False, with LastError set, for
    // no page or a page that has no document loaded.
    bool SetDocument(QWebEnginePage* document);
    // Drops the held document (a new one is loading).
    void ReleaseDocument();
    // The held document's script object; false, with LastError set, when none is held.
    bool GetScript(QWebEnginePage*& script);
    // Calls the page's function `name` with the texts as its arguments, in order. The
    // call runs when the page gets to it; `result`, when given, then receives the
    // function's result (invalid when the page has no such function). False, with
    // LastError set, when no document is held.
    bool CallFunction(const QString& name, const QStringList& arguments,
                      ResultHandler result = nullptr);

    const QString& LastError() const { return m_lastError; }

private:
    QPointer<QWebEnginePage> m_document;
    QString m_lastError;
};
