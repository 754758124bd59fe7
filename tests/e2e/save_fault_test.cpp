// Saves interrupted at every file operation, through the runner with a
// preloaded shim that ends the process or fails the operation at the Nth step:
// config.ini and rank.dat are always the old file or the new one, whole; a
// failed write keeps the old one; a stale temporary never survives a save.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <ostream>
#include <string>

#include "game_run.h"

namespace {

struct Save;
void PrintTo(const Save& save, std::ostream* out);

struct Save {
    const char* testName;
    const char* file;
    std::string keys;
    int frames;
    int failedStatus;  // exit status when the save fails before its rename
    const char* old;   // the file before the save; null: what a first save writes
};

// Title "Option", then X leaves it and writes config.ini.
const Save kConfigSave{"ConfigIni", "config.ini",
                       Presses({{1, "Down"}, {3, "Down"}, {5, "Z"}, {9, "X"}}) + "13 close\n", 30, 0,
                       "volumeSound=3\r\n"};
// Start, NORMAL, First: the empty script is cleared at once and the result writes rank.dat.
const Save kRankSave{"RankDat", "rank.dat", Presses({{1, "Z"}, {3, "Z"}, {5, "Z"}}) + "12 close\n", 30, 11,
                     nullptr};

void PrintTo(const Save& save, std::ostream* out) { *out << save.file; }

class FaultedSave : public testing::TestWithParam<Save> {
protected:
    // One run from the old file, with a fault at step `at` (0: none).
    GameRunResult Run(GameDir& dir, const std::string& old, long at, const char* mode) {
        const Save& save = GetParam();
        dir.Write("data/test.sin", "");
        dir.Write(save.file, old);
        setenv("LD_PRELOAD", VANTREL_FAULT_SHIM, 1);
        // The sanitizer runtime must otherwise be the first library loaded.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
        setenv("VANTREL_FAULT_FILE", save.file, 1);
        setenv("VANTREL_FAULT_AT", std::to_string(at).c_str(), 1);
        setenv("VANTREL_FAULT_MODE", mode, 1);
        GameRunResult r = dir.Run(save.keys, save.frames);
        for (const char* name : {"LD_PRELOAD", "VANTREL_FAULT_FILE", "VANTREL_FAULT_AT", "VANTREL_FAULT_MODE"})
            unsetenv(name);
        if (asanOptions_)
            setenv("ASAN_OPTIONS", asanOptions_->c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
        return r;
    }
    void SetUp() override {
        if (const char* options = getenv("ASAN_OPTIONS")) asanOptions_ = std::string(options);
    }
    std::optional<std::string> asanOptions_;
};

TEST_P(FaultedSave, LeavesTheOldOrTheNewFileWhole) {
    const Save& save = GetParam();
    // The old file: given, or what a first clean save writes; the new one: a save over it.
    std::string old = save.old ? save.old : "", fresh;
    if (!save.old) {
        GameDir dir;
        dir.Write("data/test.sin", "");
        ASSERT_EQ(dir.Run(save.keys, save.frames).status, 0);
        old = dir.Read(save.file);
    }
    {
        GameDir dir;
        const GameRunResult r = Run(dir, old, 0, "fail");
        ASSERT_EQ(r.status, 0) << r.err;
        fresh = dir.Read(save.file);
    }
    ASSERT_NE(old, fresh);

    long steps = 0;
    for (long at = 1;; ++at) {
        SCOPED_TRACE("operation " + std::to_string(at));
        bool fired = false;
        for (const char* mode : {"exit", "fail"}) {
            SCOPED_TRACE(mode);
            GameDir dir;
            // A temporary left by an earlier killed save: overwritten, never read.
            dir.Write(std::string(save.file) + ".tmp", "stale");
            const GameRunResult r = Run(dir, old, at, mode);
            const bool faulted = r.err.find("fault: ") != std::string::npos;
            fired = fired || faulted;
            const std::string now = dir.Read(save.file);
            EXPECT_TRUE(now == old || now == fresh) << r.err;
            if (faulted && std::string(mode) == "fail") {
                // A failure before the rename keeps the old file and is reported;
                // the directory sync after it is best effort.
                const bool beforeRename = r.err.find("before rename") != std::string::npos;
                EXPECT_EQ(now, beforeRename ? old : fresh) << r.err;
                EXPECT_EQ(r.status, beforeRename ? save.failedStatus : 0) << r.err;
            }
            if (faulted && std::string(mode) == "exit") {
                EXPECT_EQ(r.status, 99) << r.err;
            }
            if (faulted && std::string(mode) == "exit" && now == old) {
                // The next save over what the killed one left succeeds and cleans up.
                const GameRunResult again = Run(dir, old, 0, "fail");
                EXPECT_EQ(again.status, 0) << again.err;
                EXPECT_EQ(dir.Read(save.file), fresh);
            }
            EXPECT_FALSE(dir.Exists(std::string(save.file) + ".tmp"));
            if (!faulted) {
                EXPECT_EQ(r.status, 0) << r.err;
                EXPECT_EQ(now, fresh);
            }
        }
        if (!fired) break;
        steps = at;
    }
    // open, write, fsync and close of the temporary, the rename, then open,
    // fsync and close of the directory.
    EXPECT_EQ(steps, 8);
}

INSTANTIATE_TEST_SUITE_P(Files, FaultedSave, testing::Values(kConfigSave, kRankSave),
                         [](const testing::TestParamInfo<Save>& info) { return std::string(info.param.testName); });

}  // namespace
