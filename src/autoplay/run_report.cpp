// The mission and end lines.
#include "autoplay/run_report.h"

#include <cstdio>
#include <optional>

#include "autoplay/autoplay.h"
#include "core/frame.h"

namespace {

// The format must match the values in number and type, so a std::string has to be passed through
// c_str(). The flush pushes each line out at once, even when standard output is a buffered pipe or
// file.
void PrintLine(const char* format, auto... values) {
    std::printf(format, values...);
    std::fflush(stdout);
}

std::string TimeText(int ms) {
    char text[32];
    FormatPlayTime(ms, text, sizeof text);
    return text;
}

// A slot without a character prints "-", which keeps the number of fields in the line the same.
std::string HpText(const std::optional<CharaView>& chara) { return chara ? HpLeftText(chara->hp, chara->maxHp) : "-"; }

std::string RankText(int rank) {
    if (rank == ResultShown::kNotRanked) return "-";
    if (rank == ResultShown::kOutOfRanking) return "out";
    return std::to_string(rank);
}

}  // namespace

void RunReport::OnStageBegin() { stageStartTime_ = playTime; }

// The time counts from OnStageBegin: a stage begun at playTime 60000 and ended at 95000 reports
// 35000 ms, whereas the end line formats playTime itself.
void RunReport::OnStageEnd(StageResult result) {
    const char* outcome = result == StageResult::Cleared ? "clear" : result == StageResult::Failed ? "failure" : "quit";
    PrintLine("mission %s %s time %s continues %d hp %s friend %s\n", map_.c_str(), outcome,
              TimeText(playTime - stageStartTime_).c_str(), GetNormalSyori()->continueCount,
              HpText(view_.User()).c_str(), HpText(view_.Friend()).c_str());
}

void RunReport::AfterScreen(Menu& screen) {
    const std::optional<ResultShown> shown = screen.Shown();
    // Screens that showed no result pass through silently, and finished_ blocks a second end line.
    if (!shown || finished_) return;
    PrintLine("end %s time %s continues %d rank %s rank.dat %s\n", shown->cleared ? "clear" : "failure",
              TimeText(playTime).c_str(), GetNormalSyori()->continueCount, RankText(shown->rank).c_str(),
              shown->rankSaved ? "written" : "unchanged");
    finished_ = true;
}
