// The words the placing commands accept for a class, on their own so that the
// data checker knows the same words without the game's classes. class_words.cpp
// pairs each word with its class; a static_assert there keeps both in step.
#pragma once

#include <array>
#include <string_view>

namespace class_word {

inline constexpr std::array<std::string_view, 2> kPlayers = {"First", "SwordMan"};
// The first seven are the original cast; the words after them are the game's
// own additions, which no original script names.
inline constexpr std::array<std::string_view, 11> kEnemies = {"Slime", "RedSlime",   "BigSlime",    "TankSlime",
                                                              "Toge",  "Core",       "DarkDragon",  "Mage",
                                                              "Bat",   "ShieldSlime", "Sorcerer"};
inline constexpr std::array<std::string_view, 1> kItems = {"HpRecovery"};
// Player-side characters that are no hero: CharaPut and Target CharaPut put
// them into the mission's side list by their word; neither ControlChara nor
// FriendChara takes them.
inline constexpr std::array<std::string_view, 1> kAllies = {"Scholar"};

// Names that stand for a character slot rather than a class: the user's and the
// friend's class words, and no character at all (nothing is placed).
inline constexpr char kPlayerSlot[] = "Player";
inline constexpr char kFriendSlot[] = "Friend";
inline constexpr char kNothing[] = "Nothing";

}  // namespace class_word
