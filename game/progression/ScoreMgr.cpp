/*
 * Holds the run's score in memory only and the best score in memory and store, announcing each
 * change after the new value is in place.
 */
#include "game/progression/ScoreMgr.h"

#include "game/frame/Counters.h"
#include "game/frame/Send.h"
#include "game/refdata/RefEnums.h"

namespace game {

void ScoreMgr::Init() { m_bestScore = LocalSave::GetInt(TaskType::BestScore, 0); }

void ScoreMgr::SetScore(int32_t value) {
  const int32_t old = m_score;
  m_score = value;
  Send::SendMsg(SendType::ScoreChange, MakePayload(counters::Delta(old, value), value));
}

// No comparison is made here: a lower value also replaces the best.
void ScoreMgr::SetBestScore(int32_t value) {
  m_bestScore = value;
  LocalSave::SetInt(TaskType::BestScore, value);
  Send::SendMsg(SendType::TaskValueChange, MakePayload(TaskType::BestScore));
}

}  // namespace game
