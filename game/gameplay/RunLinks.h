// The screens the run and the track's pick-ups reach directly: the battle
// screen's tips and coin flights, and the result screen's skip. Each looks the
// window up by name, so a missing window costs a log line, not a crash.
#pragma once
#include "engine/core/Math.h"

namespace game {

class RunLinks {
 public:
  // The battle screen's tip: whether the pick-up pushed a part further onto its side.
  static void ShowAddTip(bool isAngel, bool isAdd);
  // The battle screen's coins flying from the track to the counter.
  static void CreateCoinEffect(bool isAngel, const engine::Vec3& pos, int count);
  // Lets the result screen skip its wait (a failed run).
  static void SetCanSkip(bool canSkip);
};

}  // namespace game
