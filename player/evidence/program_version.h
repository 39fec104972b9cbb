// The name and version that evidence files record about the program that made them.
#pragma once

namespace evidence {

inline constexpr const char* kProgramName = "asdplayer";
// The project's version, from the build.
const char* ProgramVersion();

} // namespace evidence
