// Answers the core's prompts without windows and keeps what was shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "user_prompts.h"

class RecordingPrompts : public UserPrompts {
public:
    struct Message {
        std::string text;
        std::string caption;
        bool operator==(const Message&) const = default;
    };

    void ShowMessage(const std::string& text, const std::string& caption) override {
        messages.push_back({text, caption});
    }
    std::optional<std::string> ChooseFolder(const std::string& title) override {
        folderTitles.push_back(title);
        return folderAnswer;
    }

    std::vector<Message> messages;
    std::vector<std::string> folderTitles;
    std::optional<std::string> folderAnswer; // what the user picks; nothing cancels
};
