// asdtool settings PATH [--set KEY=VALUE]...: reads, and changes, the recorder's settings file.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "console_prompts.h"
#include "exit_codes.h"
#include "json_text.h"
#include "settings_file.h"
#include "settings_limits.h"
#include "settings_text.h"

namespace {

// Finds a field by exact, case-sensitive key, so "tz" does not match TZ. The result points into
// kSettingsFields and is null for an unknown key; callers do not own it.
const SettingsField* FieldNamed(std::string_view key) {
    const auto found = std::find_if(kSettingsFields.begin(), kSettingsFields.end(),
                                    [&](const SettingsField& field) { return field.key == key; });
    return found == kSettingsFields.end() ? nullptr : &*found;
}

// Applies every KEY=VALUE to `settings` and adds the fields set to `changed`; false, with the
// reason on standard error, at the first one that names no key or whose value does not parse.
bool ApplyChanges(const std::vector<std::string>& changes, DeviceSettings& settings,
                  std::vector<const SettingsField*>& changed) {
    for (const std::string& change : changes) {
        // The first equals sign splits the text, so PW=a=b sets PW to "a=b". Text without any
        // equals sign takes the same error path as an unknown key.
        const std::size_t equals = change.find('=');
        const SettingsField* field =
            equals == std::string::npos ? nullptr : FieldNamed(change.substr(0, equals));
        if (!field) {
            std::cerr << "asdtool settings: " << change << ": no such key (KEY=VALUE)\n";
            return false;
        }
        // On failure the changes applied before this one stay in settings, so a caller that gets
        // false must not go on to use the object.
        if (!SetFileValue(settings, *field, std::string_view(change).substr(equals + 1))) {
            std::cerr << "asdtool settings: " << change << ": "
                      << (field->text ? "a text on one line" : "a whole decimal number")
                      << " expected\n";
            return false;
        }
        // Added only once the value is set. A key given twice is listed twice, and the later value
        // overwrites the earlier one.
        changed.push_back(field);
    }
    return true;
}

// Builds one object in the order of kSettingsFields. Each field names its place in DeviceSettings
// by a member pointer: text when that one is set, number otherwise.
nlohmann::ordered_json SettingsJson(const DeviceSettings& settings) {
    nlohmann::ordered_json object;
    for (const SettingsField& field : kSettingsFields) {
        if (field.text) {
            object[field.key] = JsonText((settings.*field.text).c_str());
        } else {
            // Numbers are held without the file's offset, which is added back here: with an offset
            // of 3, a held 0 prints as 3.
            object[field.key] = static_cast<long long>(settings.*field.number) + field.fileOffset;
        }
    }
    return object;
}

} // namespace

void AddSettingsCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "settings", "Print the recorder's settings file, or change values and write it back");
    cmd->footer("Prints configs/basic_conf as the file writes it; with --set, change values "
                "and write the file back. Values are held to the limits of the player's "
                "settings dialog: lists to their items (QPVAL 3 to 5, GSENSOR 0 to 3, "
                "PRERECTIME 1 to 3, TZ 0 to 33, SPUNIT 0 to 2), switches to 0 or 1, DST to 0 in "
                "the zones without daylight saving, PW to 1 to 10 characters while USEPW is 1, "
                "NUMOFVEHICLE to at most 30 characters. The file must exist.");
    auto path = std::make_shared<std::string>();
    auto changes = std::make_shared<std::vector<std::string>>();
    auto json = std::make_shared<bool>(false);
    cmd->add_option("PATH", *path, "the settings file")->required();
    // A vector option would otherwise take the arguments that follow it too. One value per --set
    // keeps PATH from being swallowed in "--set TZ=3 PATH".
    cmd->add_option("--set", *changes,
                    "KEY=VALUE with KEY as in the file (QPVAL as written, 3 to 5); repeatable")
        ->allow_extra_args(false);
    cmd->add_flag("--json", *json, "A JSON object with the thirteen keys in file order");
    cmd->callback([path, changes, json] {
        // Refuse a change that does not parse before the file is touched.
        DeviceSettings trial;
        std::vector<const SettingsField*> changed;
        // This first pass only tests the texts; the trial object is dropped and the real settings
        // are read further down.
        if (!ApplyChanges(*changes, trial, changed)) {
            g_exitStatus = kExitUsage;
            return;
        }
        // The player makes a missing card's configs folder; a command line names an existing
        // file, and a mistyped path must not leave folders behind.
        std::error_code error;
        if (!std::filesystem::exists(*path, error)) {
            std::cerr << "asdtool settings: " << *path << ": no such file\n";
            g_exitStatus = kExitBadInput;
            return;
        }
        ConsolePrompts prompts("settings");
        DeviceSettings settings;
        if (ReadSettings(*path, settings, prompts) != 0) {
            g_exitStatus = kExitBadInput;
            return;
        }
        // The trial pass filled this list already; without clearing it, each changed field would
        // stand in it twice.
        changed.clear();
        // The result is not tested because the same texts were already accepted on the trial
        // object.
        ApplyChanges(*changes, settings, changed);
        // Limits are checked on the file's values with the changes applied, since some depend on a
        // second setting: DST on the zone, PW on USEPW. The trial object lacks the file's values
        // and could not serve for this.
        if (const auto broken = BrokenLimit(settings, changed)) {
            std::cerr << "asdtool settings: " << *broken << "; nothing written\n";
            g_exitStatus = kExitUsage;
            return;
        }
        // Without --set the condition stops at its first half, so a plain read does not write the
        // file back.
        if (!changes->empty() && WriteSettings(*path, settings, prompts) != 0) {
            g_exitStatus = kExitBadInput;
            return;
        }
        // Printing comes after the write, so a failed write leaves standard output empty, and a
        // successful run shows the changed values.
        if (*json) {
            std::cout << SettingsJson(settings).dump(-1, ' ', true) << "\n";
        } else {
            std::cout << FormatSettings(settings);
        }
    });
}
