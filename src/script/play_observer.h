// What the script run tells whoever follows a game from above (the autoplay):
// which map a mission loaded, when its stage loop starts and how it ended,
// and when a story scene waits for a key. The game plays the same whether
// anybody listens or not.
#pragma once

#include "script/stage.h"

enum class StoryWait {
    Message,  // a message (or the bare picture) waits for Z
    Choice,   // the choice menu waits for Up, Down and Z, from row 1
};

class PlayObserver {
public:
    virtual void OnMapLoaded(const char* /*name*/) {}
    virtual void OnStageBegin() {}
    virtual void OnStageEnd(StageResult /*result*/) {}
    virtual void OnStoryWait(StoryWait /*wait*/) {}

protected:
    ~PlayObserver() = default;
};

// The observer stays until replaced; null puts back one that does nothing.
void SetPlayObserver(PlayObserver* observer);
PlayObserver& CurrentPlayObserver();
