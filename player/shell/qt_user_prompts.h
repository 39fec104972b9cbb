// Message boxes and the folder browser as real dialogs. UI thread only.
#pragma once

#include "user_prompts.h"

class QWidget;

class QtUserPrompts : public UserPrompts {
public:
    explicit QtUserPrompts(QWidget* parent) : m_parent(parent) {}
    void ShowMessage(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseFolder(const std::string& title) override;

private:
    QWidget* m_parent;
};
