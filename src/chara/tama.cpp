// The projectile base.
#include "chara/tama.h"

#include <cmath>

#include "core/frame.h"
#include "world/world.h"

Tama::Tama(double startX, double startY, Chara* shooter) : Mono(startX, startY), owner(shooter) {}

Tama::~Tama() { Tama::LeaveWorld(); }

void Tama::LeaveWorld() {
    if (linked) UnlinkTama(this);
}

void Tama::Move() {
    prevX = x;
    prevY = y;
}

void Tama::Fly(double angle, double speed) {
    Tama::Move();
    x += std::cos(angle) * speed * frameTime;
    y += std::sin(angle) * speed * frameTime;
}
