// The main window's keys: what each does, and the list the about box shows.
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

// One line per key, for the about box.
QString KeyListText();

// The keys that do what a face element does ("Space", "+ or -"), for its tooltip and
// its accessible shortcut; empty when no key does. Element names match in any case.
QString FaceElementKeys(const QString& element);
