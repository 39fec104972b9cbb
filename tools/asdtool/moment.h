// A moment in a recording as the user names it on the command line.
#pragma once

#include "recording_walk.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

// Refuses, as a usage error, a text that is neither form below.
CLI::Validator MomentText();

// "12.5": seconds from the first frame of `recording`; "2026-01-01 08:00:05" (or with
// ".250"): a capture time as the recorder's clock wrote it. Nothing, and why in `error`,
// for any other text or a recording that cannot be read.
std::optional<asd::CaptureMicros> ParseMoment(const std::string& text, const std::string& recording,
                                              std::string& error);
