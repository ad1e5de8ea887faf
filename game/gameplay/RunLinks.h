// What the track's pick-ups call in other subsystems (the battle screen's tips
// and coin flights, the worn effect skin, the key counter), gathered in one
// place so the contact handlers read as their steps.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

class PickUpLinks {
 public:
  // The battle screen's tip: whether the pick-up pushed a part further onto its side.
  static void ShowAddTip(bool isAngel, bool isAdd);
  // The battle screen's coins flying from the track to the counter.
  static void CreateCoinEffect(bool isAngel, const engine::Vec3& pos, int count);
  // The id of the skin worn in the category key ("AngelEffect"); "0" when none.
  static std::string GetPlayerSkinId(std::string_view key);
  // Counts a key picked up at pos and shows it on the battle screen.
  static void AddKeyCount(const engine::Vec3& pos);
};

}  // namespace game
