// Script files are Shift_JIS (CP932); the rest of the game works in UTF-8.
#pragma once

#include <string>
#include <string_view>

// Converts Shift_JIS bytes to UTF-8. A byte sequence that is not valid
// Shift_JIS (for example a word cut in the middle of a character) becomes '?'.
std::string SjisToUtf8(std::string_view sjis);
// Converts UTF-8 to Shift_JIS bytes; characters without a Shift_JIS form become '?'.
std::string Utf8ToSjis(std::string_view utf8);
