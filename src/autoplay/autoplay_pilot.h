// The autoplay's fight AI for the user's character: the character's own
// friend AI (Think) decides targets, range, shots and special attacks; the
// pilot adds what only the player must do (reach the flag zone, bring counted
// allies, keep an escort near, fetch items when hurt, find a way around walls,
// walk round a raised guard, sidestep enemy shots and laser lines) and calls
// the friend's warp and support.
#pragma once

#include <vector>

#include "autoplay/autoplay_path.h"
#include "core/frame.h"
#include "script/play_view.h"

class Pilot {
public:
    // A new stage: forget routes and held keys.
    void Reset();
    // The keys to hold in this frame (entries set to 1).
    void Keys(const PlayView& view, unsigned char keys[256]);

private:
    // Arrows along a route to the goal, planned again when the goal moves
    // or the route grows old.
    void Steer(const PlayView& view, const CharaView& me, unsigned char keys[256], PathPoint goal);
    // Turns the AI's "press" entries (2) into a press on this frame and a
    // release on the next, so that every press is a fresh one.
    void Hold(unsigned char keys[256], const unsigned char wanted[256]);

    std::vector<PathPoint> route_;
    PathPoint routeGoal_{-1e9, -1e9};
    int routeAgeMs_ = 0;
    KeyStates heldBefore_ = {};
};
