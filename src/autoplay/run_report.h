// The lines a run prints on standard output, one per mission and one at the
// end, for the autoplay and for a replay played back: the same run prints
// the same lines, which is how a replay checks itself.
#pragma once

#include <string>

#include "menu/menu.h"
#include "script/play_observer.h"
#include "script/play_view.h"

class RunReport final : public PlayObserver, public SceneObserver {
public:
    void OnMapLoaded(const char* name) override { map_ = name; }
    void OnStageBegin() override;
    void OnStageEnd(StageResult result) override;
    // Prints the end line after the result screen, once.
    void AfterScreen(Menu& screen) override;

    bool Finished() const { return finished_; }

private:
    std::string map_ = "-";
    int stageStartTime_ = 0;  // play time when the stage began, ms
    bool finished_ = false;   // the result screen was left
    PlayView view_;
};
