// The thresholds above which a measured value is an event, with presets by vehicle, and
// the `[events]` section of player.conf that chooses them:
//
//     [events]
//     preset=van          car (default), van or truck
//     braking=0.30        any of impact, braking, acceleration, cornering, in g
//
// No Qt.
#pragma once

#include "detected_event.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace events {

struct EventThresholds {
    double impact = 1.5;        // sampled acceleration less gravity, g
    double braking = 0.35;      // fall of GPS speed, g
    double acceleration = 0.30; // rise of GPS speed, g
    double cornering = 0.40;    // acceleration across the direction of travel, g

    // The threshold of a kind measured in g; null for Index.
    double* Of(EventKind kind);
    bool operator==(const EventThresholds&) const = default;
};

enum class VehiclePreset { Car, Van, Truck };

const char* PresetName(VehiclePreset preset);
std::optional<VehiclePreset> PresetNamed(std::string_view name);
// Heavier vehicles load their drivers and goods at lower g, so they warn earlier.
EventThresholds PresetThresholds(VehiclePreset preset);

// The kinds measured in g, by name: "impact", "braking", "acceleration", "cornering".
std::optional<EventKind> ThresholdKindNamed(std::string_view name);
// A threshold as written: a decimal number of g above 0 and at most 16.
std::optional<double> ParseThresholdValue(std::string_view text);

// "KIND=VALUE" applied to `thresholds`; false, with `error` saying why, when KIND is not
// a kind measured in g or VALUE not a threshold.
bool ApplyThresholdOverride(std::string_view text, EventThresholds& thresholds, std::string& error);

// The `[events]` section: a preset and the thresholds set one by one over it.
struct EventSettings {
    VehiclePreset preset = VehiclePreset::Car;
    std::array<std::optional<double>, 4> overrides{}; // impact, braking, acceleration, cornering

    EventThresholds Thresholds() const;
    bool operator==(const EventSettings&) const = default;
};

inline constexpr std::string_view kEventsSection = "[events]";

// One "key=value" line of the section; unknown keys and malformed values are ignored,
// so a damaged line costs only itself.
void ApplyEventSetting(EventSettings& settings, std::string_view key, std::string_view value);
// The section with its heading and lines; empty when everything is the default.
std::string FormatEventSettings(const EventSettings& settings);

} // namespace events
