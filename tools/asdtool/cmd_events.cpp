// asdtool events [--json|--csv] [--threshold KIND=VALUE]... FILE|DIR...: the events
// detected in recordings, with the thresholds of the user's player.conf.
#include "capture_stamp.h"
#include "commands.h"
#include "event_detection.h"
#include "exit_codes.h"
#include "json_text.h"
#include "recording_list.h"
#include "remembered_state.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

namespace {

// Lists the events found in recordings as text, CSV or JSON. AddEventsCommand's callback loads the
// remembered thresholds, lays the overrides over them, expands each argument with RecordingsOf and
// gathers the events of every readable recording as EventRow values. Only then does it print,
// through one of three writers that share TimeText and ValueJson, so times and values read the
// same in each format. A recording that can't be read sets the exit status but doesn't stop the
// others.
struct EventRow {
    std::string file; // the path as given, or the folder as given and the name
    events::DetectedEvent event;
};

// Microseconds as "YYYY-MM-DD HH:MM:SS.mmm" UTC.
std::string TimeText(std::int64_t micros) {
    // Rounds down for times before 1970 too, where plain division would round towards zero, so the
    // microseconds left over stay within 0 to 999999. For -1 this gives (999999 + 1) / 1000000 =
    // 1, hence second -1 and 999999 microseconds; for -1000000 it gives second -1 and 0.
    const std::int64_t seconds = micros >= 0 ? micros / 1000000 : -((999999 - micros) / 1000000);
    return CaptureTimeText(static_cast<std::int32_t>(seconds),
                             static_cast<std::int32_t>(micros - seconds * 1000000));
}

// g to the milligram; the event number of an index event as it is.
nlohmann::ordered_json ValueJson(const events::DetectedEvent& event) {
    // Returned as an integer so that it prints as 7 and not 7.0.
    if (event.kind == events::EventKind::Index) {
        return static_cast<int>(event.value);
    }
    // For example 0.41267 becomes 412.67, then 413, then 0.413.
    return std::round(event.value * 1000) / 1000;
}

// The ordered JSON type keeps the keys in the order written here, which is also the column order
// of PrintCsv's header. Change the two together.
nlohmann::ordered_json RowJson(const EventRow& row) {
    return {{"file", JsonText(row.file.c_str())},
            {"offset_ms", row.event.offsetMs},
            {"time", TimeText(row.event.captureMicros)},
            {"kind", events::EventKindName(row.event.kind)},
            {"value", ValueJson(row.event)},
            {"text", row.event.text},
            {"position", row.event.position}};
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    // A field without these characters is written bare.
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    // Quotes inside the field are doubled: a"b,c becomes "a""b,c".
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

// The file and the text go through CsvField because they can hold commas or quotes. The header is
// printed even when there are no rows.
void PrintCsv(const std::vector<EventRow>& rows) {
    std::cout << "file,offset_ms,time,kind,value,text,position\n";
    for (const EventRow& row : rows) {
        std::cout << CsvField(row.file) << ',' << row.event.offsetMs << ','
                  << TimeText(row.event.captureMicros) << ','
                  << events::EventKindName(row.event.kind) << ',' << ValueJson(row.event).dump()
                  << ',' << CsvField(row.event.text) << ',' << row.event.position << "\n";
    }
}

// Separated by tabs with nothing quoted. Offset and position are left out here; the other two
// formats carry them.
void PrintText(const std::vector<EventRow>& rows) {
    for (const EventRow& row : rows) {
        std::cout << row.file << '\t' << TimeText(row.event.captureMicros) << '\t'
                  << events::EventKindName(row.event.kind) << '\t' << ValueJson(row.event).dump()
                  << '\t' << row.event.text << '\n';
    }
}

// The recordings a FILE or DIR argument names: a folder's in the browser's order.
std::vector<std::string> RecordingsOf(const std::string& argument) {
    std::error_code error;
    // The overload with an error code doesn't throw. A path that is missing or can't be examined
    // counts as not a folder, so it is passed on as a file and DetectEvents is left to deal with
    // it.
    if (!std::filesystem::is_directory(argument, error)) {
        return {argument};
    }
    RecordingList list;
    PlaylistCursor cursor;
    ListDirectory(argument, list, cursor);
    std::vector<std::string> paths;
    for (const RecordingEntry& entry : list) {
        // Joined to the argument as typed, so a relative folder gives relative paths, and these
        // are what the rows and the error messages show.
        paths.push_back((std::filesystem::path(argument) / entry.fileName).string());
    }
    return paths;
}

} // namespace

void AddEventsCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "events", "List the events detected in recordings: impacts, braking, acceleration, "
                  "cornering and the recorder's index locks");
    cmd->footer("One line per event: file, time (UTC), kind, value (g; the event number for "
                "index) and what was measured. Thresholds come from the [events] section of "
                "player.conf (preset car, van or truck); --threshold overrides one. The G "
                "sensor is sampled about every 330 ms, so an impact's value is the peak "
                "sampled G; GPS speed and heading are indicative.");
    auto arguments = std::make_shared<std::vector<std::string>>();
    auto overrides = std::make_shared<std::vector<std::string>>();
    auto json = std::make_shared<bool>(false);
    auto csv = std::make_shared<bool>(false);
    cmd->add_option("FILE", *arguments, "ASD recordings, or folders of them")->required();
    auto* jsonFlag = cmd->add_flag(
        "--json", *json, "A JSON array of {file, offset_ms, time, kind, value, text, position}");
    // Giving both flags is a parse error, so the callback never has to choose between two formats.
    cmd->add_flag("--csv", *csv, "CSV with a header row: the same columns as --json")
        ->excludes(jsonFlag);
    cmd->add_option("--threshold", *overrides,
                    "KIND=G: the threshold of impact, braking, acceleration or cornering")
        ->check(CLI::Validator(
            [](std::string& text) {
                // A scratch set: the validator applies the override only to learn whether it is
                // accepted. An empty string tells CLI11 that the value is fine; other text becomes
                // the error shown.
                events::EventThresholds thresholds;
                std::string error;
                return events::ApplyThresholdOverride(text, thresholds, error) ? std::string()
                                                                               : error;
            },
            "KIND=G"));
    cmd->callback([arguments, overrides, json, csv] {
        // Loaded first, so that the overrides applied next win over player.conf.
        events::EventThresholds thresholds =
            LoadRememberedState(UserRememberedStatePath()).events.Thresholds();
        for (const std::string& text : *overrides) {
            // Needed only to make the call. A text that reaches this point has already passed the
            // same function in the validator.
            std::string checked; // by the option's validator
            events::ApplyThresholdOverride(text, thresholds, checked);
        }
        std::vector<EventRow> rows;
        for (const std::string& argument : *arguments) {
            for (const std::string& path : RecordingsOf(argument)) {
                std::string error;
                const auto found = events::DetectEvents(path, thresholds, error);
                if (!found) {
                    std::cerr << "asdtool events: " << path << ": " << error << "\n";
                    // The status stays set while the loop goes on, so a run can print events and
                    // still end with kExitBadInput.
                    g_exitStatus = kExitBadInput;
                    continue;
                }
                for (const events::DetectedEvent& event : *found) {
                    rows.push_back({path, event});
                }
            }
        }
        // An array needs all its rows, which is one reason they are gathered first. With no events
        // this prints [].
        if (*json) {
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (const EventRow& row : rows) {
                array.push_back(RowJson(row));
            }
            std::cout << array.dump(-1, ' ', true) << "\n";
        } else if (*csv) {
            PrintCsv(rows);
        } else {
            PrintText(rows);
        }
    });
}
