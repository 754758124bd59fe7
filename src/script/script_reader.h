// Reading the words of a script file. Every limit is a buffer size in
// Shift_JIS bytes, terminator included; a word that does not fit is fatal
// error 7 with the word as detail, never a silent cut.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/difficulty.h"

struct ScriptContext;
class Meirei;

namespace scriptlimit {
constexpr std::size_t kCommandWord = 32;
// Words that are read only to be skipped (inside a comment, a skipped story, a
// Select search) are never stored, so they may be as long as any word a
// command takes: a skipped case block holds whole one-word messages.
constexpr std::size_t kSkippedWord = 1024;
constexpr std::size_t kSubWord = 60;
constexpr std::size_t kTargetKind = 32;
constexpr std::size_t kFileName = 60;     // also class and name words of placing commands
constexpr std::size_t kText = 300;        // after joining the lines
constexpr std::size_t kName = 40;
constexpr std::size_t kScriptDir = 60;
constexpr std::size_t kPlayerCharaName = 32;
constexpr std::size_t kFriendCharaName = 30;
}  // namespace scriptlimit

// The next word of the file, as Shift_JIS bytes; empty when none is left.
std::string ReadScriptWord(int file, std::size_t limit);
// Fatal error 7 with the Shift_JIS word, shown in UTF-8, as detail.
[[noreturn]] void ReportBadWord(std::string_view sjisWord);

// Reads the arguments of one command from the script being parsed.
class ScriptReader {
public:
    ScriptReader(ScriptContext& context, std::string_view command) : context_(context), command_(command) {}

    // A word that must be there; the end of the file instead is fatal error 7
    // naming the command.
    std::string Argument(std::size_t limit);
    // A file, class or speaker name, in UTF-8.
    std::string Utf8Argument(std::size_t limit);
    int Int();
    // One word or "{" line ... "}", lines joined by backslashes, in UTF-8.
    std::string Text();
    // A speaker's name or a caption's text, in UTF-8.
    std::string Spoken(std::size_t limit);
    // The value of the sub-word read; any other word is fatal error 7.
    int SubWord(std::size_t limit, std::initializer_list<std::pair<std::string_view, int>> words);
    // The difficulty of the run the commands are read for.
    Difficulty RunDifficulty() const;

private:
    ScriptContext& context_;
    std::string_view command_;
};

// Builds the command for a command word, reading its arguments; null when
// the word is not a command that makes an object.
std::unique_ptr<Meirei> ParseCommand(std::string_view word, ScriptReader& reader);
