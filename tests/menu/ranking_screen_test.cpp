// The ranking screen's rows.
#include "menu/ranking_screen.h"

#include "menu_fixture.h"
#include "rank_fixture.h"

namespace {

using RankingScreenTest = MenuTest;

TEST_F(RankingScreenTest, RowsUseTheFourFormats) {
    rankingData = std::make_unique<RankingData>();
    const RankDate date{2026, 1, 2, 3, 4, 5};
    // Times are in milliseconds: 61002 is 1 min 1 s 2 ms and 3723004 is 1 h 2 min 3 s 4 ms. Below
    // and above an hour, each with and without continues, make the four formats.
    rankingData->lists[RankListIndex(Difficulty::Normal, 1, 0)] = {Entry(59999, 0, date), Entry(61002, 12, date),
                                                  Entry(3723004, 0, date), Entry(3723004, 2, date)};
    const auto rows = BuildRankingRows(Difficulty::Normal, 1, 0);
    EXPECT_EQ(rows[0], "        日付      時刻      タイム     ｺﾝﾃﾆｭｰ回数");
    EXPECT_EQ(rows[1], " 1.  2026/01/02 03:04:05    00'59\"999     --");
    EXPECT_EQ(rows[2], " 2.  2026/01/02 03:04:05    01'01\"002    12回");
    EXPECT_EQ(rows[3], " 3.  2026/01/02 03:04:05  1:02'03\"004     --");
    EXPECT_EQ(rows[4], " 4.  2026/01/02 03:04:05  1:02'03\"004    2回");
    // Row 0 is the heading, so a row's index is its rank; places past the four entries show
    // dashes.
    EXPECT_EQ(rows[5], " 5.  --");
    EXPECT_EQ(rows[10], "10.  --");
    EXPECT_EQ(BuildRankingRows(Difficulty::Hard, 1, 0)[1], " 1.  --");
}

}  // namespace
