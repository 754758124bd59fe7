// Conversions between UTF-8 and Shift_JIS (CP932), through glibc's iconv.
#pragma once

#include <string>

// Converts text; on a character that has no CP932 form (or a malformed
// sequence) returns false and sets badOffset to its byte offset in the input.
bool Utf8ToCp932(const std::string& utf8, std::string& out, size_t& badOffset);
bool Cp932ToUtf8(const std::string& cp932, std::string& out, size_t& badOffset);

// True when the byte starts a two-byte CP932 character.
inline bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
