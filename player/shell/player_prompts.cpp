// CPlayerDlg: the message boxes, folder browser and password prompt that the engine asks
// for from the playback thread, answered on the UI thread.
#include "player_dlg.h"

#include "password_dlg.h"
#include "ui_thread.h"

#include <filesystem>

void CPlayerDlg::ShowMessage(const std::string& text, const std::string& caption) {
    const bool fromPlayback = QThread::currentThread() != thread();
    // Playback is ending: the UI thread may be joining it and cannot answer a blocking call.
    if (fromPlayback && m_state.running == 0) {
        return;
    }
    CallOnUiThread(this, [&] {
        if (fromPlayback && m_state.running == 0) {
            return; // it ended while the call waited: nobody waits for this message
        }
        ++m_blockingCalls;
        m_prompts->ShowMessage(text, caption);
        --m_blockingCalls;
    });
}

std::optional<std::string> CPlayerDlg::ChooseFolder(const std::string& title) {
    return CallOnUiThread(
        this, [&] { return m_prompts->ChooseFolder(title); }, std::optional<std::string>());
}

int CPlayerDlg::AskPassword(const char* expected) {
    if (m_state.running == 0) {
        return -1;
    }
    const std::string password(expected);
    const std::string recording = std::filesystem::path(m_playbackFilePath).filename().string();
    return CallOnUiThread(this, [&] { return AnswerPassword(password, recording); }, -1);
}

int CPlayerDlg::AnswerPassword(const std::string& expected, const std::string& recording) {
    if (m_state.running == 0 || m_closing) {
        return -1;
    }
    ++m_blockingCalls;
    CPasswordDlg prompt(expected, *m_prompts, nullptr, recording);
    m_passwordDlg = &prompt;
    const int result = prompt.Ask() == 0 ? 0 : -1;
    --m_blockingCalls;
    if (result == 0) {
        m_acceptedPassword = expected; // for clips of the same recordings
    }
    return result;
}
