// Placing characters, enemies and items by their class words.
#pragma once

#include "core/difficulty.h"

class EnemyChara;

// An ally's word (not a slot name) puts a new ally, built for the run's
// difficulty, into charaList.
void PlaceChara(const char* nameArg, int x, int y, int direction, Difficulty difficulty);
void PlaceTargetChara(const char* nameArg, int x, int y, int direction, Difficulty difficulty);
// Builds the enemy for the run's difficulty without linking it; an unknown
// class word is fatal error 7.
EnemyChara* CreateEnemy(const char* className, int x, int y, int direction, Difficulty difficulty);
// Links a prepared enemy at the head of enemyList and empties `prepared`; a
// counted one also raises remainingTargets.
void PlacePreparedEnemy(EnemyChara*& prepared, bool counted);
// Deletes an enemy that was built but never placed.
void DeletePreparedEnemy(EnemyChara* enemy);
void PlaceItem(const char* className, int x, int y);
void SetFriendChara(const char* className);
