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
// The escorts of charaList in list order (the members that walk the map);
// null after the last.
Chara* FirstEscort();
Chara* NextEscort(const Chara* escort);
// Taking an object out of its list without freeing it (its LeaveWorld uses
// these). The object's own next pointer stays: a pass standing on it goes on
// from there.
void UnlinkChara(Chara* chara);
void UnlinkTama(Tama* tama);
void UnlinkItem(Item* item);

// How an object leaves the world, its own update included: at once it leaves
// its list and slots, every CharaPtr to it empties and its kind's leaving
// actions run (LeaveWorld), and it is flagged removed; only freeing it waits
// for the sweep after the pass, so no pass ever stands on freed memory.
// Nothing the second time.
void RemoveFromWorld(Mono* object);
// Frees every removed object. The passes end with it; never call it while a
// pass runs.
void SweepRemovedObjects();

// Removes every member of the list, then sweeps (never during a pass).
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
// destroyed, 3 both (destroyed ones are removed from the world).
int ShotsCollide(Tama* q, Tama* p);
// 1 when the projectile hit (and damaged) the character; a projectile the
// character turned away is removed, and a removed one hits nothing.
int ShotHitsChara(Chara* chara, Tama* p);
// 0 no contact, 1 someone moved, 2 both are immovable.
int PushApart(Chara* a, Chara* b);
// The hit test of two moving circles: first the midpoints of their last moves,
// then their current positions; the hit point lies on A.
int SweptHit(double ra, double rb, double xA, double yA, double prevXA, double prevYA, double xB, double yB,
             double prevXB, double prevYB, double* hitX, double* hitY);
