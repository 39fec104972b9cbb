// What the main window's tests share: the application, started in the shipped resources
// folder so that the player loads the shipped "./player.skn", and prompts that answer
// without windows.
#pragma once

#include "offscreen_app.h"
#include "user_prompts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline QApplication& PlayerTestApp() {
    QApplication& app = OffscreenApp();
    std::filesystem::current_path(PLAYER_RESOURCES);
    return app;
}

// Keeps the text of every message in `messages`; the folder browser answers `folder`
// (cancelled while it is empty).
class RecordingPrompts : public UserPrompts {
public:
    explicit RecordingPrompts(std::vector<std::string>* out) : messages(out) {}
    void ShowMessage(const std::string& text, const std::string&) override {
        messages->push_back(text);
    }
    std::optional<std::string> ChooseFolder(const std::string&) override { return folder; }
    std::vector<std::string>* messages;
    std::optional<std::string> folder;
};
