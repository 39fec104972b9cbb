// The asdtool command line, shared by main() and the tests that drive it in process.
#pragma once

// Parses the arguments, runs the subcommand they name and returns the exit status.
int RunAsdtool(int argc, const char* const* argv);
