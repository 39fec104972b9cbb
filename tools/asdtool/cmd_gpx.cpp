// asdtool gpx FILE... [-o OUT]: the GPS track of recordings as GPX 1.1.
#include <iostream>

#include "atomic_file.h"
#include "commands.h"
#include "exit_codes.h"
#include "gpx_track.h"

// Gathers the GPS tracks of the given recordings into one GPX document, written to a file or to
// standard output. The callback reads one track per recording, in order, and builds the document
// only when all have been tried.
void AddGpxCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("gpx", "Write the GPS track of recordings as GPX 1.1");
    cmd->footer("The recordings in the order given: one track per "
                "file, one point per GPS record with its UTC time, speed and heading");
    auto files = std::make_shared<std::vector<std::string>>();
    auto output = std::make_shared<std::string>();
    cmd->add_option("FILE", *files, "ASD recordings")->required();
    cmd->add_option("-o,--output", *output, "write to this file instead of standard output");
    cmd->callback([files, output] {
        std::vector<GpxTrack> tracks;
        for (const std::string& path : *files) {
            std::string error;
            auto track = ReadGpxTrack(path, error);
            if (!track) {
                std::cerr << "asdtool gpx: " << path << ": " << error << "\n";
                g_exitStatus = kExitBadInput;
                // An unreadable recording is skipped and marks the exit status. The document is
                // still written from the others, even if none is left.
                continue;
            }
            // Only a notice: points left out don't change the exit status.
            if (track->leftOut > 0) {
                std::cerr << "asdtool gpx: " << path << ": " << track->leftOut
                          << " GPS records without a position in decimal degrees left out\n";
            }
            tracks.push_back(std::move(*track));
        }
        const std::string gpx = GpxDocument(tracks);
        // Messages go to standard error, so what is piped from here is the document alone.
        if (output->empty()) {
            std::cout << gpx;
            return;
        }
        // The old file stays whole until the new one is complete.
        if (const std::error_code error = ReplaceFile(*output, gpx)) {
            std::cerr << "asdtool gpx: " << *output << ": " << error.message() << "\n";
            g_exitStatus = kExitBadInput;
        }
    });
}
