// asdtool evidence FILE... --out DIR [--at T]... [--sign KEYFILE]: an evidence bundle.
#include "bundle.h"
#include "commands.h"
#include "exit_codes.h"
#include "gui_application.h"
#include "incident_report.h"
#include "moment.h"

#include <iostream>

namespace {

// Makes an evidence bundle of recordings, with an incident report for each moment asked for.
// AddEvidenceCommand's callback fills a BundleRequest and gives it the function built by Reports,
// so MakeBundle decides when the reports are written and into which folder. On success the
// bundle's files are listed on standard output; on failure only the error is shown and the exit
// status set.
struct EvidenceArgs {
    std::vector<std::string> files;
    std::string out, sign;
    std::vector<std::string> ats;
};

// A report for each moment, of the first recording whose frames hold it.
evidence::ReportWriter Reports(const EvidenceArgs& args) {
    // Without --at the request gets an empty writer, and no offscreen application is started for
    // reports.
    if (args.ats.empty()) {
        return {};
    }
    // Captures a copy of args, so the writer doesn't depend on how long the caller's object lives.
    // An empty result means that every report was written.
    return [args](const std::filesystem::path& folder) -> std::string {
        const auto gui = OffscreenApplication();
        for (const std::string& text : args.ats) {
            std::string error;
            // Read against the first recording whichever one holds the moment, so a T in seconds
            // always counts from that recording's first frame.
            const auto at = ParseMoment(text, args.files.front(), error);
            if (!at) {
                return error;
            }
            std::string failures;
            bool written = false;
            // Tries the recordings in the order given and stops at the first that yields a report.
            // Failures along the way are kept but shown only if none does.
            for (const std::string& file : args.files) {
                evidence::ReportRequest request{
                    file, *at, 10, 5, {}, folder / evidence::ReportFileName(file, *at)};
                error = evidence::WriteIncidentReport(request);
                if (error.empty()) {
                    written = true;
                    break;
                }
                failures += (failures.empty() ? "" : "; ") + error;
            }
            // If two recordings fail with A and B, the text ends in "A; B". Returning here leaves
            // the remaining moments untried.
            if (!written) {
                return "no report for --at " + text + ": " + failures;
            }
        }
        return {};
    };
}

} // namespace

void AddEvidenceCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("evidence", "Make an evidence bundle folder of recordings");
    cmd->footer("The folder gets bit-exact copies of the recordings and the card's recinfo, "
                "recinfo.bak and configs/basic_conf, lossless Matroska copies of the frames, "
                "a report per --at, manifest.json, and with --sign manifest.json.sig and "
                "public_key.pem; custody.log records its creation. T is seconds from the "
                "first recording's first frame, or a capture time \"YYYY-MM-DD HH:MM:SS\".");
    auto args = std::make_shared<EvidenceArgs>();
    cmd->add_option("FILE", args->files, "ASD recordings")->required();
    cmd->add_option("--out", args->out, "the bundle folder (new or empty)")->required();
    cmd->add_option("--at", args->ats, "a moment to write an incident report of (repeatable)")
        ->check(MomentText());
    cmd->add_option("--sign", args->sign, "an Ed25519 private key file (asdtool keygen)");
    cmd->callback([args] {
        evidence::BundleRequest request;
        request.recordings.assign(args->files.begin(), args->files.end());
        request.folder = args->out;
        // Set only when a key file was named; otherwise the request keeps its own default.
        if (!args->sign.empty()) {
            request.signingKey = args->sign;
        }
        request.writeReports = Reports(*args);
        std::string error;
        const auto bundle = evidence::MakeBundle(request, error);
        if (!bundle) {
            std::cerr << "asdtool evidence: " << error << "\n";
            g_exitStatus = kExitBadInput;
            return;
        }
        for (const std::string& file : bundle->files) {
            std::cout << file << "\n";
        }
        // The fingerprint is empty for a bundle that carries no signature, and the line is then
        // left out.
        if (!bundle->keyFingerprint.empty()) {
            std::cout << "signed with key " << bundle->keyFingerprint << "\n";
        }
    });
}
