// Feeds arbitrary text to the settings reader, checks every value read against the limits (any
// value, however far out, gets an answer), and checks that what it read is written and read
// back unchanged whenever the texts fit on one line.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "settings_limits.h"
#include "settings_text.h"

namespace {

// A text the writer puts on one line that the reader takes back whole.
bool RoundTrips(const std::string& text) {
    return text.size() < 200 && (text.empty() || text.back() != '\r');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DeviceSettings settings;
    ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size), settings);
    std::vector<const SettingsField*> every;
    for (const SettingsField& field : kSettingsFields) {
        every.push_back(&field);
    }
    (void)BrokenLimit(settings, every);
    if (RoundTrips(settings.password) && RoundTrips(settings.vehicleNumber)) {
        DeviceSettings reread;
        ParseSettings(FormatSettings(settings), reread);
        if (!(reread == settings)) {
            std::abort();
        }
    }
    return 0;
}
