// Projectiles. A projectile is owned by tamaList from the moment it is linked
// (LinkTama) until it is removed (RemoveFromWorld).
#pragma once

#include "chara/chara.h"

// The area a projectile endangers for the player's side, for whatever plays
// the game and must keep out of it.
struct ThreatShape {
    enum class Kind { None, Circle, Line };
    Kind kind = Kind::None;
    double x = 0, y = 0;          // the circle's centre or the line's origin, world px
    double prevX = 0, prevY = 0;  // the circle's centre one frame earlier
    double radius = 0;            // the circle's, px
    double angle = 0;             // the line's direction, radians
    double length = 0;            // the line's, px
};

// Tama ("bullet"): a projectile of either side, beams and their emitters included.
class Tama : public Mono {
public:
    ~Tama() override;
    void LeaveWorld() override;

    // The impact effect (sound, fragments): once in a frame in which the
    // projectile hit characters, and just before the world removes a
    // projectile that touched a wall or was cancelled.
    virtual void OnHit() {}
    // After the projectile damaged one character.
    virtual void OnHitChara() {}
    // After this projectile destroyed an opposing projectile.
    virtual void OnCancelShot() {}
    // Per-frame movement; every override stores prevX, prevY first. An
    // override may remove the projectile.
    virtual void Move();
    // The direction, in radians, in which a character hit at (hitX, hitY) is
    // knocked back.
    virtual double HitAngle(double hitX, double hitY) = 0;
    // An enemy-side projectile that hits characters endangers the circle it
    // moves (it keeps its pace from the previous frame); any other endangers nothing.
    virtual ThreatShape Threat() const;

    int work = 0;             // free for subclasses (a lifetime, a re-hit delay)
    double damage = 0;        // damage per hit
    bool blockedByHigh = true;  // destroyed by high blocks and the top and left map edges
    bool blockedByLow = false;  // destroyed by low blocks
    bool hitsCharas = true;   // tested against characters
    int knockback = 4;        // knock-back value given to the character hit
    bool vanishOnHit = true;  // removed after hitting characters
    int cancelPower = 0;      // 1 = destroys opposing projectiles it touches
    bool uncancellable = false;  // cannot be destroyed by opposing projectiles
    bool breaksGuard = false;  // a sword stroke or a special: breaks a raised guard instead of being turned away
    bool droppedFarOutside = true;  // removed once far outside the map and its characters
    // The character that fired it; its side is the projectile's side. Empty once
    // that character left the world, and an empty owner is on the player side.
    CharaPtr<Chara> owner;
    Tama* next = nullptr;     // links in tamaList
    Tama* prev = nullptr;
    bool linked = false;

protected:
    // The position is kept as prevX, prevY too.
    Tama(double startX, double startY, Chara* shooter);
    // The Move of a straight shot: stores the previous position, then flies
    // speed * frameTime px along angle (speed in px/ms).
    void Fly(double angle, double speed);
};

// 1 when the projectile is on the enemy side (its owner is in enemyList).
inline int IsEnemyShot(const Tama* tama) { return IsEnemy(tama->owner.get()); }
