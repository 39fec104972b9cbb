/*
 * Two constant tables drive this code: one ties a key with its modifiers to a command and a help
 * text, the other ties elements of the face to the commands they share with keys. A key press
 * searches the first table from key to command, while menu and tooltip texts search it the other
 * way, from command to help text. Tooltips chain both tables: element name to command, then
 * command to key name. Since the texts come from the same rows that key presses match, a changed
 * row must have its key and its help text edited together.
 */
#include "player_keys.h"

#include <QStringList>
#include <array>

namespace {

struct KeyBinding {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyCommand command;
    // The part before the tab is the key's name, which KeyText cuts out; the part after it is the
    // description. A row without the tab would give its whole text as the key's name.
    const char* help; // null: not listed (a second key of a listed command)
};

// The size is written out, so a new row needs a higher number: too many rows do not compile, but
// too few leave zeroed rows at the end. Row order is the order of the about box's list.
const std::array<KeyBinding, 23> kBindings = {{
    {Qt::Key_O, Qt::ControlModifier, KeyCommand::Open, "Ctrl+O\tOpen recordings"},
    {Qt::Key_Space, Qt::NoModifier, KeyCommand::PlayPause, "Space\tPause or play"},
    {Qt::Key_S, Qt::NoModifier, KeyCommand::Stop, "S\tStop"},
    {Qt::Key_Left, Qt::NoModifier, KeyCommand::StepBackward, "Left\tPrevious frame"},
    {Qt::Key_Right, Qt::NoModifier, KeyCommand::StepForward, "Right\tNext frame"},
    {Qt::Key_Left, Qt::ShiftModifier, KeyCommand::PlayBackward, "Shift+Left\tPlay backward"},
    {Qt::Key_Right, Qt::ShiftModifier, KeyCommand::PlayForward, "Shift+Right\tPlay forward"},
    {Qt::Key_Plus, Qt::NoModifier, KeyCommand::Faster, "+\tFaster"},
    {Qt::Key_Plus, Qt::ShiftModifier, KeyCommand::Faster, nullptr},
    {Qt::Key_Equal, Qt::NoModifier, KeyCommand::Faster, nullptr},
    {Qt::Key_Minus, Qt::NoModifier, KeyCommand::Slower, "-\tSlower"},
    {Qt::Key_Home, Qt::NoModifier, KeyCommand::FirstRecording, "Home\tFirst recording"},
    {Qt::Key_End, Qt::NoModifier, KeyCommand::LastRecording, "End\tLast recording"},
    {Qt::Key_BracketRight, Qt::NoModifier, KeyCommand::NextEvent,
     "]\tNext event (braking, impact, ...), also in the recordings after"},
    {Qt::Key_BracketLeft, Qt::NoModifier, KeyCommand::PreviousEvent,
     "[\tPrevious event, also in the recordings before"},
    {Qt::Key_F11, Qt::NoModifier, KeyCommand::FullScreen,
     "F11\tFull screen (or double-click the face)"},
    {Qt::Key_Escape, Qt::NoModifier, KeyCommand::Escape,
     "Esc\tDrop the focus, else leave full screen, else close the player"},
    {Qt::Key_Q, Qt::ControlModifier, KeyCommand::Quit, "Ctrl+Q\tQuit"},
    {Qt::Key_F1, Qt::NoModifier, KeyCommand::About, "F1\tAbout and keys"},
    {Qt::Key_M, Qt::NoModifier, KeyCommand::Mute, "M\tSound off or on (or click the speaker)"},
    {Qt::Key_S, Qt::ControlModifier, KeyCommand::Snapshot, "Ctrl+S\tSave both pictures"},
    {Qt::Key_R, Qt::ControlModifier, KeyCommand::IncidentReport,
     "Ctrl+R\tIncident report at the frame shown"},
    {Qt::Key_E, Qt::ControlModifier, KeyCommand::ShareClip, "Ctrl+E\tShare a clip as MP4"},
}};

// The face elements that a key also works, by the skin's element names.
struct FaceKeys {
    const char* element;
    KeyCommand command;
    // Set for an element that works in two directions, so that its tooltip names both keys.
    std::optional<KeyCommand> other;
};

// Each command here needs a row with help text in kBindings, or its tooltip would come out empty.
// Two elements may share a command.
const std::array<FaceKeys, 10> kFaceKeys = {{
    {"BtnOpen", KeyCommand::Open, std::nullopt},
    {"BtnBackFrame", KeyCommand::StepBackward, std::nullopt},
    {"BtnBackPlay", KeyCommand::PlayBackward, std::nullopt},
    {"BtnStop", KeyCommand::Stop, std::nullopt},
    {"BtnPause", KeyCommand::PlayPause, std::nullopt},
    {"BtnPlay", KeyCommand::PlayForward, std::nullopt},
    {"BtnNextFrame", KeyCommand::StepForward, std::nullopt},
    {"PlaySpeedControl", KeyCommand::Faster, KeyCommand::Slower},
    {"BtnClose", KeyCommand::Quit, std::nullopt},
    {"BtnMiniClose", KeyCommand::Quit, std::nullopt},
}};

} // namespace

QString KeyText(KeyCommand command) {
    for (const KeyBinding& binding : kBindings) {
        // Skipping rows without help text gives a command with several keys one name: Faster has
        // three rows and yields "+".
        if (binding.command == command && binding.help != nullptr) {
            return QString::fromLatin1(binding.help).section(QLatin1Char('\t'), 0, 0);
        }
    }
    return {};
}

std::optional<KeyCommand> CommandForKey(int key, Qt::KeyboardModifiers modifiers) {
    // Shift is part of "+" on many layouts; the keypad only says where the key is.
    const Qt::KeyboardModifiers relevant =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    for (const KeyBinding& binding : kBindings) {
        // The modifiers must match exactly, not just be included: S stops, Ctrl+S saves a
        // snapshot, and Ctrl+Shift+S finds nothing. No pair of key and modifiers occurs twice in
        // the table, so the order of the rows does not affect the result.
        if (binding.key == key && binding.modifiers == relevant) {
            return binding.command;
        }
    }
    return std::nullopt;
}

QString KeyListText() {
    QStringList lines;
    for (const KeyBinding& binding : kBindings) {
        if (binding.help != nullptr) {
            lines << QString::fromLatin1(binding.help);
        }
    }
    // The face's own keys, taken before the table's while a face element has the focus.
    lines << QStringLiteral("Tab\tFocus the next control (Shift+Tab: the previous)")
          << QStringLiteral("Space, Enter\tPress the focused button")
          << QStringLiteral("Arrows\tMove the focused slider or control")
          << QStringLiteral("Page Up, Page Down\tMove the focused position slider by a tenth");
    return lines.join(QLatin1Char('\n'));
}

QString FaceElementKeys(const QString& element) {
    for (const FaceKeys& keys : kFaceKeys) {
        if (element.compare(QLatin1String(keys.element), Qt::CaseInsensitive) == 0) {
            // "PlaySpeedControl" has Faster and Slower and gives "+ or -"; "BtnStop" has one
            // command and gives "S".
            return keys.other ? KeyText(keys.command) + QStringLiteral(" or ") + KeyText(*keys.other)
                              : KeyText(keys.command);
        }
    }
    return {};
}
