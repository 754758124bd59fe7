// Motion, direction and targeting routines.
#include "chara/motion.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "chara/enemy_chara.h"
#include "chara/player_chara.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "world/world.h"

namespace {

// Turns directions, keys and angles into position changes, and picks the targets that homing
// objects steer by. Positions and angles are passed by reference and updated in place. The homing
// functions first search for a target around the current position, then hand it to TurnAndMove,
// which accepts null. Steps are scaled by the shared frameTime, so travel follows elapsed time,
// whereas turning is limited per call.
constexpr double kPi = std::numbers::pi;
constexpr double kSqrt2 = 1.4142135623731;

// Horizontal and vertical steps (-1, 0, 1) to the keypad code.
int DirectionCode(int h, int v) { return 5 + h - 3 * v; }

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Without a target the angle is kept and the object flies straight on. The angle is updated before
// the move, so the turn already counts in this step.
void TurnAndMove(const Chara* target, double speed, double turnRate, double& angle, double& x, double& y) {
    if (target) {
        const double wanted = std::atan2(target->y - y, target->x - x);
        // Takes the shorter way across the wrap: from angle 3.0 to wanted -3.0 the raw difference
        // -6.0 becomes about 0.28, a small positive turn.
        double difference = std::remainder(wanted - angle, 2 * kPi);  // into [-pi, pi]
        // A target exactly behind gives one fixed turning sense, the positive one.
        if (difference <= -kPi) difference += 2 * kPi;
        // Within reach of one turn the angle snaps to the target, which avoids swinging from side
        // to side around it.
        if (std::fabs(difference) <= turnRate)
            angle = wanted;
        else
            angle += difference > 0 ? turnRate : -turnRate;
    }
    x += std::cos(angle) * speed * frameTime;
    y += std::sin(angle) * speed * frameTime;
}

}  // namespace

void MoveInDirection(double& x, double& y, int direction, double speed, double factor) {
    const double distance = speed * factor * frameTime;
    switch (direction) {
        case 8: y -= distance; return;
        case 2: y += distance; return;
        case 4: x -= distance; return;
        case 6: x += distance; return;
        default: break;
    }
    // Dividing keeps the diagonal as long as a straight step: a distance of 10 gives about 7.07 on
    // each axis.
    const double axis = distance / kSqrt2;
    switch (direction) {
        case 7: x -= axis; y -= axis; return;
        case 9: x += axis; y -= axis; return;
        case 1: x -= axis; y += axis; return;
        case 3: x += axis; y += axis; return;
        default: return;
    }
}

void MoveChara(Chara& chara, int direction) {
    if (direction < 1 || direction > 9) return;
    MoveInDirection(chara.x, chara.y, direction, chara.speed, 0.1);
}

int MoveByKeys(const unsigned char keys[256], int* outDirection, int speed, double& x, double& y) {
    // Opposite keys held together cancel out. Right with Up gives h 1 and v -1, code 9.
    const int h = (keys[key::Right] > 0) - (keys[key::Left] > 0);
    const int v = (keys[key::Down] > 0) - (keys[key::Up] > 0);
    const int direction = DirectionCode(h, v);
    // Returning before the store keeps the caller's last facing while standing.
    if (direction == 5) return 0;
    if (outDirection) *outDirection = direction;
    MoveInDirection(x, y, direction, speed, 0.1);
    return 1;
}

void MoveAlongAngle(double angle, double& x, double& y) {
    x += std::cos(angle) * frameTime;
    y += std::sin(angle) * frameTime;
}

int DirectionRow(int direction) {
    switch (direction) {
        case 2: return 0;
        case 1: return 1;
        case 4: return 2;
        case 7: return 3;
        case 6: return 4;
        case 3: return 5;
        case 8: return 6;
        case 9: return 7;
        default: return -1;
    }
}

int DirectionByAngle(const Chara& target, const Chara& mover) {
    // The vector runs from target to mover; adding pi reverses it and brings the angle into 0 to 2
    // pi. A target straight below gives pi/2, which falls in sector 2, code 2. Coinciding
    // positions give pi, code 4 and not 5.
    const double a = std::atan2(mover.y - target.y, mover.x - target.x) + kPi;
    // Sectors of pi/4 from -pi/8, in order; the first containing a wins.
    static const int kCodes[9] = {6, 3, 2, 1, 4, 7, 8, 9, 6};
    // Right needs two sectors, first and last, because it lies at both ends of the range. An angle
    // on a shared edge goes to the earlier sector.
    for (int i = 0; i < 9; ++i) {
        const double low = (2 * i - 1) * kPi / 8;
        const double high = (2 * i + 1) * kPi / 8;
        if (low <= a && a <= high) return kCodes[i];
    }
    return 5;
}

// Each axis is judged alone and the edge of the dead zone belongs to it. With the target at (100,
// 100), radius 10, a mover at (50, 105) gets h 1 and v 0, code 6; inside on both axes it gets 5.
int DirectionToward(const Chara& target, const Chara& mover) {
    const int r = target.radius;
    int h = 0, v = 0;
    if (mover.x > target.x + r)
        h = -1;
    else if (mover.x < target.x - r)
        h = 1;
    if (mover.y > target.y + r)
        v = -1;
    else if (mover.y < target.y - r)
        v = 1;
    return DirectionCode(h, v);
}

EnemyChara* NearestEnemy(double x, double y, double range) {
    EnemyChara* candidate = nullptr;
    double bound = range;
    if (range < 0) {
        if (!Stage().enemyList) return nullptr;
        // A dying head stays the answer when the living enemies are all farther away than it is.
        candidate = Stage().enemyList;
        bound = Distance(x, y, candidate->x, candidate->y);
    }
    for (EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy()) {
        if (enemy->DyingOrDead()) continue;
        const double distance = Distance(x, y, enemy->x, enemy->y);
        // The bound shrinks with each find; at equal distance the later enemy in the list wins.
        if (distance <= bound) {
            candidate = enemy;
            bound = distance;
        }
    }
    return candidate;
}

Chara* NearestPlayerSide(double x, double y, double range) {
    Chara* candidate = nullptr;
    double bound = range < 0 ? std::numeric_limits<double>::infinity() : range;
    if (Stage().playerChara) {
        const double distance = Distance(x, y, Stage().playerChara->x, Stage().playerChara->y);
        // The user's character is taken without the dying test that consider applies to the
        // others. Null results when nobody qualifies.
        if (range < 0 || distance <= range) {
            candidate = Stage().playerChara;
            bound = distance;
        }
    }
    auto consider = [&](Chara* chara) {
        if (chara->DyingOrDead()) return;
        const double distance = Distance(x, y, chara->x, chara->y);
        if (distance <= bound) {
            candidate = chara;
            bound = distance;
        }
    };
    for (PlayerChara* friendOne : Stage().friendSlots)
        if (friendOne) consider(friendOne);
    for (Chara* chara = Stage().charaList; chara; chara = chara->next) consider(chara);
    return candidate;
}

void HomeOnEnemy(double speed, double turnRate, double range, double& angle, double& x, double& y) {
    TurnAndMove(NearestEnemy(x, y, range), speed, turnRate, angle, x, y);
}

void HomeOnPlayerSide(double speed, double turnRate, double range, double& angle, double& x, double& y) {
    TurnAndMove(NearestPlayerSide(x, y, range), speed, turnRate, angle, x, y);
}

// Comparing squares avoids the root. Circles that just touch count: radii 14 and 9 at distance 23
// give 529 on both sides.
int CirclesOverlap(double x1, double y1, double x2, double y2, double r1, double r2) {
    const double dx = x2 - x1, dy = y2 - y1;
    return dx * dx + dy * dy <= (r1 + r2) * (r1 + r2) ? 1 : 0;
}
