// The stored rankings, one list at a time, chosen by difficulty, character
// and (once unlocked) friend; an entry with a replay is marked, and choosing
// it plays the replay.
#include "menu/ranking_screen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "core/frame.h"
#include "core/language.h"
#include "menu/choices.h"
#include "menu/menu_base.h"
#include "menu/ranking.h"
#include "menu/screens.h"

namespace {

// Shows one ranking list at a time and runs in two modes told apart by a single number: at row 0
// the keys change the filter, above 0 they move through the entries. Each frame of Run reads the
// keys, brings the filter back into range, rebuilds the rows if the filter changed, and then
// draws. Choosing an entry whose replay can be read hands control to the replay viewer, and the
// position saved in placeBeforeReplay puts the next Run back on that entry.
Ranking* theRanking = nullptr;

const char* const kNotPlayable = TrNoop("このリプレイは再生できません");

// Where the screen was when a replay was chosen, to come back to.
struct Place {
    int filter[3];
    int column;
    int row;
};
// Lives outside Run, whose own variables are gone once the replay starts; the next Run takes the
// place and empties it, so it is used once.
std::optional<Place> placeBeforeReplay;

// How the watching ended makes no difference: the way back is this screen.
Menu* BackFromReplay(WatchEnd) { return GetRanking(); }

// The replay of a list's entry, when it has one that plays.
std::optional<Replay> EntryReplay(int listIndex, const RankEntry& entry) {
    // A missing file and an unreadable one give the same empty result.
    ReplayRead read = ReadReplayFile(ReplayFileName(listIndex, entry));
    if (read.error != ReplayError::None) return std::nullopt;
    return std::move(read.replay);
}

// Both flags must be set; without loaded rankings the friend stays locked.
bool FriendSelectUnlocked() {
    return rankingData && rankingData->hardClearFirst && rankingData->hardClearSwordMan;
}

// Made for steps of one: with last 2, a 3 becomes 0 and a -1 becomes 2. It is no modulo, so a
// larger overshoot also lands on the opposite end.
int Wrap(int value, int last) {
    if (value < 0) return last;
    if (value > last) return 0;
    return value;
}

}  // namespace

std::array<std::string, 11> BuildRankingRows(Difficulty difficulty, int player, int friendChara) {
    std::array<std::string, 11> rows;
    // TRANSLATORS: the headings over the ranking's rows, such as
    // " 1.  2026/01/01 00:00:00    00'00"000    3": the menu font is monospaced,
    // so each heading starts above its column. The continues follow "%d回".
    rows[0] = Tr("        日付      時刻      タイム     ｺﾝﾃﾆｭｰ回数");
    const int index = RankListIndex(difficulty, player, friendChara);
    static const std::vector<RankEntry> kNoEntries;
    // Without loaded rankings, or with choices out of range, the list is empty and all ten places
    // show as free.
    const auto& list = (rankingData && index >= 0) ? rankingData->lists[index] : kNoEntries;
    char text[160];
    char row[200];
    for (int n = 1; n <= kRankSlots; ++n) {
        if (n > static_cast<int>(list.size())) {
            std::snprintf(row, sizeof row, "%2d.  --", n);
            rows[n] = row;
            continue;
        }
        const RankEntry& e = list[n - 1];
        const RankDate& d = e.date;
        const auto [hours, minutes, seconds, millis] = SplitPlayTime(e.time);
        char count[32] = " --";
        if (e.continues >= 1) std::snprintf(count, sizeof count, Tr("%d回"), e.continues);
        // Both layouts put four characters between the date and the minutes, two blanks and "1:"
        // or four blanks, so times with a one-digit hour line up with those below an hour.
        if (hours >= 1)
            std::snprintf(text, sizeof text, "%.4d/%.2d/%.2d %.2d:%.2d:%.2d  %d:%.2d'%.2d\"%.3d    %s", d.year, d.month,
                          d.day, d.hour, d.minute, d.second, hours, minutes, seconds, millis, count);
        else
            std::snprintf(text, sizeof text, "%.4d/%.2d/%.2d %.2d:%.2d:%.2d    %.2d'%.2d\"%.3d    %s", d.year, d.month,
                          d.day, d.hour, d.minute, d.second, minutes, seconds, millis, count);
        std::snprintf(row, sizeof row, "%2d.  %s", n, text);
        rows[n] = row;
    }
    return rows;
}

// Clears the pointer so that GetRanking makes a new screen instead of returning a destroyed one.
Ranking::~Ranking() {
    if (theRanking == this) theRanking = nullptr;
}

Menu* GetRanking() {
    if (!theRanking) theRanking = new Ranking();
    return theRanking;
}

Menu* Ranking::Run() {
    SetMenuBlendMode();
    // Filter: difficulty index (0 NORMAL), player, friend; and the selected column.
    int filter[3] = {0, 0, 1};
    // Highest value of each column, inclusive: 2 difficulties x 2 players x 3 friends make the 12
    // lists.
    const int lastValue[3] = {1, 1, 2};
    int column = 1;
    int row = 0;  // 1-10 while an entry is chosen with Z, 0 while the filter is
    if (placeBeforeReplay) {
        std::copy(placeBeforeReplay->filter, placeBeforeReplay->filter + 3, filter);
        column = placeBeforeReplay->column;
        row = placeBeforeReplay->row;
        placeBeforeReplay.reset();
    }
    // The lists do not change while the screen runs: rows are built when the filter changes.
    int rowsFilter[3] = {-1, -1, -1};
    std::array<std::string, 11> rows;
    std::array<bool, 11> hasReplay{};
    int entries = 0;
    bool refused = false;  // the chosen replay would not play
    for (;;) {
        BeginMenuFrame();
        const bool unlocked = FriendSelectUnlocked();
        bool leave = false;
        std::optional<Replay> chosen;
        // Taken before this frame's keys, so it names the list the filter stood on when the key
        // was pressed.
        const int listIndex = RankListIndex(DifficultyOfRow(filter[0]), filter[1], filter[2]);
        if (row > 0) {
            if (Pressed(key::X)) {
                PlayCancelSound();
                row = 0;
            } else if (Pressed(key::Up)) {
                // Wraps within the stored entries: with 4 of them, Up from 1 goes to 4 and Down
                // from 4 goes to 1.
                row = row > 1 ? row - 1 : entries;
            } else if (Pressed(key::Down)) {
                row = row < entries ? row + 1 : 1;
            } else if (Pressed(key::Z) && hasReplay[row]) {
                // hasReplay is set only for stored entries of a valid list, so the lookup needs no
                // further check.
                chosen = EntryReplay(listIndex, rankingData->lists[listIndex][row - 1]);
                // The mark only says that the file existed when the rows were built; reading it
                // can still fail, and the message then stays until the filter changes.
                refused = !chosen;
                if (chosen) PlayDecideSound();
            }
        } else if (Pressed(key::X)) {
            PlayCancelSound();
            leave = true;
        } else if (Pressed(key::Z) && entries > 0) {
            PlayDecideSound();
            row = 1;
        } else if (Pressed(key::Left)) {
            if (column > 0) --column;
        } else if (Pressed(key::Right)) {
            // The friend column can be reached only once it is unlocked; unlike the values, the
            // columns do not wrap.
            if (column < (unlocked ? 2 : 1)) ++column;
        } else if (Pressed(key::Up)) {
            // May step to -1 here; Wrap below brings it back before it is used as an index.
            --filter[column];
        } else if (Pressed(key::Down)) {
            ++filter[column];
        }
        for (int i = 0; i < 3; ++i) filter[i] = Wrap(filter[i], lastValue[i]);
        // Without the friend selection every run had the other character as friend.
        if (!unlocked) filter[2] = filter[1] == 0 ? 1 : 0;
        // rowsFilter starts at -1, which no wrapped filter holds, so the first frame builds the
        // rows too.
        if (!std::equal(filter, filter + 3, rowsFilter)) {
            rows = BuildRankingRows(DifficultyOfRow(filter[0]), filter[1], filter[2]);
            std::copy(filter, filter + 3, rowsFilter);
            // Worked out again because the keys may have moved the filter since listIndex was
            // taken.
            const int index = RankListIndex(DifficultyOfRow(filter[0]), filter[1], filter[2]);
            entries = rankingData && index >= 0 ? static_cast<int>(rankingData->lists[index].size()) : 0;
            hasReplay.fill(false);
            // With an error code passed, exists answers false instead of throwing, and the entry
            // just shows no mark.
            std::error_code error;
            for (int n = 1; n <= entries; ++n)
                hasReplay[n] = std::filesystem::exists(ReplayFileName(index, rankingData->lists[index][n - 1]), error);
            // Keeps a row restored after a replay within the list; with no entries it becomes 0
            // and the keys go to the filter.
            row = std::min(row, entries);
            refused = false;
        }
        if (chosen) {
            placeBeforeReplay = Place{{filter[0], filter[1], filter[2]}, column, row};
            return WatchReplay(std::move(*chosen), &BackFromReplay);
        }

        EndMenuFrame([&] {
            const unsigned green = menu_color::Green();
            DrawMenuBackground();
            DrawMenuHeader(Tr("ランキング"));
            DrawBox(40, 60, 600, 130, menu_color::Black(), 1);
            const int arrowX[3] = {65, 165, 285};
            if (row == 0) {
                DrawFormatStringToHandle(arrowX[column], 65, green, menuFont, "↑");
                DrawFormatStringToHandle(arrowX[column], 105, green, menuFont, "↓");
            }
            DrawFormatStringToHandle(45, 85, green, menuFont, "%s", DifficultyText(DifficultyOfRow(filter[0])));
            DrawFormatStringToHandle(125, 85, green, menuFont, "%s", CharaText(filter[1]));
            DrawFormatStringToHandle(245, 85, green, menuFont, "%s", CharaText(filter[2]));
            DrawBox(40, 150, 600, 400, menu_color::Black(), 1);
            for (int k = 0; k < 11; ++k) {
                DrawFormatStringToHandle(45, 155 + 22 * k, green, menuFont, "%s", rows[k].c_str());
                if (k > 0 && hasReplay[k]) DrawFormatStringToHandle(576, 155 + 22 * k, green, menuFont, "▶");
            }
            // Frames the chosen line: row 3 gives 219 to 241 around the text drawn at 221.
            if (row > 0) DrawBox(42, 153 + 22 * row, 598, 175 + 22 * row, green, 0);
            if (refused) {
                DrawBox(40, 405, 600, 435, menu_color::Black(), 1);
                DrawFormatStringToHandle(45, 410, green, menuFont, "%s", Tr(kNotPlayable));
            }
        });
        // Leaves only after the frame begun above has been ended.
        if (leave) return GetTitle();
    }
}
