// asdtool info FILE...: a summary of each recording, as text or JSON.
#include "capture_time.h"
#include "commands.h"
#include "exit_codes.h"
#include "json_text.h"
#include "recording_summary.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

namespace {

// Only version 8 names a unit.
const char* UnitText(const RecordingSummary& s) {
    // Other versions give an empty string and not null, so PrintText can test its first character
    // and SummaryJson can store it as it is.
    return s.header.version == 8 ? asd::SpeedUnitText(s.info.speedUnit) : "";
}

// Builds the object that --json prints. This JSON type sorts its keys, so the output doesn't
// follow the order written here; ordering the lines differently changes nothing for a reader.
nlohmann::json SummaryJson(const std::string& path, const RecordingSummary& s) {
    nlohmann::json cameras = nlohmann::json::array();
    // The array index is the channel number: 0 is the rear camera and 1 the front, as PrintText
    // labels them.
    for (int ch = 0; ch < 2; ++ch) {
        const CameraSummary& c = s.cameras[ch];
        nlohmann::json camera = {{"channel", ch}, {"frames", c.frames}};
        // A camera without frames has no first or last time. Both keys are still present, as empty
        // strings, so a reader needn't test for them.
        camera["first"] = c.frames ? FormatCaptureTime(c.firstSeconds, c.firstMicros) : "";
        camera["last"] = c.frames ? FormatCaptureTime(c.lastSeconds, c.lastMicros) : "";
        cameras.push_back(camera);
    }
    // The duration is rounded to the millisecond: 12.34567 becomes 12.346. "cut" is always present
    // too, as null when the recording wasn't cut and otherwise as an object with the byte and
    // frame.
    return {
        {"path", JsonText(path.c_str())},
        {"version", s.header.version},
        {"frames", s.header.frameCount},
        {"unit", UnitText(s)},
        {"protected", s.info.passwordFlag != 0},
        {"vehicle", JsonText(s.info.vehicleNumber)},
        {"chunks",
         {{"video", s.chunks.video},
          {"sound", s.chunks.sound},
          {"gps", s.chunks.gps},
          {"gsensor", s.chunks.gsensor}}},
        {"rejected",
         {{"bad_video", s.rejected.badVideo},
          {"oversized_video", s.rejected.oversizedVideo},
          {"dropped_gsensor", s.rejected.droppedGSensor},
          {"unknown_tags", s.rejected.unknownTags}}},
        {"cameras", cameras},
        {"duration", std::round(s.DurationSeconds() * 1000) / 1000},
        {"gps_ended", s.gpsEnded},
        {"cut",
         s.cut ? nlohmann::json{{"byte", s.cut->byte}, {"frame", s.cut->frame}} : nlohmann::json()},
    };
}

// The text counterpart of SummaryJson, taken from the same summary. A value added to one usually
// belongs in the other.
void PrintText(const std::string& path, const RecordingSummary& s) {
    const char* unit = UnitText(s);
    // int() makes the version print as a number even if its type is a character-sized one, which a
    // stream would print as a character. A unit whose first character is the closing zero shows as
    // "(none)".
    std::cout << path << "\n"
              << "  version          " << int(s.header.version) << "\n"
              << "  header frames    " << s.header.frameCount << "\n"
              << "  speed unit       " << (*unit ? unit : "(none)") << "\n"
              << "  password         " << (s.info.passwordFlag ? "protected" : "none") << "\n"
              << "  vehicle number   " << s.info.vehicleNumber << "\n"
              << "  chunks           video " << s.chunks.video << ", sound " << s.chunks.sound
              << ", gps " << s.chunks.gps << ", g-sensor " << s.chunks.gsensor << "\n"
              << "  rejected         bad video headers " << s.rejected.badVideo
              << ", oversized video " << s.rejected.oversizedVideo << ", dropped g-sensor "
              << s.rejected.droppedGSensor << ", unknown tags " << s.rejected.unknownTags << "\n";
    // Indexed by channel, so the order must stay rear, then front. The padding keeps both names
    // equally wide.
    static const char* const kNames[2] = {"rear  (channel 0)", "front (channel 1)"};
    for (int ch = 0; ch < 2; ++ch) {
        const CameraSummary& c = s.cameras[ch];
        std::cout << "  " << kNames[ch] << " " << c.frames << " frames";
        // An unused camera shows just "0 frames", as its times would mean nothing.
        if (c.frames) {
            std::cout << ", " << FormatCaptureTime(c.firstSeconds, c.firstMicros) << " to "
                      << FormatCaptureTime(c.lastSeconds, c.lastMicros) << " UTC";
        }
        std::cout << "\n";
    }
    // Not rounded as in the JSON: the stream's default of six significant digits applies, so
    // 3600.1234 prints as 3600.12.
    std::cout << "  duration         " << s.DurationSeconds() << " s\n"
              << "  ended early      ";
    // Only one reason is printed, and the GPS one goes first when both are set. The JSON carries
    // the two separately.
    if (s.gpsEnded) {
        std::cout << "yes, by a GPS hour outside 0..23\n";
    } else if (s.cut) {
        std::cout << "cut at byte " << s.cut->byte << ", after frame " << s.cut->frame << "\n";
    } else {
        std::cout << "no\n";
    }
}

} // namespace

void AddInfoCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("info", "Summarise recordings: version, chunks, cameras, time");
    // Shared with the callback, which runs after this function has returned.
    auto files = std::make_shared<std::vector<std::string>>();
    auto json = std::make_shared<bool>(false);
    cmd->add_option("FILE", *files, "ASD recordings")->required();
    cmd->add_flag("--json", *json, "One JSON object per file");
    cmd->callback([files, json] {
        // Each recording is summarised and printed before the next is opened, so earlier results
        // are already out when a later file fails. A failure sets the exit status and the loop
        // goes on.
        for (const std::string& path : *files) {
            std::string error;
            const auto summary = SummarizeRecording(path, error);
            if (!summary) {
                std::cerr << "asdtool info: " << path << ": " << error << "\n";
                g_exitStatus = kExitBadInput;
                continue;
            }
            if (*json) {
                std::cout << SummaryJson(path, *summary).dump(-1, ' ', true) << "\n";
            } else {
                PrintText(path, *summary);
            }
        }
    });
}
