// Command-line helpers the tools share.
#pragma once

#include <optional>
#include <string>

namespace tool_args {

// A whole decimal count (0 or more); empty when the text is anything else,
// such as "12x", "-3", "" or a number too big for an int.
inline std::optional<int> ParseCount(const std::string& text) {
    std::size_t used = 0;
    int value = -1;
    try {
        value = std::stoi(text, &used);
    } catch (...) {
        return std::nullopt;
    }
    if (used != text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace tool_args
