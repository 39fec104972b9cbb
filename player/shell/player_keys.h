// The main window's keys: the one list of which key runs which command, and the texts
// made from it (the about box's list, the menu's and the tooltips' key names). What each
// command does is CPlayerDlg::RunCommand (player_keyboard.cpp).
#pragma once

#include <QKeyCombination>
#include <QString>
#include <optional>

enum class KeyCommand {
    Open,
    PlayPause,
    Stop,
    StepBackward,
    StepForward,
    PlayBackward,
    PlayForward,
    Faster,
    Slower,
    FirstRecording,
    LastRecording,
    FullScreen,
    Escape,
    Quit,
    About,
    Mute,
    Snapshot,
    NextEvent,
    PreviousEvent,
    IncidentReport,
    ShareClip,
};

// The command of a key press; keypad keys count as their main-keyboard twins.
std::optional<KeyCommand> CommandForKey(int key, Qt::KeyboardModifiers modifiers);

// The key of a command as the about box lists it ("Ctrl+S"); empty when no key runs it.
QString KeyText(KeyCommand command);

// One line per key, for the about box.
QString KeyListText();

// The keys that do what a face element does ("Space", "+ or -"), for its tooltip and
// its accessible shortcut; empty when no key does. Element names match in any case.
QString FaceElementKeys(const QString& element);
