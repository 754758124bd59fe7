// What the ranking tests share: raw pieces of rank.dat and entries to store.
#pragma once

#include <initializer_list>
#include <string>

#include "menu/rank_file.h"

inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Appends raw digit bytes as a stored number: scrambled at their offset, then 0x00.
inline void AppendRawNumber(std::string& file, const std::string& plain) {
    file += ScrambleText(plain, static_cast<long>(file.size()));
    file += '\0';
}

inline RankEntry Entry(int time, int continues, RankDate date = {2025, 12, 31, 23, 59, 58}) {
    RankEntry e;
    e.version = "1.02";
    e.date = date;
    e.time = time;
    e.continues = continues;
    return e;
}
