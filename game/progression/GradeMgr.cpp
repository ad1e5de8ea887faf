/*
 * Tracks grade and experience, where the need for the next grade is derived from the grade and
 * recomputed whenever it changes.
 */
#include "game/progression/GradeMgr.h"

#include "game/frame/Counters.h"
#include "game/frame/Send.h"

namespace game {

void GradeMgr::Init() {
  m_curGrade = LocalSave::GetInt(GRADE, 1);
  // Needs the grade loaded above; grade 1 gives 200.
  MaxExpCalculation();
  m_curExp = LocalSave::GetInt(EXP, 0);
}

void GradeMgr::SetCurGrade(int32_t value) {
  const int32_t old = m_curGrade;
  m_curGrade = value;
  LocalSave::SetInt(GRADE, value);
  MaxExpCalculation();
  Send::SendMsg(SendType::GradeChange, MakePayload(counters::Delta(old, value), value));
}

void GradeMgr::SetCurExp(int32_t value) {
  const int32_t old = m_curExp;
  m_curExp = value;
  if (value >= m_maxExp) {
    // Subtract before SetCurGrade, which raises m_maxExp. At grade 1, 150 plus 70 makes 220: 20
    // remains, the grade becomes 2, and ExpChange carries 70, 20, 300.
    m_curExp = value - m_maxExp;
    SetCurGrade(counters::SaturatingAdd(m_curGrade, 1));
  }
  LocalSave::SetInt(EXP, m_curExp);
  Send::SendMsg(SendType::ExpChange, MakePayload(counters::Delta(old, value), m_curExp, m_maxExp));
}

void GradeMgr::OnExpAdd(const Payload& objs) {
  if (auto add = PayloadAt<int32_t>(objs, 0)) SetCurExp(counters::SaturatingAdd(m_curExp, *add));
}

void GradeMgr::MaxExpCalculation() {
  m_maxExp = counters::Saturate(static_cast<int64_t>(m_curGrade) * GradeMaxExp + DefaultMaxExp);
}

}  // namespace game
