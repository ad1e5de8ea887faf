// The game's sounds and music; a member's name is its clip's name under "Sound/".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/frame/TypeName.h"

namespace game {

enum class SoundType : int32_t {
  None = 0,
  Click = 1,
  ClickUse = 2,
  Gold = 3,
  Sound1001 = 4,
  Sound1002 = 5,
  Sound1003 = 6,
  Sound1004 = 7,
  Sound1005 = 8,
  Sound1006 = 9,
  Sound1007 = 10,
  Sound1008 = 11,
  Sound1009 = 12,
  Sound1010 = 13,
  Win = 14,
  Break = 15,
  // Past the design's names: the two music loops and the payout, chest, unlock and wheel sounds.
  MusicMain = 16,
  MusicBattle = 17,
  Claim = 18,
  Chest = 19,
  Unlock = 20,
  Spin = 21,
};

inline constexpr std::array<std::string_view, 22> SOUND_TYPE_NAMES{
    "None",      "Click",     "ClickUse",  "Gold",      "Sound1001", "Sound1002",   "Sound1003", "Sound1004",
    "Sound1005", "Sound1006", "Sound1007", "Sound1008", "Sound1009", "Sound1010",   "Win",       "Break",
    "MusicMain", "MusicBattle", "Claim",   "Chest",     "Unlock",    "Spin"};

// The looping music tracks, which are long; every other name is a short one-shot.
inline constexpr bool IsMusic(SoundType type) { return type == SoundType::MusicMain || type == SoundType::MusicBattle; }

// "Win" for SoundType::Win; a value without a name gives its number.
inline std::string SoundTypeName(SoundType type) {
  return NameOrNumber(SOUND_TYPE_NAMES, static_cast<int32_t>(type));
}

}  // namespace game
