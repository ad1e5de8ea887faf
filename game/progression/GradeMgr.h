// The player's grade and the experience within it, both stored: enough
// experience raises the grade by one. Won levels give experience (TaskFeed).
#pragma once
#include <cstdint>
#include <string_view>

#include "game/frame/BroadcastCallBack.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Singleton.h"

namespace game {

class GradeMgr : public Singleton<GradeMgr> {
 public:
  static constexpr int32_t DefaultMaxExp = 100;  // experience needed at grade 0
  static constexpr int32_t GradeMaxExp = 100;    // extra experience needed per grade
  static constexpr std::string_view GRADE = save_key::GRADE;
  static constexpr std::string_view EXP = "GradeExp";  // experience within the grade

  // Grade (default 1) and experience (default 0) from the store, and the need. Sends nothing.
  void Init();
  void Clear() {}

  int32_t CurGrade() const { return m_curGrade; }
  // Stores the grade, recomputes the need, sends GradeChange [int delta, int new].
  void SetCurGrade(int32_t value);
  int32_t CurExp() const { return m_curExp; }
  // Sets the experience; reaching the need carries over into one grade at most,
  // stores it, then sends ExpChange [int delta, int experience, int need].
  void SetCurExp(int32_t value);
  int32_t MaxExp() const { return m_maxExp; }

  void OnExpAdd(const Payload& objs);  // experience += objs[0] (int)
  void MaxExpCalculation();            // need := grade * GradeMaxExp + DefaultMaxExp

 private:
  friend class Singleton<GradeMgr>;
  GradeMgr() = default;

  int32_t m_curGrade = 0;
  int32_t m_maxExp = DefaultMaxExp;
  int32_t m_curExp = 0;
};

}  // namespace game
