// Walks the scripts from the main script the way the game parses them,
// following Goto and GoSub, and checks every command, word, text and file.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "check_support.h"
#include "data_check.h"
#include "reach_check.h"
#include "script/class_word_list.h"

namespace {

// Buffer sizes in bytes, terminator included.
constexpr size_t kCommandWord = 32;
constexpr size_t kSubWord = 60;
constexpr size_t kTargetKind = 32;
constexpr size_t kFileName = 60;
constexpr size_t kClassWord = 60;
constexpr size_t kSpeaker = 40;
constexpr size_t kText = 300;
constexpr size_t kPrefixed = 120;
constexpr size_t kScriptDir = 60;
constexpr size_t kSkippedWord = 1024;  // as the game reads skipped words

// The game's own class words; the slot names and "Nothing" are accepted where
// the game's placing accepts them.
template <class Words>
std::set<std::string> WordSet(const Words& words, std::initializer_list<std::string> more = {}) {
    std::set<std::string> set(words.begin(), words.end());
    set.insert(more);
    return set;
}
const std::set<std::string> kCharaClasses = WordSet(class_word::kPlayers, {class_word::kNothing});
// CharaPut and Target CharaPut also take the allies' words; ControlChara and
// FriendChara only the heroes'.
std::set<std::string> CharaNames() {
    std::set<std::string> names =
        WordSet(class_word::kPlayers, {class_word::kPlayerSlot, class_word::kFriendSlot, class_word::kNothing});
    names.insert(class_word::kAllies.begin(), class_word::kAllies.end());
    return names;
}
const std::set<std::string> kCharaNames = CharaNames();
const std::set<std::string> kEnemyClasses = WordSet(class_word::kEnemies);
const std::set<std::string> kItemClasses = WordSet(class_word::kItems);

class ScriptChecker {
public:
    ScriptChecker(const DataCheckSetup& setup, ProblemList& problems)
        : setup_(setup),
          problems_(problems),
          width_(setup.fontPath, setup.fontSize),
          captionWidth_(setup.fontPath, setup.captionFontSize) {}

    void Run() {
        if (!width_.ok()) problems_.Add(setup_.fontPath, 0, "message font cannot be opened");
        if (!Open(setup_.mainScript, current_)) {
            problems_.Add(setup_.mainScript, 0, "main script not found");
            return;
        }
        scriptDir_ = DirectoryPart(setup_.mainScript);
        seen_.insert(setup_.mainScript);
        std::string word;
        int line = 0;
        for (;;) {
            bool walking = current_.reader.Next(word, line);
            if (!walking) {
                if (inGoSub_) Problem("the GoSub file ends without Return: the script ends here");
            } else if (line != unknownLine_) {  // else the rest of a line that began with a wrong word
                line_ = line;
                walking = Command(word);
            }
            if (!walking) {
                JudgePlacements();
                CloseSelect();
                if (!NextBranch()) return;
            }
        }
    }

private:
    struct File {
        std::string shown;  // the file as a path under the working directory
        WordReader reader;
    };

    bool Open(const std::string& gameName, File& file) {
        file.shown = ToFsPath("", gameName);
        return file.reader.Open(ToFsPath(setup_.workDir, gameName));
    }

    // Takes its place from current_ and line_, so line_ has to be on the offending word before the
    // call.
    void Problem(const std::string& what) { problems_.Add(current_.shown, line_, what); }

    // The four rows of a choice can always be picked, whatever its text; a
    // row whose marker does not follow in the file ends the script.
    void CloseSelect() {
        // Reported at the Select's own file and line, kept in select_, as the walk may be in
        // another file by now.
        if (!select_.open) return;
        for (int row = 1; row <= 4; ++row)
            if (!select_.marked[row])
                problems_.Add(select_.file, select_.line,
                              "choice row " + std::to_string(row) + " has no Case_" + std::to_string(row) +
                                  " after the Select: picking it ends the script");
        select_ = {};
    }

    // The files that case blocks leave by Goto are walked after the file of
    // their Select, each as the walk's own continuation.
    bool NextBranch() {
        while (!branches_.empty()) {
            const auto [name, missionActive] = branches_.front();
            branches_.erase(branches_.begin());
            // Two rows may lead to the same file; it is walked once, with the mission state of the
            // row that came first.
            if (!seen_.insert(name).second) continue;
            File next;
            Open(name, next);
            current_ = std::move(next);
            scriptDir_ = DirectoryPart(name);
            inGoSub_ = false;
            missionActive_ = missionActive;
            unknownLine_ = 0;
            return true;
        }
        return false;
    }

    bool Word(const std::string& what, std::string& word) {
        int line = 0;
        if (current_.reader.Next(word, line)) {
            // line_ follows each argument, so a problem points at the word itself even when the
            // arguments are spread over several lines.
            line_ = line;
            return true;
        }
        Problem("the file ends before the " + what);
        return false;
    }

    bool Sized(const std::string& what, std::string& word, size_t buffer) {
        if (!Word(what, word)) return false;
        // The size is in bytes of the script's own encoding, before ToUtf8, plus one for the
        // terminator: a speaker name of 39 bytes fits in 40, one of 40 is reported.
        if (word.size() + 1 > buffer)
            Problem(what + " '" + ToUtf8(word) + "' is " + std::to_string(word.size()) + " bytes; at most " +
                    std::to_string(buffer - 1) + " fit");
        return true;
    }

    bool Int(const std::string& what, long* value = nullptr) {
        std::string word;
        if (!Word(what, word)) return false;
        char* end = nullptr;
        // strtol stops at the first character that cannot belong to the number: for "12a" end
        // points at the "a" and the word is reported. The value is handed on all the same, 12 here
        // and 0 for a word without digits, so a caller that tests it can add a second problem.
        const long v = std::strtol(word.c_str(), &end, 10);
        if (end == word.c_str() || *end != '\0') Problem(what + " '" + ToUtf8(word) + "' is not a number");
        if (value) *value = v;
        return true;
    }

    bool OneOf(const std::string& what, const std::set<std::string>& allowed, size_t buffer, std::string& word) {
        if (!Sized(what, word, buffer)) return false;
        // A wrong word is reported but stays in word and counts as read, so the caller goes on to
        // the remaining arguments and the walk keeps in step with the script.
        if (!allowed.count(word)) {
            // Built piece by piece: GCC 12 warns falsely on "literal" + temporary here.
            std::string problem = "unknown ";
            problem += what;
            problem += " '";
            Problem(problem + ToUtf8(word) + "'");
        }
        return true;
    }

    // A file name looked for as written and then with each prefix in turn;
    // returns the name that was found ("" when none).
    std::string Resolve(const std::string& what, const std::string& name, const std::vector<std::string>& prefixes) {
        if (std::string bad = BackslashTrailCharacter(name); !bad.empty())
            Problem(what + " has '" + bad + "' whose second Shift_JIS byte is a backslash");
        // Every prefix is measured, even if the name is found as written. With a name of 59 bytes
        // a prefix of 60 still fits, 60 + 59 + 1 = 120, and one of 61 does not.
        for (const std::string& p : prefixes)
            if (p.size() + name.size() + 1 > kPrefixed)
                Problem(what + " with '" + p + "' in front is longer than " + std::to_string(kPrefixed - 1) + " bytes");
        // The name as written wins over the prefixed ones, and an earlier prefix over a later one.
        // For scripts and maps the name returned is also the key in seen_ and maps_.
        if (GameFileExists(setup_.workDir, name)) return name;
        for (const std::string& p : prefixes)
            if (GameFileExists(setup_.workDir, p + name)) return p + name;
        Problem(what + " '" + ToUtf8(name) + "' not found");
        return "";
    }

    // An empty result can mean a missing file or the end of the script; only ended tells them
    // apart. Callers that have to stop at the end pass it, while a missing file, already reported,
    // does not stop them.
    std::string FileArg(const std::string& what, const std::vector<std::string>& prefixes, bool* ended = nullptr) {
        std::string name;
        if (!Sized(what, name, kFileName)) {
            if (ended) *ended = true;
            return "";
        }
        return Resolve(what, name, prefixes);
    }

    // A message: one word, or "{" then one word per line up to "}".
    bool Text(const std::string& what) {
        std::string word;
        if (!Word(what, word)) return false;
        std::vector<std::pair<std::string, int>> lines;
        if (word != "{") {
            lines.emplace_back(word, line_);
        } else {
            // The first word after "{" is always a line, even "}".
            if (!Word(what, word)) return false;
            lines.emplace_back(word, line_);
            for (;;) {
                if (!Word("} closing the " + what, word)) return false;
                if (word == "}") break;
                lines.emplace_back(word, line_);
            }
        }
        // The joined text has one byte between each two lines: three lines of 20 bytes make 2 + 60
        // = 62. With the terminator it has to fit kText, so 299 is the most. lines holds at least
        // one entry here, so the subtraction cannot wrap around.
        size_t joined = lines.size() - 1;
        for (const auto& [text, line] : lines) joined += text.size();
        int lineSave = line_;
        if (joined + 1 > kText)
            Problem(what + " is " + std::to_string(joined) + " bytes joined; at most " + std::to_string(kText - 1) + " fit");
        if (static_cast<int>(lines.size()) > setup_.maxLines) {
            // Index maxLines is the first line too many: with room for 3 and 4 lines given,
            // lines[3] is the fourth.
            line_ = lines[setup_.maxLines].second;
            Problem(what + " has " + std::to_string(lines.size()) + " lines; the box shows " +
                    std::to_string(setup_.maxLines));
        }
        for (const auto& [text, line] : lines) {
            line_ = line;
            std::string utf8 = ToUtf8(text);
            if (std::string bad = BackslashTrailCharacter(text); !bad.empty())
                Problem("'" + bad + "' has a backslash as its second Shift_JIS byte and would break the line there");
            int w = width_.Measure(utf8);
            if (w > setup_.maxLineWidth)
                Problem("line '" + utf8 + "' is " + std::to_string(w) + " px wide; the box fits " +
                        std::to_string(setup_.maxLineWidth));
        }
        line_ = lineSave;
        return true;
    }

    // Caption speaker face milliseconds text: the text is one word, shown on
    // one line beside the face.
    bool Caption() {
        std::string w;
        if (!Sized("speaker name", w, kSpeaker)) return false;
        bool ended = false;
        // Only the end of the file matters here: a face that is not found has been reported by
        // Resolve, and the time and text after it are still checked.
        FileArg("caption face", {scriptDir_, "data\\"}, &ended);
        long time = 0;
        if (ended || !Int("caption time", &time)) return false;
        if (time <= 0) Problem("caption time " + std::to_string(time) + " shows nothing");
        if (!Sized("caption text", w, kText)) return false;
        const std::string utf8 = ToUtf8(w);
        if (w == "{") Problem("a caption is one word on one line: its text cannot be braced");
        if (std::string bad = BackslashTrailCharacter(w); !bad.empty())
            Problem("'" + bad + "' has a backslash as its second Shift_JIS byte");
        if (const int px = captionWidth_.Measure(utf8); px > setup_.maxCaptionWidth)
            Problem("caption '" + utf8 + "' is " + std::to_string(px) + " px wide; the line fits " +
                    std::to_string(setup_.maxCaptionWidth));
        return true;
    }

    bool Comment() {
        std::string word;
        int line = 0;
        while (current_.reader.Next(word, line)) {
            if (word.size() + 1 > kSkippedWord) {
                line_ = line;
                Problem("comment word is longer than " + std::to_string(kSkippedWord - 1) + " bytes");
            }
            if (word.size() >= 2 && word.compare(word.size() - 2, 2, "*/") == 0) return true;
        }
        Problem("comment is not closed: the rest of the file is skipped");
        return false;
    }

    bool SwitchFile(bool isGoSub) {
        std::string name = FileArg(isGoSub ? "GoSub script" : "Goto script", {scriptDir_});
        // There is nothing to switch to and the problem has been reported, so the walk goes on in
        // this file. If the file ended instead, Run's next read finds that out.
        if (name.empty()) return true;
        if (!isGoSub && select_.open) {  // a case block leaves the file: its other cases follow here
            // The rows are alternatives that start from the same point, so the mission state is
            // stored with the name, and this file is read on to reach the next Case_ marker.
            branches_.emplace_back(name, missionActive_);
            return true;
        }
        // Remembering the names keeps scripts that jump to each other from being walked for ever.
        // A GoSub to a known file goes on behind the call, as if it had returned.
        if (!seen_.insert(name).second) return isGoSub;  // already walked; Goto to it ends the walk
        File next;
        Open(name, next);
        if (isGoSub) {
            if (inGoSub_) Problem("GoSub inside a GoSub file: the first caller is never returned to");
            // The reader is moved with its place just behind the GoSub's file name, where Return
            // resumes. There is only one slot, so a nested GoSub overwrites it. scriptDir_ stays
            // the caller's, whereas a Goto changes it to the new file's directory.
            saved_ = std::move(current_);
            inGoSub_ = true;
        } else {
            scriptDir_ = DirectoryPart(name);
            if (scriptDir_.size() + 1 > kScriptDir) Problem("script directory '" + scriptDir_ + "' is too long");
        }
        current_ = std::move(next);
        return true;
    }

    // One command and its arguments; false ends the walk.
    bool Command(const std::string& word) {
        if (word.size() >= 2 && word[0] == '/' && word[1] == '*') return Comment();
        if (word.size() + 1 > kCommandWord) {
            Problem("command word '" + ToUtf8(word) + "' is longer than " + std::to_string(kCommandWord - 1) + " bytes");
            return true;
        }
        std::string w;
        const std::vector<std::string> imageDirs = {scriptDir_};
        const std::vector<std::string> loadDirs = {scriptDir_, "data\\"};
        if (word.size() == 6 && word.compare(0, 5, "Case_") == 0 && word[5] >= '1' && word[5] <= '4') {
            if (select_.open) select_.marked[word[5] - '0'] = true;
            return true;
        }
        if (word == "Stop" || word == "Start") return CheckFlagZone(), JudgePlacements(), true;
        if (word == "EndStory" || word == "HideMesBox" || word == "StartStory" || word == "StopMusic")
            return true;
        if (word == "EndMission") return JudgePlacements(), missionActive_ = false, true;
        if (word == "Goto") return SwitchFile(false);
        if (word == "GoSub") return SwitchFile(true);
        if (word == "Return") {
            if (!inGoSub_) return Problem("Return without GoSub"), true;
            current_ = std::move(saved_);
            inGoSub_ = false;
            return true;
        }
        if (word == "BackGraphSet") {
            if (!Sized("background", w, kFileName)) return false;
            if (w == "Game") {
                if (!missionActive_) Problem("BackGraphSet Game outside a mission");
                return true;
            }
            Resolve("background", w, imageDirs);
            return true;
        }
        if (word == "StartMission" || word == "ChangeMap") {
            std::string map = FileArg("map", imageDirs);
            JudgePlacements();
            if (word == "StartMission") missionActive_ = true, charaListPlaced_ = false, heroes_.clear(), flagSetInMission_ = false;
            noEntry_.clear();  // the map load clears them; the heroes keep their places over a ChangeMap
            shape_ = {};
            if (!map.empty()) {
                if (shapes_.count(map)) {
                    shape_ = shapes_[map];
                } else if (std::find(maps_.begin(), maps_.end(), map) == maps_.end()) {
                    maps_.push_back(map);
                    CheckMapFile(setup_.workDir, map, scriptDir_, problems_, maps_, 0, &shape_);
                } else {  // checked as another map's part: read again only for its blocks
                    ProblemList already;
                    std::vector<std::string> none;
                    CheckMapFile(setup_.workDir, map, scriptDir_, already, none, 0, &shape_);
                }
                shapes_[map] = shape_;
            }
            return true;
        }
        if (word == "CharaPut") {
            if (!OneOf("character name", kCharaNames, kClassWord, w)) return false;
            NoteCharaListPlacing(w);
            return Placed(w, false, 3);
        }
        if (word == "ControlChara" || word == "FriendChara") return OneOf("character class", kCharaClasses, kClassWord, w);
        if (word == "EnemyPut") return OneOf("enemy class", kEnemyClasses, kClassWord, w) && Placed(w, false, 3);
        if (word == "ItemPut") return OneOf("item class", kItemClasses, kClassWord, w) && Placed(w, true, 2);
        if (word == "Target") {
            if (!OneOf("Target kind", {"CharaPut", "EnemyPut"}, kTargetKind, w)) return false;
            const bool ally = w == "CharaPut";
            if (!OneOf(ally ? "character name" : "enemy class", ally ? kCharaNames : kEnemyClasses, kClassWord, w))
                return false;
            if (ally && (w == class_word::kPlayerSlot || w == class_word::kFriendSlot) && !charaListPlaced_)
                Problem("Target CharaPut " + w +
                        " counts nobody: only a class word (or a character placed by one before it) is counted");
            if (ally) NoteCharaListPlacing(w);
            return Placed(w, false, 3);
        }
        if (word == "Mes") {
            if (!OneOf("Mes position", {"L", "R", "Blank", "Double"}, kSubWord, w)) return false;
            int names = w == "Double" ? 2 : (w == "Blank" ? 0 : 1);
            for (int i = 0; i < names; ++i)
                if (!Sized("speaker name", w, kSpeaker)) return false;
            return Text("message");
        }
        if (word == "DoubleMes") return Sized("speaker name", w, kSpeaker) && Sized("speaker name", w, kSpeaker) && Text("message");
        if (word == "Select") {
            CloseSelect();
            select_ = {true, current_.shown, line_, {}};
            return Text("choice text");
        }
        if (word == "NextZyouken")
            return OneOf("clear condition", {"AllDefeat", "AllTargetDefeat", "GotoFragZone", "AllTaketoFragZone", "Reset"},
                         kSubWord, w);
        if (word == "MissZyouken")
            return OneOf("failure condition", {"AllTargetDefeat", "TargetDefeat", "TaketoFragZone", "Reset"}, kSubWord, w);
        if (word == "EffectWait") return OneOf("effect", {"FadeOutWhite"}, kSubWord, w);
        if (word == "TatieDraw") {
            if (!OneOf("portrait side", {"L", "R"}, kSubWord, w) || !OneOf("mirror switch", {"On", "Off"}, kSubWord, w))
                return false;
            bool ended = false;
            FileArg("portrait", imageDirs, &ended);
            return !ended;
        }
        if (word == "TargetHpDraw") return OneOf("switch", {"On", "Off"}, kSubWord, w);
        if (word == "SetFlagZone") return FlagCorner();
        if (word == "NotEnterZone") return NoEntryCorner();
        if (word == "PlayMusic" || word == "PlayMusicWait") {
            bool ended = false;
            FileArg("music", imageDirs, &ended);
            return !ended;
        }
        if (word == "PlaySound") {
            if (!OneOf("PlaySound mode", {"Wait", "Back"}, kSubWord, w)) return false;
            bool ended = false;
            FileArg("sound", loadDirs, &ended);
            return !ended;
        }
        if (word == "SetMiniGraph") {
            bool ended = false;
            FileArg("overlay", loadDirs, &ended);
            return !ended && Ints(3);
        }
        if (word == "Wait") return Int("wait time");
        if (word == "Caption") return Caption();
        Problem("'" + ToUtf8(word) + "' is not a command");
        unknownLine_ = line_;
        return true;
    }

    using Point = std::pair<long, long>;  // world px

    static std::string Shown(const Point& p) { return std::to_string(p.first) + " " + std::to_string(p.second); }

    // An End corner up or to the left of its Start leaves an empty rectangle:
    // a flag zone nobody can stand in, or a no-entry zone that stops nothing.
    void EmptyRectangle(const std::string& what, const Point& start, const Point& end) {
        // Equal coordinates pass, so a rectangle of a single point is not reported. From Start 100
        // 200 an End 90 300 is reported: 90 < 100, although 300 > 200.
        if (end.first < start.first || end.second < start.second)
            Problem(what + " End " + Shown(end) + " lies up or left of its Start " + Shown(start) + ": the rectangle is empty");
    }

    bool CornerArgs(std::string& corner, Point& p) {
        return OneOf("corner", {"Start", "End"}, kSubWord, corner) && Int("number", &p.first) && Int("number", &p.second);
    }

    // The flag zone keeps its corners across missions and may be set in
    // either order, so it is judged when a stage runs.
    bool FlagCorner() {
        std::string corner;
        Point p;
        if (!CornerArgs(corner, p)) return false;
        (corner == "Start" ? flagStart_ : flagEnd_) = p;
        flagSetInMission_ = true;
        return true;
    }

    void CheckFlagZone() {
        if (!flagStart_ || !flagEnd_) return;
        EmptyRectangle("SetFlagZone", *flagStart_, *flagEnd_);
        if (flagSetInMission_ && !heroes_.empty())
            heroes_.push_back({(flagStart_->first + flagEnd_->first) / 2, (flagStart_->second + flagEnd_->second) / 2});
    }

    // A no-entry rectangle is its Start and then its End.
    bool NoEntryCorner() {
        std::string corner;
        Point p;
        if (!CornerArgs(corner, p)) return false;
        if (corner == "Start") {
            noEntryStart_ = p;
        } else if (!noEntryStart_) {
            Problem("NotEnterZone End without a Start");
        } else {
            EmptyRectangle("NotEnterZone", *noEntryStart_, p);
            noEntry_.push_back({noEntryStart_->first, noEntryStart_->second, p.first, p.second});
            noEntryStart_.reset();
        }
        return true;
    }

    // A class word (not a slot name, not "Nothing") puts a character into the
    // mission's side list, which a later Target with a slot name then counts.
    void NoteCharaListPlacing(const std::string& name) {
        if (name != class_word::kPlayerSlot && name != class_word::kFriendSlot && name != class_word::kNothing)
            charaListPlaced_ = true;
    }

    // x and y (and the direction, when count is 3) of a placing, judged
    // against the heroes' reach when the batch it belongs to runs.
    bool Placed(const std::string& word, bool item, int count) {
        const int line = line_;
        long x = 0, y = 0;
        if (!Int("number", &x) || !Int("number", &y) || !Ints(count - 2)) return false;
        if (word == class_word::kNothing) return true;
        if (word == class_word::kPlayerSlot) heroes_.push_back({x, y});
        placements_.push_back({current_.shown, line, word, item, x, y});
        return true;
    }

    void JudgePlacements() {
        CheckPlacements(shape_, noEntry_, heroes_, placements_, problems_);
        placements_.clear();
    }

    bool Ints(int count) {
        for (int i = 0; i < count; ++i)
            if (!Int("number")) return false;
        return true;
    }

    const DataCheckSetup& setup_;
    ProblemList& problems_;
    TextWidth width_;
    TextWidth captionWidth_;
    File current_, saved_;
    bool inGoSub_ = false;
    bool missionActive_ = false;
    bool charaListPlaced_ = false;  // in the current mission
    std::string scriptDir_;
    int line_ = 0;
    int unknownLine_ = 0;
    std::set<std::string> seen_;
    std::vector<std::string> maps_;
    struct PendingSelect {
        bool open = false;
        std::string file;
        int line = 0;
        bool marked[5] = {};  // by row, 1 to 4
    } select_;
    std::vector<std::pair<std::string, bool>> branches_;  // Goto file, mission active at the Goto
    std::optional<Point> flagStart_, flagEnd_, noEntryStart_;
    // The current map and what the heroes' reach is judged by on it.
    MapShape shape_;
    std::map<std::string, MapShape> shapes_;
    std::vector<NoEntryRect> noEntry_;
    bool flagSetInMission_ = false;
    std::vector<Point> heroes_;  // the heroes' start and the flag zones they were sent to, this mission
    std::vector<Placement> placements_;
};

}  // namespace

// The problems are collected in a list that outlives the checker and is handed over at the end; an
// empty result means that none was reported.
std::vector<std::string> CheckGameData(const DataCheckSetup& setup) {
    ProblemList problems;
    ScriptChecker(setup, problems).Run();
    return std::move(problems.items());
}
