// The seam by which the rules reach the screens: the battle screen's tips,
// coin flights, keys and help, the result screen's result, coins and skip,
// and the rating prompt. The rules include this header, never a window; the
// bodies live with the screens (game/ui/screens/RunLinks.cpp). Each looks its
// window up, so a missing window costs nothing, not a crash.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace game {

class RunLinks {
 public:
  // The battle screen's tip: whether the pick-up pushed a part further onto its side.
  static void ShowAddTip(bool isAngel, bool isAdd);
  // The battle screen's coins flying from the track to the counter.
  static void CreateCoinEffect(bool isAngel, const engine::Vec3& pos, int count);
  static void AddKey(int count, const engine::Vec3& worldPos);  // the battle screen's key flight
  static void ShowEnergyFill(bool show);                        // the battle screen's energy bar
  static void SetHelp(bool show);                               // the battle screen's finger hint
  static void CloseBattleWindow();                              // closes the battle screen
  // Lets the result screen skip its wait (a failed run).
  static void SetCanSkip(bool canSkip);
  static void ShowResult(bool isSuccess);  // the result screen's success or failure page
  // The result screen's coin counts: the multiplier, the base earning and the two caches.
  static void SetGoldValue(int32_t mul, int32_t baseValue, int32_t angelAdd, int32_t demonAdd);
  static void OpenRateWindow();  // the rating prompt
};

}  // namespace game
