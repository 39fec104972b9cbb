/*
 * Works out the thresholds that detection uses from a vehicle preset and optional overrides per
 * kind, and reads and writes both as text. EventSettings keeps preset and overrides apart, and
 * Thresholds() combines them on request. Names and slots are tied together by kThresholdKinds,
 * whose order must match that of the overrides. Text from settings and from KIND=VALUE arguments
 * passes through the same ParseThresholdValue.
 */
#include "event_thresholds.h"

#include <charconv>
#include <cstdio>

namespace events {

namespace {

constexpr double kMaxThreshold = 16;

// The kinds measured in g, in the order of EventSettings::overrides.
constexpr EventKind kThresholdKinds[] = {EventKind::Impact, EventKind::Braking,
                                         EventKind::Acceleration, EventKind::Cornering};

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

// Points into this object, so writing through the result changes the threshold. Index has none and
// gives null; callers here dereference without a check because they pass only kinds from
// kThresholdKinds.
double* EventThresholds::Of(EventKind kind) {
    switch (kind) {
    case EventKind::Impact:
        return &impact;
    case EventKind::Braking:
        return &braking;
    case EventKind::Acceleration:
        return &acceleration;
    case EventKind::Cornering:
        return &cornering;
    case EventKind::Index:
        break;
    }
    return nullptr;
}

const char* PresetName(VehiclePreset preset) {
    switch (preset) {
    case VehiclePreset::Car:
        return "car";
    case VehiclePreset::Van:
        return "van";
    case VehiclePreset::Truck:
        return "truck";
    }
    return "";
}

// Compares against PresetName, so the spelling is kept in one place; case matters.
std::optional<VehiclePreset> PresetNamed(std::string_view name) {
    for (VehiclePreset preset : {VehiclePreset::Car, VehiclePreset::Van, VehiclePreset::Truck}) {
        if (name == PresetName(preset)) {
            return preset;
        }
    }
    return std::nullopt;
}

EventThresholds PresetThresholds(VehiclePreset preset) {
    switch (preset) {
    // The car has no figures of its own here and gets a default EventThresholds.
    case VehiclePreset::Car:
        break;
    case VehiclePreset::Van:
        return {.impact = 1.3, .braking = 0.32, .acceleration = 0.27, .cornering = 0.33};
    case VehiclePreset::Truck:
        return {.impact = 1.0, .braking = 0.28, .acceleration = 0.22, .cornering = 0.25};
    }
    return {};
}

std::optional<EventKind> ThresholdKindNamed(std::string_view name) {
    // Index is not in this list, so "index" is refused as a threshold name.
    for (EventKind kind : kThresholdKinds) {
        if (name == EventKindName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

std::optional<double> ParseThresholdValue(std::string_view text) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The end check refuses trailing text, including an exponent: "1e1" stops at the "e". The
    // range is tested as a negated condition so that "nan", for which both comparisons are false,
    // is refused too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(value > 0 && value <= kMaxThreshold)) {
        return std::nullopt;
    }
    return value;
}

bool ApplyThresholdOverride(std::string_view text, EventThresholds& thresholds,
                            std::string& error) {
    const std::size_t equals = text.find('=');
    // Without an equals sign substr takes the whole text, which is harmless, as the check below
    // refuses it. "braking=0.4" splits into the kind Braking and the value 0.4.
    const auto kind = ThresholdKindNamed(text.substr(0, equals));
    if (equals == std::string_view::npos || !kind) {
        error = "not KIND=VALUE with KIND one of impact, braking, acceleration, cornering";
        return false;
    }
    const auto value = ParseThresholdValue(text.substr(equals + 1));
    if (!value) {
        error = "the threshold must be a number of g above 0 and at most 16";
        return false;
    }
    *thresholds.Of(*kind) = *value;
    return true;
}

EventThresholds EventSettings::Thresholds() const {
    // The preset comes first and the overrides go on top: a van with braking overridden to 0.4
    // keeps 1.3, 0.27 and 0.33 for the others.
    EventThresholds thresholds = PresetThresholds(preset);
    for (std::size_t i = 0; i < overrides.size(); ++i) {
        if (overrides[i]) {
            *thresholds.Of(kThresholdKinds[i]) = *overrides[i];
        }
    }
    return thresholds;
}

// Unknown keys and values that do not parse are ignored and leave the setting as it was; of a
// repeated key the last valid value counts.
void ApplyEventSetting(EventSettings& settings, std::string_view key, std::string_view value) {
    if (key == "preset") {
        if (const auto preset = PresetNamed(value)) {
            settings.preset = *preset;
        }
        return;
    }
    for (std::size_t i = 0; i < settings.overrides.size(); ++i) {
        if (key == EventKindName(kThresholdKinds[i])) {
            if (const auto threshold = ParseThresholdValue(value)) {
                settings.overrides[i] = threshold;
            }
        }
    }
}

std::string FormatEventSettings(const EventSettings& settings) {
    // Default settings produce no text at all, not even the section line; once anything differs,
    // the preset is written as well.
    if (settings == EventSettings{}) {
        return {};
    }
    std::string out(kEventsSection);
    out += "\npreset=";
    out += PresetName(settings.preset);
    out += '\n';
    for (std::size_t i = 0; i < settings.overrides.size(); ++i) {
        if (settings.overrides[i]) {
            out += EventKindName(kThresholdKinds[i]);
            out += '=';
            out += Number(*settings.overrides[i]);
            out += '\n';
        }
    }
    return out;
}

} // namespace events
