// Where the heroes can walk on a mission's map: the placements of items,
// enemies and allies are judged against it.
#pragma once

#include <string>
#include <vector>

#include "check_support.h"

struct NoEntryRect {
    long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Placement {
    std::string file;   // as shown in problems
    int line = 0;
    std::string word;   // class word, or an ally's or a slot's name
    bool item = false;  // ItemPut
    long x = 0, y = 0;
};

using WorldPoint = std::pair<long, long>;

// The map, its no-entry rectangles and where the heroes have been in the
// mission (their start, then the flag zones they were sent to: a zone put up
// behind them later does not cut them off); each placement that stands in a
// high block or out of the heroes' reach from there is one problem. Without
// any such place only the high blocks are judged.
void CheckPlacements(const MapShape& map, const std::vector<NoEntryRect>& zones, const std::vector<WorldPoint>& heroes,
                     const std::vector<Placement>& placements, ProblemList& problems);
