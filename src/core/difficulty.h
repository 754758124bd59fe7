// The difficulty chosen for a game. It belongs to the run: the script run is
// given it, hands it to every enemy it places, and the enemy's projectiles
// copy it from their shooter. The values are the codes the menus and
// rank.dat use.
#pragma once

enum class Difficulty { Normal = 2, Hard = 3 };
