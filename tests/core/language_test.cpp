// The interface's language: the choice from the desktop's environment and
// --lang, and gettext reading the English catalogue whatever the locale.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/language.h"

namespace {

using LanguageTest = AppTest;

constexpr Language ja = Language::Japanese, en = Language::English;

TEST(LanguageChoice, ReadsTheEnvironmentAsGettextDoes) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, en},               // nothing set: the C locale
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", ja},
        {nullptr, nullptr, nullptr, "ja", ja},
        {nullptr, nullptr, nullptr, "ja_JP.eucJP@x", ja},
        {nullptr, nullptr, nullptr, "jaX_JP.UTF-8", en},        // not the code ja
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", en},
        {nullptr, nullptr, nullptr, "C", en},
        {"", "", "", "ja_JP.UTF-8", ja},                          // empty is unset
        {nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8", ja},     // LC_MESSAGES before LANG
        {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", en},  // LC_ALL before both
        {nullptr, "C", nullptr, "ja_JP.UTF-8", en},               // LC_ALL=C is the C locale
        {"ja", "en_US.UTF-8", nullptr, nullptr, ja},              // LANGUAGE first
        {"en", nullptr, nullptr, "ja_JP.UTF-8", en},
        {"ja", nullptr, nullptr, nullptr, en},                     // ignored under the C locale...
        {"ja", "POSIX", nullptr, nullptr, en},
        {"ja", nullptr, nullptr, "C.UTF-8", ja},                   // ...but not under C.UTF-8
        {"fr:de:ja:en", nullptr, nullptr, "en_GB.UTF-8", ja},      // the first language the game has
        {"fr::en_GB:ja", nullptr, nullptr, "ja_JP.UTF-8", en},
        {"fr:de", nullptr, nullptr, "ja_JP.UTF-8", ja},            // none of them: the locale decides
        {"fr:de", nullptr, nullptr, "de_DE.UTF-8", en},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(LanguageChoice, LangOptionTakesJaOrEn) {
    struct Case {
        std::vector<std::string> args;
        std::optional<Language> language;
        bool error;
        int next;  // where i stands afterwards
    };
    const Case cases[] = {
        {{"vantrel", "--lang", "en"}, en, false, 2},
        {{"vantrel", "--lang", "ja"}, ja, false, 2},
        {{"vantrel", "--lang", "EN"}, std::nullopt, true, 2},
        {{"vantrel", "--lang", "en_US"}, std::nullopt, true, 2},
        {{"vantrel", "--lang"}, std::nullopt, true, 1},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        int i = 1;
        std::optional<Language> language;
        std::string error;
        EXPECT_TRUE(ReadLanguageOption(static_cast<int>(argv.size()), argv.data(), i, language, error));
        EXPECT_EQ(language, c.language) << c.args.back();
        EXPECT_EQ(!error.empty(), c.error) << c.args.back();
        EXPECT_EQ(i, c.next) << c.args.back();
    }
    char name[] = "vantrel", other[] = "--autoplay";
    char* argv[] = {name, other};
    int i = 1;
    std::optional<Language> language;
    std::string error;
    EXPECT_FALSE(ReadLanguageOption(2, argv, i, language, error));
    EXPECT_EQ(i, 1);
}

// Sets or unsets (null) an environment variable for one test, and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(LanguageTest, EnglishComesFromTheCatalogueWhateverTheLocale) {
    // The machine may have no English locale; LANG unset or C, and LANGUAGE
    // naming another language, must not keep the catalogue from being read.
    const char* const locales[] = {nullptr, "C", "POSIX", "ja_JP.UTF-8"};
    for (const char* locale : locales) {
        const ScopedEnv lang("LANG", locale), all("LC_ALL", locale), messages("LC_MESSAGES", nullptr),
            language("LANGUAGE", "ja");
        UseLanguage(en, VANTREL_LOCALE_FOLDER);
        EXPECT_EQ(CurrentLanguage(), en);
        EXPECT_STREQ(Tr("戻る"), "Back") << (locale ? locale : "unset");
        EXPECT_STREQ(Tr("：　　%dキー"), ":   button %d");
        EXPECT_STREQ(Tr("画像の読み込みに失敗しました。\n"), "A picture could not be loaded.\n");
    }
    // A text the catalogue does not have, and the empty text, stay as they are.
    EXPECT_STREQ(Tr("　GAME OVER"), "　GAME OVER");
    EXPECT_STREQ(Tr(""), "");
    UseLanguage(ja);
    EXPECT_STREQ(Tr("戻る"), "戻る");
}

TEST_F(LanguageTest, MissingOrBrokenCatalogueFallsBackToJapanese) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        const char* bytes;  // of data/locale/en/LC_MESSAGES/vantrel.mo; null: no file
    } cases[] = {{"missing", nullptr}, {"empty", ""}, {"not a catalogue", "this is not a catalogue\n"}};
    for (const auto& c : cases) {
        const fs::path folder = fs::absolute(std::string("locale_") + c.name);
        fs::create_directories(folder / "en/LC_MESSAGES");
        if (c.bytes) std::ofstream(folder / "en/LC_MESSAGES/vantrel.mo", std::ios::binary) << c.bytes;
        UseLanguage(en, VANTREL_LOCALE_FOLDER);
        ASSERT_STREQ(Tr("戻る"), "Back");  // the real one was read just before
        UseLanguage(en, folder.string());
        EXPECT_STREQ(Tr("戻る"), "戻る") << c.name;
        EXPECT_STREQ(Tr("メニューへ戻る"), "メニューへ戻る") << c.name;
    }
}

TEST_F(LanguageTest, EnglishDataFilesAreUsedWhereTheyExist) {
    namespace fs = std::filesystem;
    fs::create_directories("data/en/story");
    std::ofstream("data/en/story/card.png") << "x";
    UseLanguage(ja);
    EXPECT_EQ(LocalizedDataPath("data\\story\\card.png"), "data\\story\\card.png");
    UseLanguage(en, VANTREL_LOCALE_FOLDER);
    EXPECT_EQ(LocalizedDataPath("data\\story\\card.png"), "data\\en\\story\\card.png");
    EXPECT_EQ(LocalizedDataPath("data\\story\\other.png"), "data\\story\\other.png");
    EXPECT_EQ(LocalizedDataPath("story\\card.png"), "story\\card.png");
}

}  // namespace
