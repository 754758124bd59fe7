// The Mage: a hooded caster that keeps its distance from the player's side.
// It backs away from the nearest player-side character closer than 150 px
// and walks up to one beyond 240 px. When one comes within 90 px of its edge
// it blinks: it vanishes in a burst of light and reappears at once at a
// standable spot 170-240 px away from every player-side character, in sight
// of the one it fled. Between blinks it winds up for 600 ms and casts a slow
// orb (a fan of three on HARD), and now and then calls a Slime beside it while
// fewer than its cap of its own slimes are about (2, HARD 3). Its slimes fall
// with it. A knock-back interrupts a cast or a call.
#pragma once

#include "chara/enemy_chara.h"
#include "chara/tama.h"

struct ImageSet;
struct SoundEffectEntry;

extern ImageSet* mageImage;
extern ImageSet* mageTamaImage;
extern ImageSet* mageBlinkImage;  // the burst of a blink and of a call
extern SoundEffectEntry* mageCastSound;
extern SoundEffectEntry* mageBlinkSound;
extern SoundEffectEntry* mageCallSound;

namespace mage_state {
constexpr int kCast = 2010;    // the wind-up of an orb
constexpr int kCall = 2020;    // the wind-up of a call
constexpr int kArrive = 2030;  // just blinked in: it stands for a moment
}  // namespace mage_state

// A point from which a character of the radius can stand, at nearPx to farPx
// from (fromX, fromY), in a straight line from it that no high obstacle cuts,
// and at least nearPx from every player-side character; drawn at random, up
// to tries times. False when none was found.
bool FindSpotInSight(double fromX, double fromY, double nearPx, double farPx, int radius, int tries, int& outX,
                     int& outY);

class EnemyChara_Mage : public EnemyChara {
public:
    static constexpr int kMaxCalled = 3;

    EnemyChara_Mage(int startX, int startY, int startDirection, Difficulty difficulty);
    void Draw() override;
    void Update() override;
    // Its called slimes start dying with it.
    int Dying() override;

    // Its own slimes still about (not dying).
    int CalledAlive() const;

    int castCooldown = 800;    // ms until the next cast may begin
    int callCooldown = 2000;   // ms until the next call may begin
    int blinkCooldown = 0;     // ms until it may blink again
    const int callCap;         // its own slimes about at once
    CharaPtr<EnemyChara> called[kMaxCalled];  // empties itself when a slime is deleted

private:
    void StateNormal();
    // False when no spot was found: it tries again soon.
    bool Blink(const Chara& threat);
    void Cast();
    void CallSlime();
};

// The Mage's orb: slow, aimed at the nearest player-side character when cast,
// stopped by high walls and characters. It fades out after 5 s, and at once
// when its caster has left the world.
class EnemyChara_Mage_Tama : public Tama {
public:
    EnemyChara_Mage_Tama(EnemyChara& shooter, double flightAngle);
    void Draw() override;
    void Move() override;  // may remove the orb
    double HitAngle(double, double) override { return angle; }

    double angle;
    double shotSpeed;  // px/ms: 0.12 NORMAL, 0.16 HARD
    int age = 0;       // ms
};
