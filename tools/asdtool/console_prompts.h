// Answers the core's prompts on a terminal: messages go to standard error, and a folder
// browser is cancelled at once (a command line names its folders).
#pragma once

#include <iostream>

#include "user_prompts.h"

class ConsolePrompts : public UserPrompts {
public:
    explicit ConsolePrompts(const char* command) : m_command(command) {}

    void ShowMessage(const std::string& text, const std::string& caption) override {
        std::cerr << "asdtool " << m_command << ": " << caption << ": " << text << "\n";
    }
    std::optional<std::string> ChooseFolder(const std::string&) override { return std::nullopt; }

private:
    const char* m_command;
};
