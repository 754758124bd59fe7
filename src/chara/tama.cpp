// The projectile base.
#include "chara/tama.h"

#include <cmath>

#include "core/frame.h"
#include "world/world.h"

// Gives projectiles their start, straight flight and exit: destruction also unlinks them from the
// world's list if they are still linked.
Tama::Tama(double startX, double startY, Chara* shooter) : Mono(startX, startY), owner(shooter) {}

Tama::~Tama() { Tama::LeaveWorld(); }

void Tama::LeaveWorld() {
    if (linked) UnlinkTama(this);
}

ThreatShape Tama::Threat() const {
    if (!IsEnemyShot(this) || !hitsCharas) return {};
    return {.kind = ThreatShape::Kind::Circle, .x = x, .y = y, .prevX = prevX, .prevY = prevY, .radius = double(radius)};
}

void Tama::Move() {
    prevX = x;
    prevY = y;
}

void Tama::Fly(double angle, double speed) {
    // Named with its class, so an override of Move can call Fly without recursing.
    Tama::Move();
    x += std::cos(angle) * speed * frameTime;
    y += std::sin(angle) * speed * frameTime;
}
