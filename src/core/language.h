// The language of the interface. Japanese is the game's own: its texts stay
// in the code and are the msgids of the gettext catalogue. English comes from
// the catalogue data/locale/en/LC_MESSAGES/vantrel.mo, built from po/en.po.
// Every interface text goes through Tr, the one place that calls gettext.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class Language { Japanese, English };

// Where the catalogues are, from the working directory (data/ is the
// generated data, or the installed data through the user folder's link).
inline constexpr const char* kLocaleFolder = "data/locale";

// The language the desktop asks for, read as gettext reads the environment:
// the locale of messages is the first set of LC_ALL, LC_MESSAGES and LANG
// ("C" when none is); unless it is C or POSIX, LANGUAGE, a colon list of
// languages most wanted first, comes before it. The first entry naming a
// language the game has (ja..., en...) wins; Japanese only where one names
// Japanese, otherwise English. Null or empty strings are unset variables.
Language LanguageOfEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang);
// The same, from this process's environment.
Language DesktopLanguage();
// "ja" or "en", as given to --lang; nothing for any other word.
std::optional<Language> LanguageOfName(std::string_view name);
// Reads `--lang ja|en` at argv[i]: false when argv[i] is another option;
// otherwise consumes its value (i moves on), sets `language`, and sets error
// when the value is missing or unknown.
bool ReadLanguageOption(int argc, char** argv, int& i, std::optional<Language>& language, std::string& error);
inline constexpr const char* kLanguageUsage = "       [--lang ja|en]\n";

// Makes `language` the one of every Tr from now on. English reads the
// catalogue under localeFolder (made absolute now, so that it is found
// whatever the working directory becomes), whatever locales the machine has;
// a text the catalogue lacks, or a missing or broken catalogue, stays
// Japanese.
void UseLanguage(Language language, const std::string& localeFolder = kLocaleFolder);
Language CurrentLanguage();

// The interface text in the language in use: the Japanese msgid itself, or
// its English translation. The result lives as long as the program.
const char* Tr(const char* msgid) __attribute__((format_arg(1)));
// Marks a msgid kept in a table for the catalogue; it is translated with Tr
// where it is drawn.
constexpr const char* TrNoop(const char* msgid) { return msgid; }

// A data file in the language in use: data/en/<rest> in English where that
// file exists, else the path itself. Paths use backslashes, as scripts name them.
std::string LocalizedDataPath(const std::string& path);
