// The thresholds: presets, the [events] lines of player.conf, the command line's overrides.
#include "event_thresholds.h"

#include <gtest/gtest.h>

namespace {

using events::EventSettings;
using events::EventThresholds;
using events::VehiclePreset;

// Lines are applied in the order given. In the van case only braking is replaced, and the other
// three values stay the preset's. In the damaged case the unknown preset and the bad numbers
// change nothing, and the later impact line still takes effect.
TEST(EventThresholds, SettingsLinesChooseAPresetAndSetThresholdsOverIt) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> lines;
        EventThresholds want;
        const char* formatted;
    } cases[] = {
        {{}, {}, ""},
        {{{"preset", "truck"}},
         events::PresetThresholds(VehiclePreset::Truck),
         "[events]\npreset=truck\n"},
        {{{"preset", "van"}, {"braking", "0.5"}},
         {.impact = 1.3, .braking = 0.5, .acceleration = 0.27, .cornering = 0.33},
         "[events]\npreset=van\nbraking=0.5\n"},
        // Damaged lines cost only themselves.
        {{{"preset", "bus"},
          {"impact", "-1"},
          {"cornering", "0.4x"},
          {"acceleration", "17"},
          {"speed", "3"},
          {"impact", "2.25"}},
         {.impact = 2.25},
         "[events]\npreset=car\nimpact=2.25\n"},
    };
    for (const Case& c : cases) {
        EventSettings settings;
        for (const auto& [key, value] : c.lines) {
            events::ApplyEventSetting(settings, key, value);
        }
        EXPECT_EQ(settings.Thresholds(), c.want) << c.formatted;
        // Only thresholds that were set explicitly are written after the preset, and untouched
        // settings give an empty text.
        EXPECT_EQ(events::FormatEventSettings(settings), c.formatted);
    }
}

TEST(EventThresholds, CommandLineOverridesNameAKindMeasuredInG) {
    EventThresholds thresholds;
    std::string error;
    EXPECT_TRUE(events::ApplyThresholdOverride("cornering=0.25", thresholds, error));
    EXPECT_EQ(thresholds.cornering, 0.25);
    // Index events carry a number and not a strength in g, "turn" is not the name of a kind, and 0
    // and 20 are well-formed numbers that are refused all the same.
    for (const char* bad : {"index=2", "cornering", "turn=0.3", "braking=", "braking=0",
                            "braking=abc", "braking=1e3", "braking=20"}) {
        // Cleared so that each refusal has to supply its own message.
        error.clear();
        EXPECT_FALSE(events::ApplyThresholdOverride(bad, thresholds, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // Refused overrides leave the thresholds as they were, with only the first, accepted one in
    // place.
    EXPECT_EQ(thresholds, (EventThresholds{.cornering = 0.25}));
}

} // namespace
