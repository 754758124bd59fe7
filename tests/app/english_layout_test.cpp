// The interface in English beside the Japanese: every screen, in each state
// that shows a text of its own, as the player last saw it. Every line of text
// must lie on the screen and across a box drawn under it, clear of the other
// lines, in the font the game draws it in; and every English text of the
// catalogue must have been met on the way (or, for an error, fit the error
// screen), so that no text escapes the check.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/language.h"
#include "menu/choices.h"
#include "menu/screen_fixture.h"
#include "platform/headless_backend.h"
#include "script/ingame_menus.h"

namespace {

struct Seen {
    std::string screen;
    std::vector<platform::DrawnItem> drawing;  // of the last picture presented
};

class EnglishLayoutTest : public ScreenTest {
protected:
    // A fresh platform that keeps what each picture drew, with these keys.
    void Play(const std::string& keys) {
        ReleaseAllMenus();
        ReleaseMenuMedia();
        platform::HeadlessOptions options;
        std::string error;
        ASSERT_TRUE(platform::ParseKeyScript(keys, options.keyScript, error)) << error;
        options.frameLimit = 5000;
        options.recordDrawing = true;
        platform::StartHeadless(options);
        ResetFrameServices();
    }

    void Keep(const std::string& screen) { seen.push_back({screen, platform::Headless().PresentedDrawing()}); }

    static RankEntry Fast(int time) {
        RankEntry e;
        e.version = "1.02";
        e.date = {2025, 12, 31, 23, 59, 59};
        e.time = time;
        return e;
    }

    // Every screen with each of its texts shown once.
    void WalkScreens() {
        Play(Taps({"Z"}));
        GetTitle()->Run();
        Keep("title");
        Play(Taps({"Z"}));
        GetLevelSelect()->Run();
        Keep("difficulty");
        Play(Taps({"Z"}));
        GetPlayerSelect(Difficulty::Normal)->Run();
        Keep("hero");
        Play(Taps({"Z"}));
        Menu* friendSelect = GetMikataSelect(Difficulty::Normal, chara_code::kFirst);
        rankingData->hardClearFirst = rankingData->hardClearSwordMan = 1;
        friendSelect->Run();
        Keep("friend");

        // Ask at start and no skip; full screen and the skip; a window, and the settings not saved.
        const struct {
            std::initializer_list<const char*> keys;
            bool unsaved;
        } optionRuns[] = {{{"X"}, false}, {{"Right", "Down", "Down", "Down", "Right", "X"}, false},
                          {{"Right", "Right", "X"}, true}};
        for (const auto& run : optionRuns) {
            if (run.unsaved) std::filesystem::create_directory("config.ini.tmp");  // config.ini cannot be replaced
            Play(Taps(run.keys));
            windowMode = -1;
            Menu* option = GetOption();
            rankingData->skipUnlocked = 1;
            option->Run();
            Keep(run.unsaved ? "options, not saved" : "options");
            std::filesystem::remove("config.ini.tmp");
        }
        Play(Taps({"Up", "Z"}));  // to the last row, and back
        GetOption();  // the menus' fonts
        keyZ = 0;     // a hand-edited mask naming no button
        KeyConfigScreen();
        Keep("pad buttons");

        Play(Taps({"X"}));
        Menu* ranking = GetRanking();
        InsertRankEntry(Difficulty::Normal, chara_code::kFirst, chara_code::kSwordMan, 3 * 3600000 + 12345, 12);
        InsertRankEntry(Difficulty::Normal, chara_code::kFirst, chara_code::kSwordMan, 1234, 0);
        ranking->Run();
        Keep("records");
        // The first entry's replay is damaged: choosing it says so.
        Play(Taps({"Z", "Z", "X", "X"}));
        ranking = GetRanking();
        const int list = RankListIndex(Difficulty::Normal, chara_code::kFirst, chara_code::kSwordMan);
        InsertRankEntry(Difficulty::Normal, chara_code::kFirst, chara_code::kSwordMan, 1234, 0);
        std::filesystem::create_directory("replays");
        std::ofstream(ReplayFileName(list, rankingData->lists[list][0])) << "VRPL";
        ranking->Run();
        Keep("records, a replay refused");

        struct ResultCase {
            const char* name;
            Difficulty difficulty;
            int player, friendChara;
            bool skipUnlocked, hardClearFirst, rankingFull;
        };
        const ResultCase results[] = {
            {"result, skip unlocked", Difficulty::Normal, chara_code::kFirst, chara_code::kSwordMan, false, false,
             false},
            {"result, friend unlocked", Difficulty::Hard, chara_code::kSwordMan, chara_code::kNone, true, true, false},
            {"result, out of the ranking", Difficulty::Hard, chara_code::kFirst, chara_code::kSwordMan, true, true,
             true},
        };
        for (const ResultCase& c : results) {
            std::filesystem::remove("rank.dat");
            Play(Taps({"Z"}));
            playTime = 3 * 3600000 + 59 * 60000 + 59999;
            Menu* result = GetResult(RunState::Cleared, c.difficulty, c.player, c.friendChara);
            rankingData->skipUnlocked = c.skipUnlocked;
            rankingData->hardClearFirst = c.hardClearFirst;
            if (c.rankingFull)
                rankingData->lists[RankListIndex(c.difficulty, c.player, c.friendChara)].assign(kRankSlots, Fast(1000));
            GetNormalSyori()->continueCount = 99;
            result->Run();
            Keep(c.name);
        }

        Play(Taps({"Z"}));
        RunPauseMenu(*GetNormalSyori());
        Keep("pause");
        Play(Taps({"Z"}));
        RunGameOverMenu(*GetNormalSyori());
        Keep("game over");
    }

    std::vector<Seen> seen;
};

bool Overlap(const platform::DrawnItem& a, const platform::DrawnItem& b) {
    // Cells of one row font overlap their neighbours' by a pixel or two of
    // blank above and below the glyphs; a real collision is more than that.
    constexpr int kSlack = 3;
    const int across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > 0 && down > kSlack;
}

void ExpectFits(const Seen& s) {
    ASSERT_FALSE(s.drawing.empty()) << s.screen;
    for (std::size_t i = 0; i < s.drawing.size(); ++i) {
        const platform::DrawnItem& t = s.drawing[i];
        // The frame rate and play time along the stage's bottom edge are no interface texts.
        if (!t.text || t.y >= 460) continue;
        EXPECT_TRUE(t.x >= 0 && t.x + t.width <= 640) << s.screen << ": \"" << t.line << "\" leaves the screen";
        bool onBox = false;
        for (std::size_t j = 0; j < i && !onBox; ++j) {
            const platform::DrawnItem& b = s.drawing[j];
            onBox = !b.text && b.x <= t.x && t.x + t.width <= b.x + b.width && b.y <= t.y && t.y < b.y + b.height;
        }
        EXPECT_TRUE(onBox) << s.screen << ": \"" << t.line << "\" at " << t.x << "," << t.y << ", " << t.width
                           << " px wide, runs off its box";
        for (std::size_t j = 0; j < i; ++j) {
            const platform::DrawnItem& o = s.drawing[j];
            if (o.text && o.line != t.line && Overlap(o, t))
                ADD_FAILURE() << s.screen << ": \"" << t.line << "\" runs into \"" << o.line << "\"";
        }
    }
}

// The translations of po/en.po (single lines, as the file keeps them), with
// \n, \" and \\ read.
std::vector<std::string> EnglishTexts() {
    std::ifstream in(VANTREL_SOURCE_ROOT "/po/en.po");
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("msgstr \"", 0) != 0 || line == "msgstr \"\"") continue;
        std::string text;
        for (std::size_t i = 8; i + 1 < line.size(); ++i) {
            if (line[i] == '\\' && i + 2 < line.size()) {
                const char next = line[++i];
                text += next == 'n' ? '\n' : next;
            } else {
                text += line[i];
            }
        }
        texts.push_back(text);
    }
    return texts;
}

TEST_F(EnglishLayoutTest, EveryTextFitsItsBoxInBothLanguages) {
    std::set<std::string> englishLines;
    for (const Language language : {Language::Japanese, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Japanese");
        UseLanguage(language, VANTREL_LOCALE_FOLDER);
        seen.clear();
        WalkScreens();
        for (const Seen& s : seen) {
            ExpectFits(s);
            if (language == Language::English)
                for (const auto& item : s.drawing) englishLines.insert(item.line);
        }
    }
    EXPECT_TRUE(englishLines.count("Continue")) << "the walk did not run in English";

    const std::vector<std::string> texts = EnglishTexts();
    ASSERT_GT(texts.size(), 50u);
    const std::set<std::string> notDrawnInTheGame = {Tr("フルスクリーンモードで起動しますか？"), Tr("スクリーン設定")};
    for (const std::string& text : texts) {
        if (notDrawnInTheGame.count(text)) continue;  // the start-up question's dialog
        if (text.ends_with('\n') || text == Tr("何かキーを押してください。")) {
            // The error screen's lines, in the debug text's font.
            EXPECT_LE(GetDrawFormatStringWidth("ErrorNo.%d: %s", 10, text.c_str()), 640) << text;
            continue;
        }
        // A format is met as what it printed: its text up to the first conversion.
        const std::string fixed = text.substr(0, text.find('%'));
        const bool met = std::any_of(englishLines.begin(), englishLines.end(), [&](const std::string& line) {
            return text.find('%') == std::string::npos ? line == text : line.rfind(fixed, 0) == 0;
        });
        EXPECT_TRUE(met) << "\"" << text << "\" was never drawn: the walk does not check it";
    }
}

}  // namespace
