// Message boxes and the folder browser as real dialogs, owned by the window that is
// modal at the time (a dialog that asks), else by the main window. UI thread only.
#pragma once

#include "user_prompts.h"

class QWidget;

class QtUserPrompts : public UserPrompts {
public:
    explicit QtUserPrompts(QWidget* parent) : m_parent(parent) {}
    void ShowMessage(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseFolder(const std::string& title) override;
    std::optional<std::string> ChooseFolderAt(const std::string& title,
                                              const std::string& start) override;

private:
    QWidget* Owner() const;

    QWidget* m_parent;
};
