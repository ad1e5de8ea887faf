// Feeds the tasks' progress values from what the player does: the grade (a won
// level gives experience), the best score (a won level's coins times its
// multiplier), the games played (every level that ends, won or lost) and the
// revivals (a failed level skipped for a rewarded ad). Sign-in days come from SignMgr.
#pragma once
#include <cstdint>

#include "game/frame/BroadcastCallBack.h"
#include "game/frame/Singleton.h"

namespace game {

class TaskFeed : public Singleton<TaskFeed> {
 public:
  static constexpr int32_t EXP_PER_WIN = 100;  // experience a won level gives

  // Registers GradeChange and LevelComplete; brings the grade task up to the stored grade.
  void Init();
  void Clear();

  static void GamePlayed();             // a level ended, won or lost
  static void Relived();                // a failed level was skipped for an ad
  static void LevelScored(int32_t score);  // a won level's score; a new best is stored

  void OnGradeChange(const Payload& objs);  // [int change, int new grade]
  void OnLevelComplete(const Payload& objs);

 private:
  friend class Singleton<TaskFeed>;
  TaskFeed() = default;
};

}  // namespace game
