// What the engine and the playlist ask the user: the message box (version error,
// nothing playable) and the password of a protected recording.
//
// Threads: called on the playback thread; each returns once the user answered. An
// implementation with windows makes a blocking call onto the UI thread, answered at
// once once running is 0, so a join of the playback thread never waits for a dialog.
#pragma once

#include "user_prompts.h"

class PromptCallees : public UserPrompts {
public:
    // 0 accepted, -1 refused.
    virtual int AskPassword(const char* expected) = 0;
};
