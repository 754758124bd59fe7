// The player-side base: the shared sounds, the death, the user's control and
// the friend's control with its warp to the user's character.
#include "chara/player_chara.h"

#include <cmath>
#include <cstring>

#include "chara/image_set.h"
#include "chara/motion.h"
#include "chara/sound_effects.h"
#include "platform/platform.h"
#include "world/stage_state.h"
#include "world/world.h"

// Runs the shared behaviour of the player side, from control to death. Both the user's keys and
// the friend's AI end in a key table passed to Act, so a subclass moves and attacks the same way
// for either. The friend's path first settles a warp, then thinks or replays its last keys. Dying
// reports a lost ally to the shared stage state.
SoundEffectEntry* warpSound = nullptr;
SoundEffectEntry* playerDeathSound = nullptr;
SoundEffectEntry* playerHitSound = nullptr;

namespace {
constexpr int kThinkIntervalMs = 15;
constexpr double kFollowDistance = 50;  // px beyond the user's character's edge
}

PlayerChara::PlayerChara(int startX, int startY, int startDirection) : Chara(startX, startY, startDirection) {
    RegisterSoundEffect(&warpSound, "data\\warp02.wav", 100);
    RegisterSoundEffect(&playerDeathSound, "data\\tm2_bom003.wav", 100);
    RegisterSoundEffect(&playerHitSound, "data\\hit_p00_b.wav", 70);
}

void PlayerChara::RefillGauge(double& gauge, double perMs) {
    if (gauge < 100) gauge += perMs * frameTime;
    if (gauge > 100) gauge = 100;
}

// With a radius of 9 for the user's character, keys are pressed from 59 px between centres
// onwards; nearer than that, out is left untouched.
void PlayerChara::FollowUser(unsigned char out[256]) const {
    if (Stage().playerChara && Stage().playerChara != this &&
        std::hypot(Stage().playerChara->x - x, Stage().playerChara->y - y) >= Stage().playerChara->radius + kFollowDistance)
        PressDirectionKeys(out, DirectionByAngle(*Stage().playerChara, *this));
}

bool PlayerChara::DrawDyingOrWarping(const ImageSet* walkSheet, const ImageSet* warpPicture) const {
    using namespace chara_state;
    const int drawX = static_cast<int>(x), drawY = static_cast<int>(y);
    switch (state) {
        // A facing without a row gives cell -2, which DrawSprite skips.
        case kDying: DrawSprite(DirectionRow(direction) * 3 + 1, alpha, 0, 1, drawX, drawY, walkSheet); return true;
        case kDead: return true;
        case kWarping: DrawSprite(0, -1, 0, 1, drawX, drawY, warpPicture); return true;
        default: return false;
    }
}

int PlayerChara::Dying() {
    // Zero means the fade is still running, so the ally count below is reached only when it ends.
    if (FadeStep() == 0) return 0;
    state = chara_state::kDead;
    if (counted) {
        --Stage().targetAllies;
        Stage().targetAllyLost = true;
    }
    return 1;
}

void PlayerChara::UserControl() {
    KeyStates keys;
    currentSyori->GetKeyStates(keys);
    Act(keys, 0);
}

void PlayerChara::AutoControl() {
    using namespace chara_state;
    if (state == kDead) return;
    thinkTime += frameTime;

    const int warpPressed = currentSyori->KeyState(key::A, 1);
    if (state != kDying && (warpPressed || state == kWarping) && state != kKnockedBack && Stage().playerChara) {
        const double reach = Stage().playerChara->radius + radius;
        // The warp moves 1 px per ms until the two circles touch, and the arriving frame goes on
        // to Act.
        if (std::hypot(Stage().playerChara->x - x, Stage().playerChara->y - y) > reach) {
            const double angle = std::atan2(Stage().playerChara->y - y, Stage().playerChara->x - x);
            x += std::cos(angle) * frameTime;
            y += std::sin(angle) * frameTime;
            if (std::hypot(Stage().playerChara->x - x, Stage().playerChara->y - y) <= reach) {
                state = kWarpArrived;
            } else {
                state = kWarping;
                if (warpPressed) PlaySoundEffectAt(x, warpSound);
            }
        }
    }
    // No thought and no action during the warp, though thinkTime keeps growing.
    if (state == kWarping) return;

    // Cleared first, so Think only has to set the keys it wants.
    KeyStates keys = {};
    if (thinkTime >= kThinkIntervalMs) {
        thinkTime = 0;
        Think(keys);
        if (state == kWarpArrived) state = kNormal;
        // Saved before Act receives the table, so changes Act makes to it are not replayed.
        std::memcpy(autoKeys, keys, sizeof keys);
    } else {
        std::memcpy(keys, autoKeys, sizeof keys);
    }
    Act(keys, currentSyori->KeyState(key::S, 1) ? 1 : 0);
}
