// The ranking screen's rows, built apart from the drawing.
#pragma once

#include <array>
#include <string>

#include "core/difficulty.h"

// The heading and the ten rows of one list of rankingData as the screen shows them.
std::array<std::string, 11> BuildRankingRows(Difficulty difficulty, int player, int friendChara);
