// The per-frame world passes: every object acts, then pick-ups, projectile
// hits, body contact, map collision and projectiles in walls are resolved.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "chara/enemy_chara.h"
#include "chara/item.h"
#include "chara/motion.h"
#include "chara/player_chara.h"
#include "chara/tama.h"
#include "core/fatal.h"
#include "world/collision.h"
#include "world/map.h"
#include "world/world.h"

namespace {

bool OutOfPlay(const Chara* chara) { return chara->DyingOrDead() || chara->state == chara_state::kWarping; }

// Runs the projectile p against every character; 1 when any was hit.
int HitCharas(Tama* p) {
    StageState& stage = Stage();
    int hit = 0;
    if (stage.playerChara) hit |= ShotHitsChara(stage.playerChara, p);
    if (stage.friendChara) hit |= ShotHitsChara(stage.friendChara, p);
    for (Chara* escort = FirstEscort(); escort; escort = NextEscort(escort)) hit |= ShotHitsChara(escort, p);
    for (EnemyChara* enemy = stage.enemyList; enemy; enemy = enemy->NextEnemy()) hit |= ShotHitsChara(enemy, p);
    return hit;
}

// Each projectile p meets every later one q, then the characters. A removed
// projectile keeps its next pointer, which was its first live successor when
// it left: the loops go on from it, and skip projectiles removed since.
void ResolveProjectiles() {
    for (Tama* p = Stage().tamaList; p; p = p->next) {
        if (p->removed) continue;
        for (Tama* q = p->next; q && !p->removed; q = q->next)
            if (!q->removed) ShotsCollide(q, p);
        if (!p->removed && p->hitsCharas && HitCharas(p)) {
            p->OnHit();
            if (p->vanishOnHit) RemoveFromWorld(p);
        }
    }
}

// How far (px) past the play area a projectile may fly before it is dropped:
// a screen's width, so nothing that can still come back into view is lost.
constexpr double kShotRangeMargin = 640;

struct PlayArea {
    double left, top, right, bottom;  // world px
};

// The map's blocks and every character, whichever reaches furthest: a map may
// leave a side open, and its characters may walk out past its last block.
PlayArea CurrentPlayArea() {
    StageState& stage = Stage();
    PlayArea area{0, 0, 0, 0};
    auto include = [&area](double x, double y) {
        area.left = std::min(area.left, x);
        area.top = std::min(area.top, y);
        area.right = std::max(area.right, x);
        area.bottom = std::max(area.bottom, y);
    };
    for (const MapBlock& block : mapBlocks) {
        const double w = static_cast<double>(block.width) * tileSize, h = static_cast<double>(block.height) * tileSize;
        const bool diamond = block.kind == block_kind::kLowDiamond || block.kind == block_kind::kHighDiamond;
        // A diamond hangs from its top vertex: bounded generously by its tile counts on both sides.
        include(diamond ? block.x - w : block.x, block.y);
        include(block.x + w, block.y + (diamond ? w + h : h));
    }
    if (stage.playerChara) include(stage.playerChara->x, stage.playerChara->y);
    if (stage.friendChara) include(stage.friendChara->x, stage.friendChara->y);
    for (EnemyChara* enemy = stage.enemyList; enemy; enemy = enemy->NextEnemy()) include(enemy->x, enemy->y);
    for (Chara* chara = stage.charaList; chara; chara = chara->next) include(chara->x, chara->y);
    return area;
}

bool FarOutside(const PlayArea& area, const Tama& p) {
    return p.x < area.left - kShotRangeMargin || p.x > area.right + kShotRangeMargin ||
           p.y < area.top - kShotRangeMargin || p.y > area.bottom + kShotRangeMargin;
}

// One body-contact pass; 1 when anybody was pushed.
int PushPass() {
    StageState& stage = Stage();
    int pushed = 0;
    for (EnemyChara* e = stage.enemyList; e; e = e->NextEnemy()) {
        if (PushApart(stage.playerChara, e) == 1) pushed = 1;
        if (stage.friendChara && PushApart(stage.friendChara, e) == 1) pushed = 1;
        for (Chara* escort = FirstEscort(); escort; escort = NextEscort(escort))
            if (PushApart(escort, e) == 1) pushed = 1;
        for (EnemyChara* f = e->NextEnemy(); f; f = f->NextEnemy())
            if (PushApart(f, e) == 1) pushed = 1;
    }
    return pushed;
}

}  // namespace

void UpdateWorldObjects() {
    StageState& stage = Stage();
    if (!stage.playerChara) ReportFatalError(8, fatal::kNoPlayer);
    stage.playerChara->UserControl();
    if (stage.friendChara) stage.friendChara->AutoControl();
    for (Chara* escort = FirstEscort(); escort; escort = NextEscort(escort))
        if (!escort->removed) escort->Update();
    // An object removed during the pass (by itself or another) is skipped, and
    // its next pointer leads on; the sweep frees it after the pass.
    for (EnemyChara* enemy = stage.enemyList; enemy; enemy = enemy->NextEnemy())
        if (!enemy->removed) enemy->Update();
    // Projectiles fired during this pass are pushed at the head and first move next frame.
    for (Tama* tama = stage.tamaList; tama; tama = tama->next)
        if (!tama->removed) tama->Move();
    for (Item* item = stage.itemList; item; item = item->next)
        if (!item->removed) item->Update();
    SweepRemovedObjects();
}

void ResolveWorldInteractions() {
    StageState& stage = Stage();
    for (Item* item = stage.itemList; item; item = item->next)
        if (!item->removed) TestItemPickUp(item);
    ResolveProjectiles();
    if (stage.playerChara)
        for (int pass = 0; pass < kMaxPushPasses && PushPass(); ++pass) {
        }
    if (stage.playerChara) ResolveCharaMapCollision(*stage.playerChara);
    if (stage.friendChara) ResolveCharaMapCollision(*stage.friendChara);
    for (Chara* escort = FirstEscort(); escort; escort = NextEscort(escort)) ResolveCharaMapCollision(*escort);
    for (EnemyChara* enemy = stage.enemyList; enemy; enemy = enemy->NextEnemy()) ResolveCharaMapCollision(*enemy);
    const PlayArea area = CurrentPlayArea();
    for (Tama* p = stage.tamaList; p; p = p->next) {
        if (p->removed) continue;
        if (ShotHitsWall(p->x, p->y, p->blockedByHigh, p->blockedByLow) != 0) {
            p->OnHit();
            RemoveFromWorld(p);
        } else if (p->droppedFarOutside && FarOutside(area, *p)) {
            RemoveFromWorld(p);  // out of sight and out of reach: no impact to show
        }
    }
    SweepRemovedObjects();
}

int ShotsCollide(Tama* q, Tama* p) {
    const int pCancels = q->uncancellable ? 0 : p->cancelPower;
    const int qCancels = p->uncancellable ? 0 : q->cancelPower;
    if (pCancels == 0 && qCancels == 0) return 0;
    if (IsEnemyShot(p) == IsEnemyShot(q)) return 0;
    if (!SweptHit(q->radius, p->radius, q->x, q->y, q->prevX, q->prevY, p->x, p->y, p->prevX, p->prevY, nullptr,
                  nullptr))
        return 0;
    int result = 0;
    // Both impact effects run before either projectile is removed.
    if (pCancels == 1) {
        q->OnHit();
        p->OnCancelShot();
        result = 2;
    }
    if (qCancels == 1) {
        p->OnHit();
        q->OnCancelShot();
        result += 1;
    }
    if (pCancels == 1) RemoveFromWorld(q);
    if (qCancels == 1) RemoveFromWorld(p);
    return result;
}

int ShotHitsChara(Chara* chara, Tama* p) {
    if (p->removed || OutOfPlay(chara)) return 0;
    if (IsEnemy(chara) == IsEnemyShot(p)) return 0;
    double hitX = 0, hitY = 0;
    if (!SweptHit(chara->radius, p->radius, chara->x, chara->y, chara->prevX, chara->prevY, p->x, p->y, p->prevX,
                  p->prevY, &hitX, &hitY))
        return 0;
    if (chara->TurnsAway(*p)) {
        RemoveFromWorld(p);
        return 0;
    }
    chara->TakeDamage(p->HitAngle(hitX, hitY), p->damage, p->knockback);
    p->OnHitChara();
    return 1;
}

int PushApart(Chara* a, Chara* b) {
    if (!a || !b || OutOfPlay(a) || OutOfPlay(b)) return 0;
    if (!CirclesOverlap(a->x, a->y, b->x, b->y, a->radius, b->radius)) return 0;
    const double angle = std::atan2(a->y - b->y, a->x - b->x);  // from b towards a
    int result = 2;
    if (!a->immovable) {
        a->x += std::cos(angle);
        a->y += std::sin(angle);
        result = 1;
    }
    if (!b->immovable) {
        b->x -= std::cos(angle);
        b->y -= std::sin(angle);
        result = 1;
    }
    if (IsEnemy(a) != IsEnemy(b)) {
        // Each is knocked away from the other; a knocked-back body takes no contact damage.
        if (a->contactDamage > 0 && !b->contactProof && b->state != chara_state::kKnockedBack)
            b->TakeDamage(angle + std::numbers::pi, a->contactDamage, a->contactKnockback);
        if (b->contactDamage > 0 && !a->contactProof && a->state != chara_state::kKnockedBack)
            a->TakeDamage(angle, b->contactDamage, b->contactKnockback);
    }
    return result;
}

int SweptHit(double ra, double rb, double xA, double yA, double prevXA, double prevYA, double xB, double yB,
             double prevXB, double prevYB, double* hitX, double* hitY) {
    const double reach = (ra + rb) * (ra + rb);
    const double midXA = (xA + prevXA) / 2, midYA = (yA + prevYA) / 2;
    const double midXB = (xB + prevXB) / 2, midYB = (yB + prevYB) / 2;
    if ((midXB - midXA) * (midXB - midXA) + (midYB - midYA) * (midYB - midYA) <= reach) {
        if (hitX) *hitX = midXA;
        if (hitY) *hitY = midYA;
        return 1;
    }
    if ((xB - xA) * (xB - xA) + (yB - yA) * (yB - yA) <= reach) {
        if (hitX) *hitX = xA;
        if (hitY) *hitY = yA;
        return 1;
    }
    return 0;
}
