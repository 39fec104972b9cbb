/*
 * Returns the version string that the build defines as ASDPLAYER_VERSION.
 */
#include "program_version.h"

namespace evidence {

const char* ProgramVersion() {
    return ASDPLAYER_VERSION;
}

} // namespace evidence
