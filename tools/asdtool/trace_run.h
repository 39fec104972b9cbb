// One run of `asdtool trace`: the files as the recording list, played by the real
// playlist and engine on a real playback thread, every call printed to `out`.
#pragma once

#include "trace_owner.h"

#include <ostream>
#include <string>
#include <vector>

// False, with an error text, when a file is a folder, when the files do not lie in one
// folder, or when the walk read more tags than options.tagLimit.
bool RunTrace(const std::vector<std::string>& files, TraceOptions options, std::ostream& out,
              std::string& error);
