// The command script of `asdtool trace`: TRIGGER:COMMAND pairs, each firing once.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Trigger { Start, Video, Idle } trigger = Trigger::Start;
    int videoNumber = 0; // for Trigger::Video: the N-th handled video chunk
    enum class Kind { Click, Speed, Seek } kind = Kind::Click;
    std::string element; // for Kind::Click
    int value = 0;       // for Kind::Speed and Kind::Seek
    bool fired = false;
};

// Parses "start:BtnPause", "v12:seek=40", "idle:speed=-2"; nothing and an error text on failure.
std::optional<ScriptCommand> ParseScriptCommand(const std::string& text, std::string& error);
