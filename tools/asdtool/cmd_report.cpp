// asdtool report FILE --at T [--before S --after S] [--operator NAME] --out REPORT.pdf:
// the incident report of one moment.
#include "commands.h"
#include "exit_codes.h"
#include "gui_application.h"
#include "incident_report.h"
#include "moment.h"

#include <iostream>

namespace {

struct ReportArgs {
    std::string file, at, out, operatorName;
    // These defaults stand when the options are absent: for T = 60 the request then carries 10
    // seconds before and 5 after.
    double before = 10, after = 5;
};

} // namespace

void AddReportCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("report", "Write the incident report of a moment as PDF");
    cmd->footer("T is seconds from the recording's first frame, or a capture time "
                "\"YYYY-MM-DD HH:MM:SS\" as the recorder's clock wrote it.");
    auto args = std::make_shared<ReportArgs>();
    cmd->add_option("FILE", args->file, "the ASD recording")->required();
    cmd->add_option("--at", args->at, "the moment T")->required()->check(MomentText());
    // The range includes both ends, so 0 is accepted and 3601 is refused during parsing, before
    // the callback runs.
    cmd->add_option("--before", args->before, "seconds shown before T (default 10)")
        ->check(CLI::Range(0.0, 3600.0));
    cmd->add_option("--after", args->after, "seconds shown after T (default 5)")
        ->check(CLI::Range(0.0, 3600.0));
    cmd->add_option("--operator", args->operatorName, "the name of the person making the report");
    cmd->add_option("--out", args->out, "the PDF file to write")->required();
    cmd->callback([args] {
        std::string error;
        // The moment is resolved here and not in the option's check, because it needs the FILE
        // argument as well. An empty result means that error holds the reason.
        const auto at = ParseMoment(args->at, args->file, error);
        if (!at) {
            std::cerr << "asdtool report: " << error << "\n";
            g_exitStatus = kExitBadInput;
            return;
        }
        // Held in a local until the callback ends, so the application object is still there while
        // the report is written.
        const auto gui = OffscreenApplication();
        evidence::ReportRequest request{args->file,         *at,      args->before, args->after,
                                        args->operatorName, args->out};
        // The call returns its error text and an empty string means success; the assignment also
        // replaces whatever the variable held before.
        if (error = evidence::WriteIncidentReport(request); !error.empty()) {
            std::cerr << "asdtool report: " << error << "\n";
            g_exitStatus = kExitBadInput;
            return;
        }
        // The path goes to standard output only after the report was written, while errors go to
        // standard error.
        std::cout << args->out << "\n";
    });
}
