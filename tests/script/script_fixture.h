// Script tests run in-process on a fresh headless platform, in a temporary
// working folder holding the Shift_JIS script files each test writes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/frame.h"
#include "game_reset.h"
#include "platform/headless_backend.h"
#include "platform/fixtures.h"
#include "platform/platform.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/shift_jis.h"
#include "script/story.h"
#include "support/temp_folder.h"

namespace scripttest {

// Frame services for the tests: 16 ms frames on the virtual clock, the keys of
// the headless platform, and scripted answers for the menus.
class FakeSyori : public Syori {
public:
    void PaceFrame() override {
        SleepMs(16);
        frameTime = 16;
        ++frames;
    }
    int KeyState(int code, int edge) override {
        if (edge == 0) return currentKeys[code];
        return currentKeys[code] == 1 && previousKeys[code] == 0 ? 1 : 0;
    }
    void GetKeyStates(KeyStates out) override {
        for (int code = 0; code < 256; ++code) out[code] = currentKeys[code];
    }
    int SeedRandom() override { return 0; }
    GameOverResult GameOverMenu() override {
        const GameOverResult answer = gameOverAnswers.empty() ? GameOverResult::BackToMenu : gameOverAnswers.front();
        if (!gameOverAnswers.empty()) gameOverAnswers.erase(gameOverAnswers.begin());
        ++gameOverCalls;
        return answer;
    }
    int StorySkip() override { return storySkip; }
    void OnScriptSwitched(const char* fileName) override { switched.push_back(fileName); }
    void OnRelease() override { ++releases; }

    int frames = 0;
    int storySkip = 0;
    std::vector<GameOverResult> gameOverAnswers;
    int gameOverCalls = 0;
    int releases = 0;
    std::vector<std::string> switched;
};

class ScriptTest : public testing::Test, public TempWorkFolder {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ResetGameForTest();
        EnterTempFolder("script");
    }

    void TearDown() override { LeaveTempFolder(); }

    // Starts the test again on a platform that follows this key script.
    static void UseKeyScript(std::vector<platform::KeyScriptLine> lines) {
        platform::HeadlessOptions options;
        options.keyScript = std::move(lines);
        ResetGameForTest(options);
    }

    // Writes a script given in UTF-8 as the Shift_JIS bytes the game reads.
    static void WriteScript(const std::string& name, const std::string& utf8) {
        WriteFile(name, Utf8ToSjis(utf8));
    }

    // Opens a script and parses its first batch, as a run at difficulty does.
    std::unique_ptr<ScriptContext> ParseFirstBatch(const char* path, Difficulty difficulty = Difficulty::Normal) {
        auto context = std::make_unique<ScriptContext>();
        context->difficulty = difficulty;
        scriptContext = context.get();
        currentSyori = &syori;
        context->scriptFile = FileRead_open(path, 0);
        EXPECT_NE(context->scriptFile, 0) << path;
        SetScriptDir(path);
        ParseBatch(*context);
        return context;
    }

    // Parses the next batch of the same run.
    static void ParseNext(ScriptContext& context) {
        DeleteCommands(context);
        ParseBatch(context);
    }

    template <class Command>
    static Command* As(ScriptContext& context, std::size_t index) {
        if (index >= context.commands.size()) return nullptr;
        return dynamic_cast<Command*>(context.commands[index].get());
    }

    FakeSyori syori;
};

// A picture of one colour (0xAARRGGBB).
inline fixtures::Bytes SolidPng(int w, int h, std::uint32_t argb) {
    return fixtures::Png(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), argb));
}

inline testing::Matcher<const std::string&> FatalText(int number, const std::string& text) {
    return testing::HasSubstr("ErrorNo." + std::to_string(number) + ": " + text);
}

}  // namespace scripttest
