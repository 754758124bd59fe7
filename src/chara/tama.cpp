// The projectile base.
#include "chara/tama.h"

#include "world/world.h"

Tama::Tama(double startX, double startY, Chara* shooter) : Mono(startX, startY), owner(shooter) {}

Tama::~Tama() {
    if (linked) UnlinkTama(this);
}

void Tama::Move() {
    prevX = x;
    prevY = y;
}
