/*
 * Helpers for the script and map checks: they split a file into words with line numbers, turn the
 * game's backslash names into paths on disk, find characters that hide a backslash, and measure
 * text in a font. WordReader loads the whole file in Open, and Next then moves a cursor through
 * it, so Open has to succeed first. The name helpers keep no state between calls.
 */
#include "check_support.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sjis.h"

namespace fs = std::filesystem;

bool WordReader::Open(const std::string& fsPath) {
    std::ifstream in(fsPath, std::ios::binary);
    if (!in) return false;
    std::stringstream all;
    all << in.rdbuf();
    bytes_ = all.str();
    pos_ = 0;
    line_ = 1;
    return true;
}

// At the end of the file word and line keep their old values, so a caller still holds the line of
// the last word.
bool WordReader::Next(std::string& word, int& line) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (pos_ < bytes_.size() && blank(bytes_[pos_])) {
        if (bytes_[pos_] == '\n') ++line_;
        ++pos_;
    }
    if (pos_ >= bytes_.size()) return false;
    size_t start = pos_;
    while (pos_ < bytes_.size() && !blank(bytes_[pos_])) ++pos_;
    word = bytes_.substr(start, pos_ - start);
    line = line_;
    return true;
}

std::string ToFsPath(const std::string& workDir, const std::string& gameName) {
    std::string relative = gameName;
    for (char& c : relative)
        if (c == '\\') c = '/';
    return (fs::path(workDir) / relative).string();
}

bool GameFileExists(const std::string& workDir, const std::string& gameName) {
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as missing instead of
    // throwing.
    return !gameName.empty() && fs::is_regular_file(ToFsPath(workDir, gameName), ec);
}

std::string DirectoryPart(const std::string& gameName) {
    std::string dir, piece, last;
    std::stringstream pieces(gameName);
    std::vector<std::string> parts;
    while (std::getline(pieces, piece, '\\'))
        if (!piece.empty()) parts.push_back(piece);
    // "data\map\a.txt" gives "data\map\", and a bare "a.txt" gives "". Empty pieces were dropped
    // above, so doubled backslashes collapse into one.
    for (size_t i = 0; i + 1 < parts.size(); ++i) dir += parts[i] + "\\";
    return dir;
}

std::string BackslashTrailCharacter(const std::string& cp932) {
    for (size_t i = 0; i + 1 < cp932.size(); ++i) {
        if (!IsCp932LeadByte(static_cast<unsigned char>(cp932[i]))) continue;
        if (cp932[i + 1] == '\\') return ToUtf8(cp932.substr(i, 2));
        // Steps over the second byte too, or it could be taken for the lead byte of the next
        // character.
        ++i;
    }
    return "";
}

std::string ToUtf8(const std::string& cp932) {
    std::string out;
    size_t bad = 0;
    if (!Cp932ToUtf8(cp932, out, bad)) return out + "?";
    return out;
}

TextWidth::TextWidth(const std::string& fontPath, int size) {
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    font_ = TTF_OpenFont(fontPath.c_str(), size);
}

TextWidth::~TextWidth() {
    if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

int TextWidth::Measure(const std::string& utf8) const {
    int w = 0, h = 0;
    // 0 also stands for a failure, which would pass any width limit, so callers need ok() first.
    if (!font_ || TTF_SizeUTF8(static_cast<TTF_Font*>(font_), utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}
