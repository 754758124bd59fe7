// The world's lists and the mission state, read for a player in one place.
#include "script/play_view.h"

#include "chara/enemy_chara.h"
#include "chara/item.h"
#include "chara/motion.h"
#include "chara/player_chara.h"
#include "world/collision.h"
#include "world/map.h"
#include "world/stage_state.h"
#include "world/world.h"

namespace {

// Works on the base class, so heroes, escorts and enemies share it. supportGauge keeps its default
// of 0 here; PlayerSideView fills it in.
CharaView ViewOf(const Chara& chara) {
    using namespace chara_state;
    CharaView view;
    view.x = chara.x;
    view.y = chara.y;
    view.radius = chara.radius;
    view.speed = chara.speed;
    view.hp = chara.hp;
    view.maxHp = chara.maxHp;
    view.down = chara.DyingOrDead();
    view.busy = chara.state == kWarping || chara.state == kKnockedBack;
    view.counted = chara.counted;
    // Without a raised guard both fields keep their defaults. An angle of 0 is also a real
    // direction, so readers must check guarded first.
    if (const std::optional<double> guard = chara.GuardAngle()) {
        view.guarded = true;
        view.guardAngle = *guard;
    }
    return view;
}

// An empty slot gives nullopt, while a fallen character still in its slot gives a view with down
// set.
std::optional<CharaView> PlayerSideView(const PlayerChara* chara) {
    if (!chara) return std::nullopt;
    CharaView view = ViewOf(*chara);
    view.supportGauge = chara->supportGauge;
    return view;
}

ZoneView ZoneOf(double x1, double y1, double x2, double y2) { return {x1, y1, x2, y2}; }

}  // namespace

std::optional<CharaView> PlayView::User() const { return PlayerSideView(Stage().playerChara); }

std::optional<CharaView> PlayView::Friend() const { return PlayerSideView(Stage().friendChara); }

std::vector<CharaView> PlayView::Escorts() const {
    std::vector<CharaView> escorts;
    for (const Chara* escort = FirstEscort(); escort; escort = NextEscort(escort)) escorts.push_back(ViewOf(*escort));
    return escorts;
}

std::vector<CharaView> PlayView::Enemies() const {
    std::vector<CharaView> enemies;
    for (const EnemyChara* enemy = Stage().enemyList; enemy; enemy = enemy->NextEnemy()) enemies.push_back(ViewOf(*enemy));
    return enemies;
}

std::optional<CharaView> PlayView::NearestEnemy(double x, double y, double range) const {
    // The leading :: picks the world's function; the bare name would find this member instead.
    const EnemyChara* enemy = ::NearestEnemy(x, y, range);
    if (!enemy) return std::nullopt;
    return ViewOf(*enemy);
}

std::vector<ItemView> PlayView::Items() const {
    std::vector<ItemView> items;
    for (const Item* item = Stage().itemList; item; item = item->next) items.push_back({item->x, item->y, item->byPlayer});
    return items;
}

std::vector<ThreatShape> PlayView::Threats() const {
    std::vector<ThreatShape> threats;
    // Shots whose shape is None are left out, so the result can be shorter than tamaList.
    for (const Tama* shot = Stage().tamaList; shot; shot = shot->next)
        if (const ThreatShape threat = shot->Threat(); threat.kind != ThreatShape::Kind::None) threats.push_back(threat);
    return threats;
}

MissionGoal PlayView::Goal() const { return CurrentMissionGoal(); }

ZoneView PlayView::FlagZone() const {
    // The :: names the zone type, which the member function of the same name hides here.
    const ::FlagZone& zone = Stage().flagZone;
    return ZoneOf(zone.x1, zone.y1, zone.x2, zone.y2);
}

bool PlayView::InFlagZone(double x, double y) const { return Stage().InFlagZone(x, y); }

std::vector<ZoneView> PlayView::NoEntryZones() const {
    std::vector<ZoneView> zones;
    // Each zone owns the next through a smart pointer; get() just borrows, so the walk leaves
    // ownership alone.
    for (const NotEnterZoneRect* zone = Stage().notEnterZoneList.get(); zone; zone = zone->next.get())
        zones.push_back(ZoneOf(zone->x1, zone->y1, zone->x2, zone->y2));
    return zones;
}

// The edges count as inside. For a zone from x1 = 100 to x2 = 200 and a margin of 10, x = 90 is in
// and x = 89 is out. Without zones the answer is false.
bool PlayView::InNoEntryZone(double x, double y, double margin) const {
    for (const NotEnterZoneRect* zone = Stage().notEnterZoneList.get(); zone; zone = zone->next.get())
        if (zone->x1 - margin <= x && x <= zone->x2 + margin && zone->y1 - margin <= y && y <= zone->y2 + margin)
            return true;
    return false;
}

// Without the :: this would call itself without end; the same holds for ObstaclesBottom and
// CanStand.
double PlayView::ObstaclesRight() const { return ::ObstaclesRight(); }

double PlayView::ObstaclesBottom() const { return ::ObstaclesBottom(); }

bool PlayView::CanStand(double x, double y, int radius, double margin) const {
    return ::CanStand(x, y, radius, margin);
}

// Differs from LowObstacleAt just in the last two arguments, which choose the kind of block
// tested; swapping them would swap the two answers.
bool PlayView::HighObstacleAt(double x, double y) const { return ShotHitsWall(x, y, 1, 0) > 0; }

bool PlayView::LowObstacleAt(double x, double y) const { return ShotHitsWall(x, y, 0, 1) > 0; }

// With no user character keys stays untouched, so the caller must fill the array beforehand. It
// needs room for 256 entries, because the parameter is really a plain pointer and its size isn't
// checked.
void AskUserAi(unsigned char keys[256]) {
    if (Stage().playerChara) Stage().playerChara->Think(keys);
}
