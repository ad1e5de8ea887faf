// The score of a run, in memory, and the best score, stored under the name
// of TaskType::BestScore so that tasks of that type can read it.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/frame/LocalSave.h"
#include "game/frame/Singleton.h"

namespace game {

class ScoreMgr : public Singleton<ScoreMgr> {
 public:
  static constexpr std::string_view BEST_SCORE = save_key::BEST_SCORE;

  void Init();  // best score from the store, default 0
  void Clear() {}

  int32_t Score() const { return m_score; }
  void SetScore(int32_t value);  // not stored; sends ScoreChange [int delta, int new]
  int32_t BestScore() const { return m_bestScore; }
  void SetBestScore(int32_t value);  // stored; sends TaskValueChange [TaskType::BestScore]

 private:
  friend class Singleton<ScoreMgr>;
  ScoreMgr() = default;

  int32_t m_score = 0;
  int32_t m_bestScore = 0;
};

}  // namespace game
