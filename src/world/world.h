// The routines of the world lists (kept in Stage()) and the two per-frame
// passes of the stage: every object acts (UpdateWorldObjects), then pick-ups,
// projectile hits, body contact and map collision are resolved
// (ResolveWorldInteractions).
#pragma once

#include "world/stage_state.h"

// Pushing at the head of a list; the list owns the object from then on.
void LinkEnemy(EnemyChara* enemy);
void LinkChara(PlayerChara* chara);  // into charaList
Tama* LinkTama(Tama* tama);
Item* LinkItem(Item* item);
// Taking an object out of its list without deleting it (destructors use these).
void UnlinkChara(Chara* chara);
void UnlinkTama(Tama* tama);
void UnlinkItem(Item* item);

// Deletes every member of the list (each destructor unlinks it).
void DeleteCharaList();
void DeleteEnemyList();
void DeleteTamaList();
void DeleteItemList();

// The upper bound of body-contact passes in one frame.
constexpr int kMaxPushPasses = 500;

// Fatal error 8 when no user character was placed.
void UpdateWorldObjects();
void ResolveWorldInteractions();

// q is the later projectile of the pair. 0 nothing, 1 p was destroyed, 2 q was
// destroyed, 3 both.
int ShotsCollide(Tama* q, Tama* p);
// 1 when the projectile hit (and damaged) the character.
int ShotHitsChara(Chara* chara, Tama* p);
// 0 no contact, 1 someone moved, 2 both are immovable.
int PushApart(Chara* a, Chara* b);
// The hit test of two moving circles: first the midpoints of their last moves,
// then their current positions; the hit point lies on A.
int SweptHit(double ra, double rb, double xA, double yA, double prevXA, double prevYA, double xB, double yB,
             double prevXB, double prevYB, double* hitX, double* hitY);
