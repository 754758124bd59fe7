// One frame of the fight AI, read from the world as a person reads the screen.
#include "autoplay/autoplay_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include "core/keypad.h"
#include "platform/platform.h"

namespace {

constexpr double kHurtShare = 0.5;        // below this share of maxHp items are worth a detour
constexpr double kItemReachPx = 640;
constexpr double kZoneGuardPx = 120;      // an enemy this close is fought before the walk to the zone
constexpr double kSupportReachPx = 150;   // the friend's support attack needs an enemy this close to it
constexpr double kWarpDistancePx = 360;   // a friend this far away is called over
constexpr double kAllyWaitPx = 140;       // a counted friend this far behind is called over near the zone
constexpr double kEscortWaitPx = 90;      // an escort this far behind is waited for
constexpr double kEscortFetchPx = 220;    // and this far, or cut off by a wall, walked back to
constexpr int kLookAheadFrames = 18;      // how far ahead enemy shots are followed (frames of their last step)
constexpr double kShotClearancePx = 8;
constexpr double kBeamClearancePx = 26;
constexpr int kRouteLifeMs = 400;
constexpr double kGoalMovedPx = 24;
constexpr double kArrivedPx = 4;
constexpr double kWaypointPx = 10;
constexpr double kGuardArc = 1.4;         // rad either side of a raised guard that its shots cannot pass
constexpr double kFlankTurn = 1.9;        // rad from the guard to the point walked to on its flank
constexpr double kFlankNearPx = 70;       // closer than this the AI's own blows serve (a sword breaks a guard)
constexpr double kFlankReachPx = 110;     // the flank is walked at this distance at least, out of its bash
constexpr double kFlankFarPx = 160;

bool Arrow(int code) { return code == key::Up || code == key::Down || code == key::Left || code == key::Right; }

void ClearArrows(unsigned char keys[256]) {
    for (int code : {key::Up, key::Down, key::Left, key::Right}) keys[code] = 0;
}

bool AnyArrow(const unsigned char keys[256]) {
    return keys[key::Up] || keys[key::Down] || keys[key::Left] || keys[key::Right];
}

template <class A, class B>
double Distance(const A& a, const B& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The direction that takes the character out of the nearest danger it can
// see coming, or 5 when nothing threatens it.
int Sidestep(const PlayView& view, const CharaView& me) {
    double soonest = 1e9;
    double fleeX = 0, fleeY = 0;
    for (const ThreatShape& threat : view.Threats()) {
        const double relX = me.x - threat.x, relY = me.y - threat.y;
        if (threat.kind == ThreatShape::Kind::Line) {
            // Step off the line.
            const double ux = std::cos(threat.angle), uy = std::sin(threat.angle);
            const double along = relX * ux + relY * uy;
            const double across = -relX * uy + relY * ux;
            if (along < 0 || along > threat.length || std::abs(across) > me.radius + kBeamClearancePx) continue;
            const double side = across >= 0 ? 1 : -1;
            if (0 < soonest) soonest = 0, fleeX = -uy * side, fleeY = ux * side;
            continue;
        }
        const double vx = threat.x - threat.prevX, vy = threat.y - threat.prevY;  // px per frame
        const double reach = threat.radius + me.radius + kShotClearancePx;
        const double speed2 = vx * vx + vy * vy;
        double when = 0;
        if (speed2 > 1e-6) when = std::clamp((relX * vx + relY * vy) / speed2, 0.0, double(kLookAheadFrames));
        const double missX = relX - vx * when, missY = relY - vy * when;
        if (std::hypot(missX, missY) > reach || when >= soonest) continue;
        soonest = when;
        if (speed2 > 1e-6 && std::hypot(missX, missY) > 1e-3) {
            fleeX = missX, fleeY = missY;  // widen the miss
        } else if (speed2 > 1e-6) {
            fleeX = -vy, fleeY = vx;  // head-on: either side
        } else {
            fleeX = relX, fleeY = relY;
        }
    }
    if (soonest > kLookAheadFrames) return 5;
    const double length = std::hypot(fleeX, fleeY);
    if (length < 1e-9) return 5;
    fleeX /= length, fleeY /= length;
    // Prefer the side that is open; the way back along the threat is the last resort.
    const double step = me.radius + 12;
    for (const auto& [dx, dy] : {std::pair{fleeX, fleeY}, std::pair{-fleeX, -fleeY}})
        if (Walkable(view, me.x + dx * step, me.y + dy * step, me.radius)) return DirectionOfVector(dx, dy);
    return DirectionOfVector(fleeX, fleeY);
}

std::optional<ItemView> NearestItem(const PlayView& view, const CharaView& me) {
    std::optional<ItemView> best;
    for (const ItemView& item : view.Items())
        if (item.forUser && Distance(item, me) <= kItemReachPx && (!best || Distance(item, me) < Distance(*best, me)))
            best = item;
    return best;
}

// The enemy to walk to when none is in the AI's sight: counted ones first
// when the mission counts them.
std::optional<CharaView> EnemyToHunt(const PlayView& view, const CharaView& me) {
    const bool countedFirst = view.Goal() == MissionGoal::DefeatTargets;
    std::optional<CharaView> best;
    for (const CharaView& enemy : view.Enemies()) {
        if (enemy.down) continue;
        if (countedFirst && best && best->counted && !enemy.counted) continue;
        if (!best || (countedFirst && enemy.counted && !best->counted) || Distance(enemy, me) < Distance(*best, me))
            best = enemy;
    }
    return best;
}

// The enemy's raised guard faces the character, who stands off at range: its
// shots would be turned away.
bool FacedByGuard(const CharaView& enemy, const CharaView& me) {
    if (!enemy.guarded || Distance(enemy, me) < kFlankNearPx) return false;
    const double toMe = std::atan2(me.y - enemy.y, me.x - enemy.x);
    return std::abs(std::remainder(toMe - enemy.guardAngle, 2 * std::numbers::pi)) < kGuardArc;
}

// A point beside the guard on the character's side of it, at about its distance.
PathPoint FlankPoint(const CharaView& enemy, const CharaView& me) {
    const double toMe = std::atan2(me.y - enemy.y, me.x - enemy.x);
    const double side = std::remainder(toMe - enemy.guardAngle, 2 * std::numbers::pi) >= 0 ? 1 : -1;
    const double angle = enemy.guardAngle + side * kFlankTurn;
    const double reach = std::clamp(Distance(enemy, me), kFlankReachPx, kFlankFarPx);
    return {enemy.x + std::cos(angle) * reach, enemy.y + std::sin(angle) * reach};
}

// The escort standing furthest behind, when one lags: the walks wait for her.
std::optional<CharaView> LaggingEscort(const PlayView& view, const CharaView& me) {
    std::optional<CharaView> lagging;
    for (const CharaView& escort : view.Escorts())
        if (!escort.down && Distance(escort, me) > kEscortWaitPx && (!lagging || Distance(escort, me) > Distance(*lagging, me)))
            lagging = escort;
    return lagging;
}

bool ZoneWanted(const PlayView& view) {
    const MissionGoal goal = view.Goal();
    return goal == MissionGoal::ReachZone || goal == MissionGoal::BringAlliesToZone;
}

PathPoint ZoneCentre(const PlayView& view) {
    const ZoneView zone = view.FlagZone();
    return {(zone.x1 + zone.x2) / 2.0, (zone.y1 + zone.y2) / 2.0};
}

bool StandsIn(const PlayView& view, const CharaView& chara) { return view.InFlagZone(chara.x, chara.y); }

// The direction, or the neighbour on the goal's side of it, whose next step
// (px of one frame and a little more) stays walkable.
int OpenStep(const PlayView& view, const CharaView& me, int direction, double dx, double dy) {
    // The next direction turning clockwise on screen (6 3 2 1 4 7 8 9), and back.
    static constexpr int kClockwise[10] = {0, 4, 1, 2, 7, 5, 3, 8, 9, 6};
    static constexpr int kCounter[10] = {0, 2, 3, 6, 1, 5, 9, 4, 7, 8};
    const double step = me.speed * 0.1 * frameTime + 2;
    auto open = [&](int d) {
        const double angle = DirectionAngle(d);
        return Walkable(view, me.x + std::cos(angle) * step, me.y + std::sin(angle) * step, me.radius);
    };
    if (open(direction)) return direction;
    // Try first the neighbour that turns towards the goal.
    const double toGoal = std::atan2(dy, dx), facing = DirectionAngle(direction);
    const bool clockwiseFirst = std::sin(toGoal - facing) > 0;  // y grows downwards: clockwise on screen
    const int first = clockwiseFirst ? kClockwise[direction] : kCounter[direction];
    const int second = clockwiseFirst ? kCounter[direction] : kClockwise[direction];
    if (open(first)) return first;
    if (open(second)) return second;
    return direction;
}

}  // namespace

void Pilot::Reset() {
    route_.clear();
    routeGoal_ = {-1e9, -1e9};
    routeAgeMs_ = 0;
    std::memset(heldBefore_, 0, sizeof heldBefore_);
}

void Pilot::Keys(const PlayView& view, unsigned char keys[256]) {
    const std::optional<CharaView> user = view.User();
    if (!user || user->down) return;
    const CharaView& me = *user;
    routeAgeMs_ += frameTime;

    // The friend's own decisions about the nearest enemy in its sight.
    KeyStates wanted = {};
    AskUserAi(wanted);
    const std::optional<CharaView> inSight = view.NearestEnemy(me.x, me.y, 320);
    const PathPoint here{me.x, me.y};

    const bool hurt = me.hp < me.maxHp * kHurtShare;
    const std::optional<ItemView> item = hurt ? NearestItem(view, me) : std::nullopt;
    const bool close = view.NearestEnemy(me.x, me.y, kZoneGuardPx).has_value();
    const std::optional<CharaView> escort = LaggingEscort(view, me);
    if (item) {
        ClearArrows(wanted);
        Steer(view, me, wanted, {item->x, item->y});
    } else if (escort && !close) {
        // Not outrunning her: wait while she catches up, go back for her when
        // she is far behind or a wall stands between.
        ClearArrows(wanted);
        const PathPoint her{escort->x, escort->y};
        if (Distance(*escort, me) > kEscortFetchPx || !ClearWalk(view, here, her, me.radius)) Steer(view, me, wanted, her);
    } else if (ZoneWanted(view) && !close) {
        ClearArrows(wanted);
        if (!StandsIn(view, me)) Steer(view, me, wanted, ZoneCentre(view));
    } else if (inSight && FacedByGuard(*inSight, me)) {
        ClearArrows(wanted);
        Steer(view, me, wanted, FlankPoint(*inSight, me));
    } else if (inSight && AnyArrow(wanted) && !ClearWalk(view, here, {inSight->x, inSight->y}, me.radius)) {
        // The AI would walk into a wall on its way to the target.
        ClearArrows(wanted);
        Steer(view, me, wanted, {inSight->x, inSight->y});
    } else if (!inSight) {
        if (const std::optional<CharaView> prey = EnemyToHunt(view, me)) Steer(view, me, wanted, {prey->x, prey->y});
    }

    if (const int away = Sidestep(view, me); away != 5) {
        ClearArrows(wanted);
        PressDirectionKeys(wanted, away);
    }

    const std::optional<CharaView> mate = view.Friend();
    if (mate && !mate->down && !mate->busy) {
        // An escort follows the nearest hero: one kept back by the friend
        // comes along once the friend is called over.
        const bool lagging = Distance(*mate, me) > kWarpDistancePx ||
                             (view.Goal() == MissionGoal::BringAlliesToZone && mate->counted && StandsIn(view, me) &&
                              !StandsIn(view, *mate) && Distance(*mate, me) > kAllyWaitPx) ||
                             (escort && Distance(*mate, *escort) < Distance(me, *escort));
        if (lagging) wanted[key::A] = 2;
        if (mate->supportGauge >= 100 && view.NearestEnemy(mate->x, mate->y, kSupportReachPx)) wanted[key::S] = 2;
    }
    Hold(keys, wanted);
}

void Pilot::Steer(const PlayView& view, const CharaView& me, unsigned char keys[256], PathPoint goal) {
    const PathPoint here{me.x, me.y};
    if (std::hypot(goal.x - here.x, goal.y - here.y) <= kArrivedPx) return;
    if (routeAgeMs_ >= kRouteLifeMs || std::hypot(goal.x - routeGoal_.x, goal.y - routeGoal_.y) > kGoalMovedPx) {
        route_ = ClearWalk(view, here, goal, me.radius) ? std::vector<PathPoint>{goal}
                                                        : FindPath(view, here, goal, me.radius);
        routeGoal_ = goal;
        routeAgeMs_ = 0;
    }
    // Skip the waypoints already reached or in plain sight.
    while (route_.size() > 1 && (std::hypot(route_[0].x - here.x, route_[0].y - here.y) <= kWaypointPx ||
                                 ClearWalk(view, here, route_[1], me.radius)))
        route_.erase(route_.begin());
    if (route_.empty()) return;
    const PathPoint next = route_.front();
    const double dx = next.x - here.x, dy = next.y - here.y;
    if (std::hypot(dx, dy) <= kArrivedPx) return;
    // A nearly straight line is walked straight, without zigzagging on the
    // other axis; a step that a corner would stop turns 45 degrees instead.
    int direction = DirectionOfVector(dx, dy);
    if (std::abs(dx) < kArrivedPx) direction = dy > 0 ? 2 : 8;
    if (std::abs(dy) < kArrivedPx) direction = dx > 0 ? 6 : 4;
    PressDirectionKeys(keys, OpenStep(view, me, direction, dx, dy));
}

void Pilot::Hold(unsigned char keys[256], const unsigned char wanted[256]) {
    for (int code = 0; code < 256; ++code) {
        unsigned char down = wanted[code] ? 1 : 0;
        // A press (2) needs the key up in the frame before.
        if (wanted[code] == 2 && heldBefore_[code] && !Arrow(code)) down = 0;
        if (down) keys[code] = 1;
        heldBefore_[code] = down;
    }
}
