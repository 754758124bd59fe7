// The character base: the watching pointer, damage, knock-back and the fade.
#include "chara/chara.h"

#include "chara/motion.h"
#include "chara/player_chara.h"
#include "chara/sound_effects.h"
#include "core/frame.h"
#include "world/world.h"

// Keeps pointers to characters from dangling and carries a character from a hit to its death fade.
// Each character heads a doubly linked list of the watches on it; Attach moves a watch between
// such lists, and LeaveWorld empties the list as well as the world's links and slots. TakeDamage
// chooses between knock-back and dying, KnockbackStep turns a finished knock-back into dying when
// no hit points are left, and FadeStep runs the fade.
void CharaWatch::Attach(Chara* chara) {
    if (watched_ == chara) return;
    if (watched_) {
        if (prevWatch_)
            prevWatch_->nextWatch_ = nextWatch_;
        else
            watched_->watchers_ = nextWatch_;
        if (nextWatch_) nextWatch_->prevWatch_ = prevWatch_;
    }
    watched_ = chara;
    prevWatch_ = nullptr;
    nextWatch_ = nullptr;
    if (chara) {
        nextWatch_ = chara->watchers_;
        if (nextWatch_) nextWatch_->prevWatch_ = this;
        chara->watchers_ = this;
    }
}

Chara::Chara(int startX, int startY, int startDirection) : Mono(startX, startY), direction(startDirection) {}

Chara::~Chara() { Chara::LeaveWorld(); }

void Chara::LeaveWorld() {
    while (watchers_) {
        CharaWatch* watch = watchers_;
        // The next link is read before it is cleared below, or the rest of the list would be lost.
        watchers_ = watch->nextWatch_;
        watch->watched_ = nullptr;
        watch->nextWatch_ = nullptr;
        watch->prevWatch_ = nullptr;
    }
    if (membership != Membership::None) UnlinkChara(this);
    if (Stage().playerChara == this) Stage().playerChara = nullptr;
    for (PlayerChara*& slot : Stage().friendSlots)
        if (slot == this) slot = nullptr;
}

int Chara::FadeStep() {
    deathTime -= frameTime;
    // With 225 ms left alpha is 127; the last step can take it below 0.
    alpha = static_cast<int>(deathTime / 450.0 * 255);
    return deathTime > 0 ? 0 : 1;
}

int Chara::Dying() { return FadeStep(); }

void Chara::AdvanceWalkTime() {
    walkTime += frameTime;
    if (walkTime >= 300) walkTime = 0;
}

void Chara::TakeDamage(double angle, double damage, int knockback) {
    using namespace chara_state;
    knockbackAngle = angle;
    hp -= damage;
    if (state != kDying) {
        if (!IsEnemy(this)) PlaySoundEffectAt(x, playerHitSound);
        if (knockbackable && knockback != 0) {
            // A lethal hit with knock-back does not start dying here; KnockbackStep does so once
            // the slide ends.
            if (state != kDead) state = kKnockedBack;
        } else if (hp <= 0 && state != kDead) {
            // A dead character stays dead: dying again would count its loss twice.
            state = kDying;
        }
    }
    // A knock-back of 4 lasts 60 ms; a new hit restarts the time instead of adding to it.
    if (knockbackable && knockback != 0) knockbackTime = knockback * 15;
}

int Chara::KnockbackStep(SoundEffectEntry* deathSound, bool slides) {
    using namespace chara_state;
    int ended = 0;
    knockbackTime -= frameTime;
    if (knockbackTime > 0) {
        if (slides) MoveAlongAngle(knockbackAngle, x, y);
    } else {
        state = kNormal;
        knockbackTime = 0;
        ended = 1;
    }
    if (state == kNormal && hp <= 0) {
        state = kDying;
        PlaySoundEffectAt(x, deathSound);
    }
    return ended;
}
