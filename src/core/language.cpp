// The interface's language: chosen from the desktop or --lang, and gettext
// set up so that English is read from the game's own catalogue.
#include "core/language.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kDomain = "vantrel";

Language current = Language::Japanese;

bool IsSet(const char* value) { return value && *value; }

// The language a locale name or LANGUAGE entry names ("ja_JP.UTF-8" is ja);
// nothing for one the game does not have.
std::optional<Language> Named(std::string_view entry) {
    return LanguageOfName(entry.substr(0, entry.find_first_of("_.@")));
}

// gettext reads translations for the locale of messages, and ignores
// LANGUAGE under the C locale. The machine may have no English locale
// installed: C.UTF-8 is not C, comes with the C library, and changes nothing
// but the messages; LANGUAGE=en then picks the catalogue.
void SelectEnglishMessages() {
    for (const char* locale : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_GB.UTF-8"})
        if (std::setlocale(LC_MESSAGES, locale)) break;
    setenv("LANGUAGE", "en", 1);
}

}  // namespace

Language LanguageOfEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    const std::string_view locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : IsSet(lang) ? lang : "C";
    if (locale != "C" && locale != "POSIX" && IsSet(language)) {
        std::string_view list = language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const auto named = Named(list.substr(0, colon))) return *named;
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    return Named(locale).value_or(Language::English);
}

Language DesktopLanguage() {
    return LanguageOfEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                 std::getenv("LANG"));
}

std::optional<Language> LanguageOfName(std::string_view name) {
    if (name == "ja") return Language::Japanese;
    if (name == "en") return Language::English;
    return std::nullopt;
}

bool ReadLanguageOption(int argc, char** argv, int& i, std::optional<Language>& language, std::string& error) {
    if (std::string_view(argv[i]) != "--lang") return false;
    if (i + 1 >= argc) {
        error = "--lang needs a value (ja or en)";
        return true;
    }
    const std::string_view value = argv[++i];
    language = LanguageOfName(value);
    if (!language) error = "bad --lang (expected ja or en): " + std::string(value);
    return true;
}

void UseLanguage(Language language, const std::string& localeFolder) {
    current = language;
    if (language == Language::Japanese) return;
    SelectEnglishMessages();
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(localeFolder, ec);
    if (ec) folder = localeFolder;
    bindtextdomain(kDomain, folder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
}

Language CurrentLanguage() { return current; }

const char* Tr(const char* msgid) {
    if (current == Language::Japanese || !msgid || !*msgid) return msgid;
    return dgettext(kDomain, msgid);
}

std::string LocalizedDataPath(const std::string& path) {
    constexpr std::string_view kData = "data\\";
    if (current != Language::English || !std::string_view(path).starts_with(kData)) return path;
    std::string english = "data\\en\\" + path.substr(kData.size());
    std::string native = english;
    std::replace(native.begin(), native.end(), '\\', '/');
    std::error_code ec;
    return std::filesystem::is_regular_file(native, ec) ? english : path;
}
