// asdtool list DIR: the recordings of a folder as the recording browser lists them.
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "exit_codes.h"
#include "json_text.h"
#include "recording_list.h"

namespace {

// Uses ordered_json so that each object's keys print in the order written below; the library's
// plain json type sorts them by name.
nlohmann::ordered_json ListingJson(const RecordingList& list) {
    // An explicit array makes an empty folder print as []; a default-constructed value is null and
    // would print as null.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const RecordingEntry& entry : list) {
        rows.push_back({{"name", JsonText(entry.fileName.c_str())},
                        {"time", entry.recordTime},
                        {"source", entry.eventSource},
                        {"event", entry.eventNumber},
                        {"label", EventLabel(entry)}});
    }
    return rows;
}

} // namespace

void AddListCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "list", "List the recordings of a folder in record-time order with their event labels");
    cmd->footer("One line per recording, tab-separated: file name, record time "
                "(modification time, local time) and event label from the folder's recorder "
                "index, tab-separated");
    // The callback runs while the command line is parsed, after this function has returned. Its
    // copies of the shared pointers keep alive the variables the options write into.
    auto directory = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    cmd->add_option("DIR", *directory, "the folder, normally a card's data folder")->required();
    cmd->add_flag("--json", *json, "A JSON array of {name, time, source, event, label}");
    cmd->callback([directory, json] {
        // With an error code, is_directory returns false instead of throwing, so a missing path
        // and one that cannot be examined both end in the same message.
        std::error_code error;
        if (!std::filesystem::is_directory(*directory, error)) {
            std::cerr << "asdtool list: " << *directory << ": not a folder\n";
            g_exitStatus = kExitBadInput;
            return;
        }
        RecordingList list;
        PlaylistCursor cursor;
        ListDirectory(*directory, list, cursor);
        if (*json) {
            std::cout << ListingJson(list).dump(-1, ' ', true) << "\n";
            return;
        }
        for (const RecordingEntry& entry : list) {
            std::cout << entry.fileName << '\t' << entry.recordTime << '\t' << EventLabel(entry)
                      << '\n';
        }
    });
}
