// The word-by-word parser: comments, file switches, the story skip and the
// grouping of commands into batches.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <climits>
#include <cstring>

#include "core/fatal.h"
#include "core/frame.h"
#include "platform/platform.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/script_reader.h"
#include "script/shift_jis.h"

char scriptDir[60] = "";

namespace {

// Large enough for every limit, so that an over-long word can still be shown whole.
constexpr std::size_t kScratchSize = 1024;

// Goto and GoSub within one batch. A batch only ends at StartMission,
// EndMission, Select or the end of a file, so a script that jumps back into
// itself before any of them would parse forever; real scripts switch a few
// times at most.
constexpr int kFileSwitchesPerBatch = 1000;

bool EndsComment(const std::string& word) { return word.size() >= 2 && word.ends_with("*/"); }

void SkipComment(ScriptContext& context) {
    for (;;) {
        const std::string word = ReadScriptWord(context.scriptFile, scriptlimit::kSkippedWord);
        if (word.empty() || EndsComment(word)) return;
    }
}

void SkipStory(ScriptContext& context) {
    for (;;) {
        const std::string word = ReadScriptWord(context.scriptFile, scriptlimit::kSkippedWord);
        if (word.empty() || word == "EndStory") return;
    }
}

// Opens a script named in a script: as written, else under scriptDir.
int OpenScript(const std::string& name, std::string& opened) {
    opened = name;
    int file = FileRead_open(opened.c_str(), 0);
    if (file != 0) return file;
    opened = std::string(scriptDir) + name;
    file = FileRead_open(opened.c_str(), 0);
    if (file == 0) ReportFatalError(4, fatal::kText);
    return file;
}

// Both return the name of the file opened.
std::string Goto(ScriptContext& context) {
    ScriptReader reader(context, "Goto");
    const std::string name = reader.Utf8Argument(scriptlimit::kFileName);
    FileRead_close(context.scriptFile);
    context.scriptFile = 0;
    std::string opened;
    context.scriptFile = OpenScript(name, opened);
    SetScriptDir(opened.c_str());
    currentSyori->OnScriptSwitched(opened.c_str());
    return opened;
}

std::string GoSub(ScriptContext& context) {
    ScriptReader reader(context, "GoSub");
    const std::string name = reader.Utf8Argument(scriptlimit::kFileName);
    // Only one caller is remembered: a GoSub inside a GoSub file forgets the
    // first caller, which is closed here rather than left open.
    if (context.inGoSub && context.returnFile != 0) FileRead_close(context.returnFile);
    context.inGoSub = true;
    context.returnFile = context.scriptFile;
    context.scriptFile = 0;
    std::string opened;
    context.scriptFile = OpenScript(name, opened);
    return opened;
}

void Return(ScriptContext& context) {
    // With no GoSub in effect there is no file to return to.
    if (!context.inGoSub) ReportBadWord("Return");
    FileRead_close(context.scriptFile);
    context.scriptFile = context.returnFile;
    context.returnFile = 0;
    context.inGoSub = false;
}

bool IsCaseMarker(const std::string& word) {
    return word == "Case_1" || word == "Case_2" || word == "Case_3" || word == "Case_4";
}

}  // namespace

std::string ReadScriptWord(int file, std::size_t limit) {
    char scratch[kScratchSize];
    const int length = FileRead_word(file, scratch, sizeof scratch);
    if (length <= 0 && length != -1) return {};
    if (length == -1 || static_cast<std::size_t>(length) >= limit) ReportBadWord(scratch);
    return std::string(scratch, static_cast<std::size_t>(length));
}

void ReportBadWord(std::string_view sjisWord) {
    const std::string detail = SjisToUtf8(sjisWord);
    ReportFatalError(7, fatal::kCommand, detail.c_str());
}

std::string ScriptReader::Argument(std::size_t limit) {
    std::string word = ReadScriptWord(context_.scriptFile, limit);
    if (word.empty()) ReportBadWord(command_);
    return word;
}

std::string ScriptReader::Utf8Argument(std::size_t limit) { return SjisToUtf8(Argument(limit)); }

int ScriptReader::Int() {
    const std::string word = Argument(scriptlimit::kSubWord);
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX) ReportBadWord(word);
    return static_cast<int>(value);
}

namespace {

// A script's words end at blanks, so English scripts write the spaces of
// their texts as underscores; Japanese texts need none and keep theirs.
std::string AsShown(const ScriptContext& context, std::string utf8) {
    if (context.underscoreSpaces) std::replace(utf8.begin(), utf8.end(), '_', ' ');
    return utf8;
}

}  // namespace

std::string ScriptReader::Spoken(std::size_t limit) { return AsShown(context_, Utf8Argument(limit)); }

std::string ScriptReader::Text() {
    const std::string first = Argument(scriptlimit::kText);
    if (first != "{") return AsShown(context_, SjisToUtf8(first));

    // The first word after "{" is always a line, even "}".
    std::string line = Argument(scriptlimit::kText);
    std::size_t sjisLength = line.size();
    std::string text = SjisToUtf8(line);
    for (;;) {
        line = ReadScriptWord(context_.scriptFile, scriptlimit::kText);
        if (line.empty() || line == "}") break;
        sjisLength += 1 + line.size();
        if (sjisLength >= scriptlimit::kText) ReportBadWord(line);
        text += '\\';
        text += SjisToUtf8(line);
    }
    return AsShown(context_, std::move(text));
}

int ScriptReader::SubWord(std::size_t limit, std::initializer_list<std::pair<std::string_view, int>> words) {
    const std::string word = Argument(limit);
    for (const auto& [name, value] : words)
        if (word == name) return value;
    ReportBadWord(word);
}

Difficulty ScriptReader::RunDifficulty() const { return context_.difficulty; }

void SetScriptDir(const char* path) {
    std::string dir;
    const char* piece = path;
    for (const char* p = path;; ++p) {
        if (*p == '\\' || *p == '\0') {
            const bool last = (*p == '\0');
            // The last piece is the file name itself.
            if (!last && p > piece) {
                dir.append(piece, p);
                dir += '\\';
            }
            if (last) break;
            piece = p + 1;
        }
    }
    if (dir.size() >= sizeof scriptDir) ReportFatalError(7, fatal::kCommand, path);
    std::memcpy(scriptDir, dir.c_str(), dir.size() + 1);
}

void ParseBatch(ScriptContext& context) {
    if (context.startMissionPending) {
        context.startMissionPending = false;
        const std::string map = ReadScriptWord(context.scriptFile, scriptlimit::kFileName);
        if (!map.empty()) context.commands.push_back(std::make_unique<Meirei_StartMission>(SjisToUtf8(map)));
    }
    int switches = 0;
    const auto countSwitch = [&switches](const std::string& opened) {
        if (++switches > kFileSwitchesPerBatch) ReportFatalError(7, fatal::kCommand, opened.c_str());
    };
    for (;;) {
        if (FileRead_eof(context.scriptFile)) return;
        const std::string word = ReadScriptWord(context.scriptFile, scriptlimit::kCommandWord);
        if (word.empty()) return;

        if (word.starts_with("/*")) {
            SkipComment(context);
        } else if (IsCaseMarker(word)) {
            // Markers only matter to Select's search.
        } else if (word == "Goto") {
            countSwitch(Goto(context));
        } else if (word == "GoSub") {
            countSwitch(GoSub(context));
        } else if (word == "Return") {
            Return(context);
        } else if (word == "StartStory" && currentSyori->StorySkip() != 0) {
            SkipStory(context);
        } else if (word == "StartMission") {
            context.startMissionPending = true;
            return;
        } else {
            ScriptReader reader(context, word);
            std::unique_ptr<Meirei> command = ParseCommand(word, reader);
            if (!command) ReportBadWord(word);
            context.commands.push_back(std::move(command));
            if (word == "EndMission" || word == "Select") return;
        }
    }
}
