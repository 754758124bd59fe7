// The HP recovery and the support stars.
#include "chara/items.h"

#include <algorithm>
#include <cmath>

#include "chara/first_shots.h"
#include "chara/image_set.h"
#include "chara/player_chara.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "world/world.h"

// Implements pick-ups that heal the user's character and the friend together, whoever touched
// them. A support shot's star is linked into the item list, steers itself in Update and takes
// effect through PickUp, which the pick-up test calls before removing the item. Picture and sound
// are shared through global slots that the HpRecovery constructor fills.
ImageSet* hpRecoveryImage = nullptr;
SoundEffectEntry* hpRecoverySound = nullptr;

namespace {

// A character at 0 hp or less (dying or dead) is not healed.
void Heal(PlayerChara* chara, double fractionOfMax) {
    // The cap keeps hp within maxHp: with maxHp 80 and hp 50, a half heal reaches 90 and is cut to
    // 80. A null character is skipped, so callers may pass empty slots.
    if (chara && chara->hp > 0) chara->hp = std::min(chara->maxHp, chara->hp + chara->maxHp * fractionOfMax);
}

void HealBothSides(double fractionOfMax) {
    Heal(Stage().playerChara, fractionOfMax);
    Heal(Stage().friendChara, fractionOfMax);
}

void DrawStill(const Item& item, const ImageSet* image) {
    DrawSprite(0, -1, 0, 1, static_cast<int>(item.x), static_cast<int>(item.y), image);
}

}  // namespace

HpRecovery::HpRecovery(int startX, int startY) : Item(startX, startY) {
    radius = 14;
    byPlayer = true;
    byFriends = true;
    LoadImageOnce(&hpRecoveryImage, "data\\item.png", 1, 1, 1, 32, 32);
    RegisterSoundEffect(&hpRecoverySound, "data\\power14.wav", 100);
}

void HpRecovery::Draw() { DrawStill(*this, hpRecoveryImage); }

// The collector is ignored. PickUp runs once per character touching the item, so two collectors in
// the same frame heal both sides twice.
void HpRecovery::PickUp(PlayerChara*) {
    HealBothSides(0.5);
    PlaySoundEffectAt(x, hpRecoverySound);
}

SupportStar::SupportStar(int startX, int startY, bool collectedByPlayer, bool collectedByFriends)
    : Item(startX, startY) {
    radius = 8;
    byPlayer = collectedByPlayer;
    byFriends = collectedByFriends;
}

// The star picture is loaded by the player characters; without it the star is invisible.
void SupportStar::Draw() { DrawStill(*this, supportStarImage); }

void SupportStar::PickUp(PlayerChara*) { HealBothSides(0.01); }

// The cosine and sine form a unit vector, so the step is frameTime px whatever the distance: 16 px
// in a 16 ms frame.
void SupportStar::FlyTo(const PlayerChara& target) {
    const double angle = std::atan2(target.y - y, target.x - x);
    x += std::cos(angle) * frameTime;
    y += std::sin(angle) * frameTime;
}

// Without a user's character the star stays where it is and remains in the list.
void SupportStar_Player::Update() {
    if (Stage().playerChara) FlyTo(*Stage().playerChara);
}

void SupportStar_Mikata::Update() {
    if (Stage().friendChara)
        FlyTo(*Stage().friendChara);
    else
        RemoveFromWorld(this);
}

void ReleaseSupportStarPlayer(const Tama& shot) {
    LinkItem(new SupportStar_Player(static_cast<int>(shot.x), static_cast<int>(shot.y)));
}

void ReleaseSupportStarMikata(const Tama& shot) {
    LinkItem(new SupportStar_Mikata(static_cast<int>(shot.x), static_cast<int>(shot.y)));
}
