// Characters: the shared fields, damage, knock-back and death fade of the
// player side and the enemies, and the watching pointer that other objects use
// to refer to a character without ever keeping a dangling pointer.
#pragma once

#include <optional>

#include "chara/mono.h"

class Chara;
class Tama;
struct SoundEffectEntry;

// Character states shared by both sides; subclasses add their attack poses.
namespace chara_state {
constexpr int kNormal = 0;
constexpr int kKnockedBack = 1;
constexpr int kDying = 4;
constexpr int kDead = 5;  // player side only
constexpr int kWarping = 100;
constexpr int kWarpArrived = 101;
}  // namespace chara_state

// A pointer to a character that becomes null when the character is deleted.
// Projectiles hold their owner this way, and an AI holds its target this way.
class CharaWatch {
public:
    CharaWatch() = default;
    CharaWatch(const CharaWatch& other) { Attach(other.watched_); }
    CharaWatch& operator=(const CharaWatch& other) {
        if (this != &other) Attach(other.watched_);
        return *this;
    }
    ~CharaWatch() { Attach(nullptr); }

protected:
    void Attach(Chara* chara);
    Chara* watched_ = nullptr;

private:
    friend class Chara;
    CharaWatch* nextWatch_ = nullptr;
    CharaWatch* prevWatch_ = nullptr;
};

template <class T>
class CharaPtr : public CharaWatch {
public:
    CharaPtr() = default;
    CharaPtr(T* chara) { Attach(chara); }
    CharaPtr& operator=(T* chara) {
        Attach(chara);
        return *this;
    }
    T* get() const { return static_cast<T*>(watched_); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
};

// Chara ("character"): one that walks, fights and can fall.
// Never instantiated itself: a character is a PlayerChara or an EnemyChara.
// Leaving the world (or being deleted) takes a character out of every world
// list and slot it is in and empties every CharaPtr to it (projectile owners,
// AI targets).
class Chara : public Mono {
public:
    ~Chara() override;
    void LeaveWorld() override;

    // One step of the death fade while state is 4; 1 when the fade has ended.
    // The enemy version removes the enemy from the world then.
    virtual int Dying();
    // Per-frame behaviour of an enemy or an escort (the world update calls it).
    virtual void Update() {}
    // The friend's automatic control (called for the friend slot only).
    virtual void AutoControl() {}
    // Shared by every character; angle is the knock-back direction in radians.
    virtual void TakeDamage(double angle, double damage, int knockback);
    // A projectile of the other side reached the character: true when it turns
    // the projectile away unhurt (the world removes it without its impact).
    // A guard may also break here. By default nothing is turned away.
    virtual bool TurnsAway(Tama& shot) {
        (void)shot;
        return false;
    }
    // The direction (radians) a raised guard faces; none when the character
    // holds no guard up.
    virtual std::optional<double> GuardAngle() const { return std::nullopt; }

    // One frame of knock-back (state 1): slides frameTime px along
    // knockbackAngle while knockbackTime lasts (unless slides is false), then
    // returns to state 0; a character left with hp <= 0 starts dying with the
    // given death sound (may be empty). Returns 1 in the frame the knock-back
    // ended, else 0.
    int KnockbackStep(SoundEffectEntry* deathSound, bool slides = true);
    // The fade part of Dying: deathTime -= frameTime and alpha follows it;
    // returns 1 once deathTime <= 0.
    int FadeStep();
    // walkTime += frameTime, back to 0 when it reaches 300.
    void AdvanceWalkTime();
    // State 4 or 5: no longer a target for aiming or healing.
    bool DyingOrDead() const { return state == chara_state::kDying || state == chara_state::kDead; }

    int direction = 5;        // facing, keypad code
    double hp = 0, maxHp = 0;
    int speed = 0;            // tenths of a px per ms
    int state = chara_state::kNormal;
    int walkTime = 0;         // walk-animation clock, 0-299 ms
    int knockbackTime = 0;    // remaining knock-back, ms
    bool counted = false;     // counts for a mission condition
    // A member of charaList who walks the map: the world updates, draws,
    // hits and pushes it like the heroes. The other members only count.
    bool escort = false;
    bool immovable = false;   // never pushed by body contact
    bool flies = false;       // crosses low blocks (water, low walls): only high ones stop it
    bool knockbackable = true;  // knock-back values push it back
    int contactDamage = 0;    // damage its body deals to the other side
    bool contactProof = false;  // takes no contact damage
    int contactKnockback = 4;
    int deathTime = 450;      // death fade clock, ms
    double knockbackAngle = 0;
    Chara* next = nullptr;    // links in enemyList or charaList
    Chara* prev = nullptr;

    // Which list the character is linked into (set by the world's link routines).
    enum class Membership { None, EnemyList, CharaList };
    Membership membership = Membership::None;

protected:
    Chara(int startX, int startY, int startDirection);

private:
    friend class CharaWatch;
    CharaWatch* watchers_ = nullptr;
};

// 1 when the character is a member of enemyList (the enemy side).
inline int IsEnemy(const Chara* chara) {
    return chara && chara->membership == Chara::Membership::EnemyList ? 1 : 0;
}
