// asdgen: writes the sample SD card and the reader's fuzz seeds.
#include "event_drive.h"
#include "file_output.h"
#include "jpeg_frames.h"
#include "sample_card.h"
#include "seed_corpus.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

// WriteSampleCard reports through its text: an empty string is success, anything else is the
// message to print. Here and in the other commands, 1 means the work failed and 2 is kept for
// wrong arguments.
int Card(const std::string& dir) {
    if (std::string failure = asdgen::WriteSampleCard(dir); !failure.empty()) {
        std::cerr << "asdgen: " << failure << "\n";
        return 1;
    }
    return 0;
}

int Seeds(const std::string& dir) {
    std::error_code error;
    // A folder that already exists is no error here. The loop below stops at the first seed it
    // cannot write and leaves the earlier ones in place.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "asdgen: could not create " << dir << ": " << error.message() << "\n";
        return 1;
    }
    for (const asdgen::SeedFile& seed : asdgen::SeedCorpus()) {
        const std::string path = (std::filesystem::path(dir) / seed.name).string();
        if (!asdgen::WriteFileWhole(path, seed.bytes)) {
            std::cerr << "asdgen: could not write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

// "T" or "T:G" of an injected event; G defaults to `g`.
std::optional<asdgen::InjectedEvent> ParseInjected(asdgen::InjectedKind kind,
                                                   const std::string& text, double g) {
    asdgen::InjectedEvent event{kind, 0, g};
    // Without a colon this is npos, and substr(0, npos) below takes the whole text.
    const std::size_t colon = text.find(':');
    try {
        std::size_t used = 0;
        // stod stops quietly at the first character it cannot use, so the count is compared with
        // the length: "12x" uses 2 of 3 and is refused. For "12.5:0.8" the colon is at 4, and the
        // strength must use 8 - 4 - 1 = 3 characters.
        event.atSeconds = std::stod(text.substr(0, colon), &used);
        if (used != text.substr(0, colon).size()) {
            return std::nullopt;
        }
        if (colon != std::string::npos) {
            event.g = std::stod(text.substr(colon + 1), &used);
            if (used != text.size() - colon - 1) {
                return std::nullopt;
            }
        }
    } catch (const std::exception&) {
        // stod throws on text without a number and on values out of range, so "12:" with nothing
        // after the colon ends here.
        return std::nullopt;
    }
    // Written as negated comparisons so that NaN, which stod accepts, is refused too: every
    // comparison with it is false.
    if (!(event.atSeconds >= 0) || !(event.g > 0 && event.g <= 3)) {
        return std::nullopt;
    }
    return event;
}

// The option parser writes straight into these fields, so the initial values are the defaults for
// options that are not given.
struct DriveOptions {
    std::string path;
    double seconds = 180;
    double cruiseKmh = 60;
    std::vector<std::string> impacts, brakings, turns;
};

int Drive(const DriveOptions& options) {
    asdgen::EventDrivePlan plan;
    plan.seconds = options.seconds;
    plan.cruiseKmh = options.cruiseKmh;
    plan.sound = true;
    // Pairs each option's texts with the event kind and the strength used when a text names none.
    // The first text that fails to parse ends the command before a frame is encoded or the file is
    // touched.
    const struct {
        const std::vector<std::string>& texts;
        asdgen::InjectedKind kind;
        double g;
    } kinds[] = {{options.impacts, asdgen::InjectedKind::Impact, 2.0},
                 {options.brakings, asdgen::InjectedKind::Braking, 0.5},
                 {options.turns, asdgen::InjectedKind::Turn, 0.5}};
    for (const auto& k : kinds) {
        for (const std::string& text : k.texts) {
            const auto event = ParseInjected(k.kind, text, k.g);
            if (!event) {
                std::cerr << "asdgen drive: " << text
                          << ": not SECONDS or SECONDS:G (G above 0, at most 3)\n";
                return 2;
            }
            plan.events.push_back(*event);
        }
    }
    // A second of real frames per camera, cycled: a recording of the usual size.
    for (std::uint32_t i = 0; i < 15; ++i) {
        // 15 frames match the plan's default rate. Only the name and number are set, so the time
        // label stays at 1970-01-01 00:00:00.000 in each of them.
        plan.frames.push_back(asdgen::MakeJpeg({.camera = "FRONT", .frameNumber = i}));
        if (plan.frames.back().empty()) {
            std::cerr << "asdgen drive: could not encode a JPEG frame\n";
            return 1;
        }
    }
    // The recording is built completely in memory before Write puts it on disk.
    if (!asdgen::BuildEventDrive(plan).Write(options.path)) {
        std::cerr << "asdgen drive: could not write " << options.path << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes ASD recordings as the recorder does: the sample SD card, the "
                 "ASD reader's fuzz seeds and drives with events at given times."};
    // Exactly one subcommand must be given; the choice at the end of main relies on it.
    app.require_subcommand(1);

    std::string cardDir;
    CLI::App* card = app.add_subcommand(
        "card", std::string("Writes a sample SD card into DIR: data/ with three recordings of "
                            "20 s (REC00000021.asd to REC00000023.asd; the last one protected "
                            "by the password ") +
                    asdgen::kSampleCardPassword +
                    "), data/recinfo and data/recinfo.bak labelling two of them as events, and "
                    "configs/basic_conf. The same bytes every run.");
    card->add_option("DIR", cardDir, "the card's root folder (created when missing)")->required();

    std::string seedsDir;
    CLI::App* seeds = app.add_subcommand(
        "seeds", "Writes small ASD files into DIR: every version, every chunk kind and the "
                 "faults a reader must survive, as a fuzzing seed corpus.");
    seeds->add_option("DIR", seedsDir, "the corpus folder (created when missing)")->required();

    DriveOptions drive;
    CLI::App* driveCmd = app.add_subcommand(
        "drive", "Writes one recording of a steady drive with events at given times: an impact "
                 "spike on one G sample, a 3 s braking ramp, a 3 s right turn. Times are seconds "
                 "from the first frame; each may carry its strength in g (T:G).");
    driveCmd->add_option("FILE", drive.path, "the recording to write")->required();
    // The range is checked while parsing, so Drive receives a length between 1 and 3600 seconds.
    driveCmd->add_option("--seconds", drive.seconds, "its length (default 180)")
        ->check(CLI::Range(1.0, 3600.0));
    driveCmd->add_option("--speed", drive.cruiseKmh, "the cruising speed in km/h (default 60)")
        ->check(CLI::Range(0.0, 250.0));
    driveCmd->add_option("--impact", drive.impacts, "an impact at T[:G] (default 2.0 g)");
    driveCmd->add_option("--braking", drive.brakings, "braking from T[:G] (default 0.5 g)");
    driveCmd->add_option("--turn", drive.turns, "a right turn from T[:G] (default 0.5 g)");
    // An option bound to a vector would otherwise go on taking the values after it, and in
    // "--impact 10 out.asd" it would swallow the file name. Now each use takes one value, and more
    // events need the option repeated.
    for (CLI::Option* option : driveCmd->get_options()) {
        if (!option->get_positional()) {
            option->allow_extra_args(false);
        }
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError. exit prints the fitting text and
        // returns 0 for help; its various error codes are all reduced to 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (driveCmd->parsed()) {
        return Drive(drive);
    }
    // With drive ruled out and one subcommand required, not card can only mean seeds.
    return card->parsed() ? Card(cardDir) : Seeds(seedsDir);
}
