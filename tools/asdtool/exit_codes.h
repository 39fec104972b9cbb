// Exit status of asdtool: 0 success, 1 bad input, 2 bad usage.
#pragma once

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

// Set by the subcommand that ran; main returns it.
inline int g_exitStatus = kExitOk;
