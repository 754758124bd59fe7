// The runner's key scripts: one line per change of the held keys.
#include <sstream>

#include "platform/headless_backend.h"
#include "platform/key_names.h"

namespace platform::detail {

// Turns key script text into the sorted KeyScriptLine list that headless input plays back.
// ParseKeyScript checks each key name through FindKeyName but stores the name itself, and input
// looks it up again in this same table. An entry has either a key code or pad bits, the other
// being 0.
const std::vector<KeyName>& KeyNames() {
    static const std::vector<KeyName> names = {
        {"Esc", key::Esc, 0},       {"A", key::A, 0},           {"S", key::S, 0},
        {"Z", key::Z, 0},           {"X", key::X, 0},           {"F4", key::F4, 0},
        {"Up", key::Up, 0},         {"Down", key::Down, 0},     {"Left", key::Left, 0},
        {"Right", key::Right, 0},   {"Enter", key::Enter, 0},   {"Space", key::Space, 0},
        {"Pad1", 0, 16},            {"Pad2", 0, 32},            {"Pad3", 0, 64},
        {"Pad4", 0, 128},           {"Pad5", 0, 256},           {"Pad6", 0, 512},
        {"Pad7", 0, 1024},          {"Pad8", 0, 2048},          {"Pad9", 0, 4096},
        {"Pad10", 0, 8192},         {"PadUp", 0, pad::Up},      {"PadDown", 0, pad::Down},
        {"PadLeft", 0, pad::Left},  {"PadRight", 0, pad::Right},
    };
    return names;
}

// The match is exact, case included: "esc" finds nothing. The pointer stays valid, as the table is
// static and constant.
const KeyName* FindKeyName(const std::string& name) {
    for (const KeyName& k : KeyNames())
        if (name == k.name) return &k;
    return nullptr;
}

}  // namespace platform::detail

namespace platform {

bool ParseKeyScript(const std::string& text, std::vector<KeyScriptLine>& out, std::string& error) {
    out.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int lastFrame = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the text.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "key script line " + std::to_string(number) + ": " + why + ": " + line;
            // Lines already parsed are dropped, so a caller never gets half a script.
            out.clear();
            return false;
        };
        KeyScriptLine entry;
        std::size_t used = 0;
        try {
            entry.frame = std::stoi(first, &used);
        } catch (...) {
            used = 0;
        }
        // stoi stops at the first non-digit: "12x" uses 2 of 3 characters and is refused. Text
        // without a number, or one too large for int, throws and leaves used at 0.
        if (used != first.size() || entry.frame < 0) return fail("expected a frame number");
        // Equal frames are allowed, so keys and a close can share one.
        if (entry.frame < lastFrame) return fail("frame numbers must not go backwards");
        std::vector<std::string> rest;
        for (std::string word; words >> word;) rest.push_back(word);
        if (rest.empty()) return fail("expected keys, '-' or 'close'");
        // The entry keeps its empty key list, which releases everything from this frame on.
        if (rest.size() == 1 && rest[0] == "-") {
            // all keys released
        } else if (rest.size() == 1 && rest[0] == "close") {
            entry.close = true;
        } else {
            for (const std::string& word : rest) {
                if (!detail::FindKeyName(word)) return fail("unknown key '" + word + "'");
                entry.keys.push_back(word);
            }
        }
        lastFrame = entry.frame;
        out.push_back(std::move(entry));
    }
    error.clear();
    return true;
}

}  // namespace platform
