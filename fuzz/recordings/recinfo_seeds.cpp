// Writes the seed corpus of the recorder index fuzz target into the folder given: both forms,
// the header limits, and sizes that have no form.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "recinfo_writer.h"

namespace {

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const asdgen::RecInfoEvent events[] = {
        {0, true, 1}, {5, true, 3}, {89, false, 12}, {700, false, 127}, {749, true, 64}};
    using asdgen::RecInfoForm;
    Write(folder / "short", asdgen::MakeRecInfo(RecInfoForm::Short, 10, 5, events));
    Write(folder / "long", asdgen::MakeRecInfo(RecInfoForm::Long, 750, 200, events));
    Write(folder / "invalid-a", asdgen::MakeRecInfo(RecInfoForm::Short, 751, 0, events));
    std::vector<std::uint8_t> cut = asdgen::MakeRecInfo(RecInfoForm::Long, 1, 1, events);
    cut.resize(720);
    Write(folder / "cut-long", cut);
    cut.resize(300);
    Write(folder / "no-form", cut);
    return 0;
}
