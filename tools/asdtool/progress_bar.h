// The progress bar of long commands on a terminal, redrawn in place on standard error.
#pragma once

#include <string>

// "[#########.....] LABEL" for `fraction` (0 to 1) done.
void DrawProgressBar(double fraction, const std::string& label);
