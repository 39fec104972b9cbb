/*
 * Parses one TRIGGER:COMMAND text into a ScriptCommand. The trigger is settled first, then the
 * command, and the first part that does not match gives an error text and no result.
 */
#include "trace_script.h"

#include <charconv>

namespace {

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "-2" passes, while "12x" stops before the end and fails.
    // The value may have been written even when this returns false.
    return ec == std::errc() && ptr == end && !text.empty();
}

bool IsClickElement(const std::string& name) {
    for (const char* known :
         {"BtnPlay", "BtnPause", "BtnBackPlay", "BtnNextFrame", "BtnBackFrame", "BtnStop"}) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<ScriptCommand> ParseScriptCommand(const std::string& text, std::string& error) {
    // The first colon splits the text, so any later one belongs to the command.
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        error = "expected TRIGGER:COMMAND, got '" + text + "'";
        return std::nullopt;
    }
    const std::string trigger = text.substr(0, colon);
    const std::string command = text.substr(colon + 1);
    ScriptCommand result;
    if (trigger == "start") {
        result.trigger = ScriptCommand::Trigger::Start;
    } else if (trigger == "idle") {
        result.trigger = ScriptCommand::Trigger::Idle;
    } else if (trigger.size() > 1 && trigger[0] == 'v' &&
               ParseInt(trigger.substr(1), result.videoNumber) && result.videoNumber >= 1) {
        // "v12" gives 12; "v", "v0" and "v1x" fall through to the error.
        result.trigger = ScriptCommand::Trigger::Video;
    } else {
        error = "unknown trigger '" + trigger + "' (start, vN with N >= 1, idle)";
        return std::nullopt;
    }

    // rfind from position 0 is a prefix test. For "speed=-2" the text after the six prefix
    // characters is "-2"; a bare "speed=" fails in ParseInt and ends up as an unknown command.
    if (command.rfind("speed=", 0) == 0 && ParseInt(command.substr(6), result.value)) {
        result.kind = ScriptCommand::Kind::Speed;
    } else if (command.rfind("seek=", 0) == 0 && ParseInt(command.substr(5), result.value)) {
        result.kind = ScriptCommand::Kind::Seek;
    } else if (IsClickElement(command)) {
        result.kind = ScriptCommand::Kind::Click;
        result.element = command;
    } else {
        error = "unknown command '" + command +
                "' (BtnPlay, BtnPause, BtnBackPlay, BtnNextFrame, BtnBackFrame, BtnStop, "
                "speed=K, seek=P)";
        return std::nullopt;
    }
    return result;
}
