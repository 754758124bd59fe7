// The result of a game: a cleared run is ranked and may unlock the story skip
// and the friend selection; the ranking file is rewritten while it shows.
#include "core/frame.h"
#include "core/language.h"
#include "core/replay_door.h"
#include "menu/choices.h"
#include "menu/menu_base.h"
#include "menu/ranking.h"
#include "menu/screens.h"
#include "platform/text_prepare.h"

namespace {

// Shows the outcome of a run and settles what it earns. Starter::Run gets the single Result
// through GetResult, which fills in the run's choices, and Run then takes one of three paths: a
// watched replay repeats its stored rank, a cleared run goes into rankingData, and any other run
// stays unranked. Saving is started before the frame loop and polled inside it, so drawing goes on
// meanwhile.
Result* theResult = nullptr;

// Holds one message per showing; a later assignment in Run replaces an earlier one.
enum class Unlock { None, StorySkip, FriendSelect };

const char* const kHeader = TrNoop("結果発表");
// The order is the row order: Run draws the value for label i at the same height, so both must
// change together.
const char* const kLabels[] = {TrNoop("難易度"), TrNoop("操作キャラ"), TrNoop("味方キャラ"),
                               TrNoop("タイム"), TrNoop("順位"),       TrNoop("コンテニュー回数")};
const char* const kSkipUnlocked[] = {TrNoop("・一部シーンのスキップが選択可能になりました"),
                                     TrNoop("　Optionから設定してください")};
const char* const kFriendUnlocked = TrNoop("・味方キャラの選択が可能になりました");
const char* const kOutOfRankingText = TrNoop("圏外");

}  // namespace

// Strings and font must match what Run draws, so a fixed text added there belongs here too. Times,
// places and continue counts vary and are left out.
void PrepareResultScreen() {
    // Rendering these Japanese strings for the first time took longer than a
    // frame, and the result screen opened with a dropped frame.
    PrepareStringToHandle(Tr(kHeader), menuHeaderFont);
    for (const char* text : kLabels) PrepareStringToHandle(Tr(text), menuFont);
    for (const char* text : kSkipUnlocked) PrepareStringToHandle(Tr(text), menuFont);
    PrepareStringToHandle(Tr(kFriendUnlocked), menuFont);
    for (const char* text : {DifficultyText(Difficulty::Normal), DifficultyText(Difficulty::Hard),
                             CharaText(chara_code::kFirst), CharaText(chara_code::kSwordMan), "--", Tr(kOutOfRankingText)})
        PrepareStringToHandle(text, menuFont);
}

Result::~Result() {
    if (theResult == this) theResult = nullptr;
}

Menu* GetResult(RunState outcome, Difficulty difficulty, int player, int friendChara) {
    // An existing instance is reused, so every field describing the run is overwritten below.
    if (!theResult) theResult = new Result();
    theResult->outcome = outcome;
    theResult->difficulty = difficulty;
    theResult->player = player;
    theResult->friendChara = friendChara;
    return theResult;
}

Menu* Result::Run() {
    SetMenuBlendMode();
    // The instance may still hold the previous showing's values.
    rank = kNotRanked;
    rankSaved = false;
    Unlock unlock = Unlock::None;
    // StartGame zeroes this count, so it covers this run alone.
    const int continues = GetNormalSyori()->continueCount;
    std::optional<Replay> recorded = FinishRecording();
    bool saving = false;
    // Noted before FinishPlayback ends the playback, because the way out at the bottom depends on
    // it.
    const bool watched = Playback() != nullptr;
    if (const Replay* replay = Playback()) {
        // A replay's run is shown as it was; the ranking stays as it is.
        rank = replay->rank;
        rankSaved = replay->rankSaved;
        FinishPlayback();
    } else if (outcome == RunState::Cleared && rankingData) {
        RankingData& data = *rankingData;
        rank = InsertRankEntry(difficulty, player, friendChara, playTime, continues);
        if (data.skipUnlocked == 0) {
            data.skipUnlocked = 1;
            unlock = Unlock::StorySkip;
        }
        // Once both flags are set this block is skipped, so the friend message comes up once.
        // Example: a first clear, on Hard with kFirst, gives StorySkip; a later Hard clear with
        // kSwordMan completes the pair and gives FriendSelect.
        if (difficulty == Difficulty::Hard && !(data.hardClearFirst && data.hardClearSwordMan)) {
            if (player == chara_code::kFirst) data.hardClearFirst = 1;
            if (player == chara_code::kSwordMan) data.hardClearSwordMan = 1;
            if (data.hardClearFirst && data.hardClearSwordMan) unlock = Unlock::FriendSelect;
        }
        // Set even when the run is out of the ranking, since the unlock flags may have changed.
        saving = true;
    }
    if (recorded && rankingData) {
        // These fields must be set before EncodeReplay. rankSaved takes the value of saving
        // because the write has not finished yet.
        recorded->rank = rank;
        recorded->rankSaved = saving;
        recorded->playTime = playTime;
        ReplayToSave replay{EncodeReplay(*recorded), {}};
        const int index = RankListIndex(difficulty, player, friendChara);
        // Places count from 1 and entries from 0: rank 3 reads entry 2. Without a place or a list,
        // entryFile stays empty.
        if (rank >= 1 && index >= 0) replay.entryFile = ReplayFileName(index, rankingData->lists[index][rank - 1]);
        StartRankingSave(&replay, saving);
    } else if (saving) {
        StartRankingSave();
    }
    // True only when a replay is written without the ranking, so at most one of the two flags
    // polls FinishRankingSave.
    bool replaySaving = recorded && rankingData && !saving;

    char timeText[32];
    FormatPlayTime(playTime, timeText, sizeof timeText);
    const unsigned green = menu_color::Green();
    for (;;) {
        BeginMenuFrame();
        const bool leave = Pressed(key::Z) || Pressed(key::A);
        if (leave) PlayDecideSound();
        // The file is written while the screen shows; the screen is left only once it is.
        if (saving && FinishRankingSave(leave)) {
            saving = false;
            rankSaved = true;
        }
        if (replaySaving && FinishRankingSave(leave)) replaySaving = false;
        EndMenuFrame([&] {
            DrawMenuBackground();
            DrawMenuHeader(Tr(kHeader), 16);
            DrawBox(138, 95, 502, 250, menu_color::Black(), 1);
            // Row i sits at 100 + 25 * i, so the place, row 4, is at 200.
            for (int i = 0; i < 6; ++i) DrawRightAligned(308, 100 + 25 * i, green, menuFont, Tr(kLabels[i]));
            DrawFormatStringToHandle(332, 100, green, menuFont, "%s", DifficultyText(difficulty));
            DrawFormatStringToHandle(332, 125, green, menuFont, "%s", CharaText(player));
            DrawFormatStringToHandle(332, 150, green, menuFont, "%s", CharaText(friendChara));
            DrawFormatStringToHandle(332, 175, green, menuFont, "%s", outcome == RunState::Cleared ? timeText : "--");
            if (rank == kNotRanked)
                DrawFormatStringToHandle(332, 200, green, menuFont, "--");
            else if (rank == kOutOfRanking)
                DrawFormatStringToHandle(332, 200, green, menuFont, "%s", Tr(kOutOfRankingText));
            else
                DrawFormatStringToHandle(332, 200, green, menuFont, "%d", rank);
            DrawFormatStringToHandle(332, 225, green, menuFont, "%d", continues);
            if (unlock == Unlock::StorySkip) {
                DrawBox(50, 330, 590, 385, menu_color::Black(), 1);
                DrawFormatStringToHandle(60, 335, green, menuFont, "%s", Tr(kSkipUnlocked[0]));
                DrawFormatStringToHandle(60, 360, green, menuFont, "%s", Tr(kSkipUnlocked[1]));
            } else if (unlock == Unlock::FriendSelect) {
                DrawBox(50, 355, 590, 385, menu_color::Black(), 1);
                DrawFormatStringToHandle(60, 360, green, menuFont, "%s", Tr(kFriendUnlocked));
            }
        });
        // Checked last, so the frame with the key press is still drawn and its save polled.
        if (leave) return watched ? AfterWatching(WatchEnd::Shown) : GetTitle();
    }
}
