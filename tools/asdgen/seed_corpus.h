// Small ASD files for the reader's fuzz target: every version, every chunk kind, and
// the faults a reader must survive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace asdgen {

struct SeedFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<SeedFile> SeedCorpus();

} // namespace asdgen
