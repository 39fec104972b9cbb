/*
 * Turns calls from C++ into script text for a web page and runs them in the page's main world.
 * SetDocument has to accept a page first; CallFunction then fetches it through GetScript, packs
 * name and arguments into one JSON array and puts that array into kCallScript. The page is held by
 * a QPointer, which becomes null when the page is destroyed, so a later call fails instead of
 * using a dead page.
 */
#include "script_caller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

const QString kErrorPrefix = QStringLiteral("JSCall Error:\n");

// Looks the function up by name on the page's global object and applies it to the
// rest of the array; anything that is not a function is left alone.
const QString kCallScript =
    QStringLiteral("(function (call) {"
                   " var f = window[call[0]];"
                   " return typeof f === 'function' ? f.apply(window, call.slice(1)) : undefined;"
                   "})(%1)");

} // namespace

bool CScriptCaller::SetDocument(QWebEnginePage* document) {
    if (document == nullptr) {
        m_lastError = kErrorPrefix + QStringLiteral("NULL pointer");
        return false;
    }
    // The old page is dropped before the new one is checked, so a refused page leaves none held,
    // while a null argument returns earlier and keeps the old one.
    m_document.clear();
    if (document->url().isEmpty()) {
        m_lastError = kErrorPrefix + QStringLiteral("Failed to get HTML document COM object");
        return false;
    }
    m_document = document;
    return true;
}

void CScriptCaller::ReleaseDocument() {
    m_document.clear();
}

bool CScriptCaller::GetScript(QWebEnginePage*& script) {
    if (m_document.isNull()) {
        m_lastError = kErrorPrefix + QStringLiteral("NULL pointer");
        return false;
    }
    script = m_document.data();
    return true;
}

bool CScriptCaller::CallFunction(const QString& name, const QStringList& arguments,
                                 ResultHandler result) {
    QWebEnginePage* script = nullptr;
    if (!GetScript(script)) {
        // Replaces the message GetScript has just set.
        m_lastError = kErrorPrefix + QStringLiteral("Cannot GetScript");
        return false;
    }
    // The name goes first because the script reads call[0] as the function and passes
    // call.slice(1) on: name f with texts 1 and 2 becomes ["f","1","2"].
    QJsonArray call{name};
    for (const QString& argument : arguments) {
        call.append(argument);
    }
    const QString source =
        kCallScript.arg(QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
    if (result) {
        script->runJavaScript(source, QWebEngineScript::MainWorld, std::move(result));
    } else {
        script->runJavaScript(source, QWebEngineScript::MainWorld);
    }
    return true;
}
