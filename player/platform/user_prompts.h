// What the core asks of the person in front of the player: message boxes and
// the folder browser. The main window answers with real dialogs on the
// user-interface thread; tests and asdtool answer without windows.
#pragma once

#include <optional>
#include <string>

class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // A message box with the information icon, the given text and caption; returns
    // when the user has closed it.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;

    // The folder browser with the given title; nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFolder(const std::string& title) = 0;

    // The same browser opened on the folder `start`. Prompts without a browser to open
    // answer as ChooseFolder does.
    virtual std::optional<std::string> ChooseFolderAt(const std::string& title,
                                                      const std::string& start) {
        (void)start;
        return ChooseFolder(title);
    }
};
