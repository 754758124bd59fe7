// The English story beside the Japanese one: data/en/test.sin and
// data/en/scripts/ must be the Japanese scripts with only their texts and
// speakers' names translated, so that an English run plays the same
// missions, frame for frame.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check_support.h"
#include "data_check.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEnglishMain = "data\\en\\test.sin";

// One word of a script as the comparison sees it: the words of commands
// compared as they are, and in place of each text or name only its kind.
struct Item {
    enum Kind { Word, Name, Text, Choices, Script } kind = Word;
    std::string word;  // as written; for a braced text its lines, blank-joined
    int line = 0;
    int rows = 1;      // lines of a text
};

class ScriptItems {
public:
    explicit ScriptItems(const std::string& fsPath) { ok_ = reader_.Open(fsPath); }
    bool ok() const { return ok_; }

    // The next item; nothing at the end of the file.
    std::optional<Item> Next() {
        if (!pending_.empty()) {
            Item item = pending_.front();
            pending_.erase(pending_.begin());
            return item;
        }
        std::string word;
        int line = 0;
        for (;;) {
            if (!reader_.Next(word, line)) return std::nullopt;
            if (word.size() < 2 || word.compare(0, 2, "/*") != 0) break;
            SkipComment();
        }
        Item command{Item::Word, word, line};
        if (word == "Mes") {
            if (Queue(Item::Word)) {
                const std::string& position = pending_.back().word;
                const int names = position == "Double" ? 2 : (position == "Blank" ? 0 : 1);
                for (int i = 0; i < names; ++i) Queue(Item::Name);
                QueueText(Item::Text);
            }
        } else if (word == "DoubleMes") {
            Queue(Item::Name) && Queue(Item::Name) && QueueText(Item::Text);
        } else if (word == "Select") {
            QueueText(Item::Choices);
        } else if (word == "Caption") {
            Queue(Item::Name) && Queue(Item::Word) && Queue(Item::Word) && Queue(Item::Text);
        } else if (word == "Goto" || word == "GoSub") {
            Queue(Item::Script);
        }
        return command;
    }

private:
    // As the game reads them: the words after "/*" up to one ending in "*/".
    void SkipComment() {
        std::string word;
        int line = 0;
        while (reader_.Next(word, line))
            if (word.size() >= 2 && word.compare(word.size() - 2, 2, "*/") == 0) return;
    }

    bool Queue(Item::Kind kind) {
        Item item{kind, "", 0};
        if (!reader_.Next(item.word, item.line)) return false;
        pending_.push_back(item);
        return true;
    }

    // One word, or "{" then one line a word up to "}" (the first always a line).
    bool QueueText(Item::Kind kind) {
        if (!Queue(kind)) return false;
        Item& text = pending_.back();
        if (text.word != "{") return true;
        std::string word;
        int line = 0;
        if (!reader_.Next(text.word, text.line)) return false;
        while (reader_.Next(word, line) && word != "}") {
            text.word += " " + word;
            ++text.rows;
        }
        return true;
    }

    WordReader reader_;
    bool ok_ = false;
    std::vector<Item> pending_;
};

std::string Shown(const Item& item) {
    switch (item.kind) {
        case Item::Name: return "a name";
        case Item::Text: return "a text";
        case Item::Choices: return "a choice of " + std::to_string(item.rows) + " rows";
        default: {
            // Built piece by piece: GCC 12 warns falsely on "literal" + temporary here.
            std::string word = "'";
            word += ToUtf8(item.word);
            return word + "'";
        }
    }
}

// An English script names the English one of each script the Japanese names:
// data\en\X for data\X, and a name without the folder as it is, which the
// game looks for in the English script's own folder.
bool SameScript(const std::string& english, const std::string& japanese) {
    const std::string data = "data\\";
    if (japanese.compare(0, data.size(), data) != 0) return english == japanese;
    return english == "data\\en\\" + japanese.substr(data.size());
}

bool Same(const Item& en, const Item& ja) {
    if (en.kind != ja.kind) return false;
    switch (en.kind) {
        case Item::Word: return en.word == ja.word;
        case Item::Script: return SameScript(en.word, ja.word);
        case Item::Choices: return en.rows == ja.rows;
        default: return true;
    }
}

// The first difference of an English script from its Japanese original, and
// any text or name in it that is not ASCII.
void CompareScript(const std::string& workDir, const fs::path& relative, ProblemList& problems) {
    const std::string enShown = (fs::path("data") / "en" / relative).generic_string();
    const std::string jaShown = (fs::path("data") / relative).generic_string();
    ScriptItems en(workDir + "/" + enShown), ja(workDir + "/" + jaShown);
    if (!ja.ok()) return problems.Add(enShown, 0, "has no Japanese original " + jaShown);
    bool differs = false;
    int lastLine = 0;
    for (;;) {
        const std::optional<Item> e = en.Next(), j = ja.Next();
        if (!e && !j) return;
        if (e && e->kind != Item::Word && e->kind != Item::Script) {
            for (const char c : e->word)
                if (static_cast<unsigned char>(c) >= 0x80) {
                    problems.Add(enShown, e->line, "'" + ToUtf8(e->word) + "' is not ASCII");
                    break;
                }
        }
        if (differs) continue;
        if (!e) {
            problems.Add(enShown, lastLine, "ends where " + jaShown + ":" + std::to_string(j->line) + " goes on with " + Shown(*j));
            return;
        }
        lastLine = e->line;
        if (!j) {
            problems.Add(enShown, e->line, Shown(*e) + " after the end of " + jaShown);
            differs = true;
        } else if (!Same(*e, *j)) {
            std::string problem = Shown(*e) + " where " + jaShown + ":" + std::to_string(j->line) + " has " + Shown(*j);
            if (e->kind == Item::Script && j->kind == Item::Script && j->word.compare(0, 5, "data\\") == 0)
                problem += " (the English one is data\\en\\" + j->word.substr(5) + ")";
            problems.Add(enShown, e->line, problem);
            differs = true;
        }
    }
}

}  // namespace

std::vector<std::string> CheckEnglishMirror(const std::string& workDir) {
    ProblemList problems;
    const fs::path english = fs::path(workDir) / "data" / "en";
    std::vector<fs::path> scripts;
    std::error_code ec;
    if (fs::is_directory(english, ec))
        for (const auto& entry : fs::recursive_directory_iterator(english))
            if (entry.is_regular_file() && entry.path().extension() == ".sin")
                scripts.push_back(fs::relative(entry.path(), english));
    std::sort(scripts.begin(), scripts.end());
    for (const fs::path& relative : scripts) CompareScript(workDir, relative, problems);
    return std::move(problems.items());
}

// The walk measures the English texts as written: the game shows their
// underscores as spaces, which the game's font draws as wide.
std::vector<std::string> CheckEnglishData(const DataCheckSetup& setup) {
    if (!GameFileExists(setup.workDir, kEnglishMain)) return {};
    DataCheckSetup english = setup;
    english.mainScript = kEnglishMain;
    std::vector<std::string> problems = CheckGameData(english);
    for (std::string& p : CheckEnglishMirror(setup.workDir)) problems.push_back(std::move(p));
    return problems;
}
