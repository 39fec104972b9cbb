// asdgen: writes the sample SD card and the reader's fuzz seeds.
#include "file_output.h"
#include "sample_card.h"
#include "seed_corpus.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

namespace {

int Card(const std::string& dir) {
    if (std::string failure = asdgen::WriteSampleCard(dir); !failure.empty()) {
        std::cerr << "asdgen: " << failure << "\n";
        return 1;
    }
    return 0;
}

int Seeds(const std::string& dir) {
    std::error_code error;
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

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes ASD recordings as the recorder does: the sample SD card and the "
                 "ASD reader's fuzz seeds."};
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return card->parsed() ? Card(cardDir) : Seeds(seedsDir);
}
