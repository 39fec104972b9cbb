// What the player does at start so that exports can encode: FFmpeg's own log is
// cut to errors (it would otherwise print to the terminal for each file).
#pragma once

// Returns 0. Without the libxvid encoder an export fails when its streams are
// created.
int SetUpEncoder();
