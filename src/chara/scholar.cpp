// The Scholar: following the heroes around walls, her fall, her drawing.
#include "chara/scholar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chara/image_set.h"
#include "core/frame.h"
#include "core/keypad.h"
#include "world/collision.h"
#include "world/stage_state.h"
#include "world/world.h"

ImageSet* scholarWalkImage = nullptr;

namespace {

constexpr int kSpeed = 6;              // tenths of a px per ms: a walk, a little slower than the heroes
constexpr double kStopGap = 12;        // px between her edge and the leader's where she stops
constexpr double kWallPadding = 6;     // px kept from walls and zones by her route
constexpr int kCellPx = 16;
constexpr int kGridMarginPx = 160;     // room kept past the blocks, the start and the goal
constexpr int kRouteLifeMs = 500;
constexpr double kGoalMovedPx = 32;    // a goal this far from the route's end asks for a new route
constexpr double kWaypointPx = 4;
constexpr double kZoneInsetPx = 8;     // how far inside the flag zone's edge she makes for

bool Open(PathPoint p, int radius) { return CanStand(p.x, p.y, radius, kWallPadding); }

bool ClearLine(PathPoint a, PathPoint b, int radius) {
    return OpenAlong(a, b, kCellPx / 2.0, [radius](PathPoint p) { return Open(p, radius); });
}

// The user's character and the friend, each null when absent or fallen.
std::array<const Chara*, 2> StandingHeroes() {
    std::array<const Chara*, 2> heroes{Stage().playerChara, Stage().friendChara};
    for (const Chara*& hero : heroes)
        if (hero && hero->DyingOrDead()) hero = nullptr;
    return heroes;
}

bool InZone(const Chara& chara) { return Stage().InFlagZone(chara.x, chara.y); }

bool HeroInZone() {
    for (const Chara* hero : StandingHeroes())
        if (hero && InZone(*hero)) return true;
    return false;
}

// The nearest point a little inside the flag zone's edge.
PathPoint IntoFlagZone(double x, double y) {
    const FlagZone& zone = Stage().flagZone;
    const double insetX = std::min(kZoneInsetPx, (zone.x2 - zone.x1) / 2.0);
    const double insetY = std::min(kZoneInsetPx, (zone.y2 - zone.y1) / 2.0);
    return {std::clamp(x, zone.x1 + insetX, zone.x2 - insetX), std::clamp(y, zone.y1 + insetY, zone.y2 - insetY)};
}

RouteGrid GridAround(PathPoint a, PathPoint b) {
    const double right = std::max({a.x, b.x, ObstaclesRight()});
    const double bottom = std::max({a.y, b.y, ObstaclesBottom()});
    return {static_cast<int>(right + kGridMarginPx) / kCellPx + 1, static_cast<int>(bottom + kGridMarginPx) / kCellPx + 1,
            kCellPx};
}

}  // namespace

PlayerChara_Scholar::PlayerChara_Scholar(int startX, int startY, int startDirection, Difficulty difficulty)
    : PlayerChara(startX, startY, startDirection) {
    hp = maxHp = difficulty == Difficulty::Hard ? 50 : 80;
    speed = kSpeed;
    radius = 9;
    escort = true;
    specialGauge = supportGauge = 0;
    LoadImageOnce(&scholarWalkImage, "data\\scholar.png", 24, 6, 4, 32, 32);
}

const Chara* PlayerChara_Scholar::Leader() const {
    const Chara* leader = nullptr;
    double best = 0;
    for (const Chara* hero : StandingHeroes()) {
        if (!hero) continue;
        const double distance = std::hypot(hero->x - x, hero->y - y);
        if (!leader || distance < best) leader = hero, best = distance;
    }
    return leader;
}

PathPoint PlayerChara_Scholar::NextStep(PathPoint goal) {
    const PathPoint here{x, y};
    routeAgeMs_ += frameTime;
    if (routeAgeMs_ >= kRouteLifeMs || std::hypot(goal.x - routeGoal_.x, goal.y - routeGoal_.y) > kGoalMovedPx) {
        if (ClearLine(here, goal, radius))
            route_ = {goal};
        else
            route_ = FindGridRoute(GridAround(here, goal), here, goal, [this](PathPoint p) { return Open(p, radius); });
        routeGoal_ = goal;
        routeAgeMs_ = 0;
    }
    // The corners already reached, or passed by a view of the next one.
    while (!route_.empty() && (std::hypot(route_[0].x - x, route_[0].y - y) <= kWaypointPx ||
                               (route_.size() > 1 && ClearLine(here, route_[1], radius))))
        route_.erase(route_.begin());
    // No way round: straight at the goal, sliding along what stops her.
    return route_.empty() || route_.size() == 1 ? goal : route_.front();
}

void PlayerChara_Scholar::Update() {
    using namespace chara_state;
    prevX = x;
    prevY = y;
    if (state == kDying) {
        Dying();
        return;
    }
    if (state == kDead) return;
    if (state == kKnockedBack) {
        PlayerKnockbackStep();
        return;
    }
    // While a hero stands in the flag zone she keeps to it: she walks in,
    // then follows only a hero who is in it too.
    const bool keepToZone = HeroInZone();
    const Chara* leader = Leader();
    std::optional<PathPoint> goal;
    if (keepToZone && !InZone(*this))
        goal = IntoFlagZone(x, y);
    else if (leader && (!keepToZone || InZone(*leader)) &&
             std::hypot(leader->x - x, leader->y - y) > leader->radius + radius + kStopGap)
        goal = PathPoint{leader->x, leader->y};
    if (!goal) {
        walkTime = 0;
        return;
    }
    const PathPoint next = NextStep(*goal);
    const double dx = next.x - x, dy = next.y - y, length = std::hypot(dx, dy);
    if (length < 1e-9) return;
    const double step = std::min(length, speed * 0.1 * frameTime);
    x += dx / length * step;
    y += dy / length * step;
    direction = DirectionOfVector(dx, dy);
    AdvanceWalkTime();
}

void PlayerChara_Scholar::Draw() {
    if (!DrawDyingOrWarping(scholarWalkImage, nullptr))
        DrawWalkingChara(static_cast<int>(x), static_cast<int>(y), direction, walkTime, scholarWalkImage);
}
