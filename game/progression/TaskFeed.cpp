/*
 * Turns play events into stored progress values and hands them to TaskMgr, which announces each
 * change. Games and revivals are counters raised by one, while the grade is copied from GradeMgr
 * at Init and again on each GradeChange. A completed level only adds experience to GradeMgr, and
 * scores go to ScoreMgr.
 */
#include "game/progression/TaskFeed.h"

#include "game/frame/LocalSave.h"
#include "game/frame/MsgListeners.h"
#include "game/frame/Counters.h"
#include "game/progression/GradeMgr.h"
#include "game/progression/ScoreMgr.h"
#include "game/progression/TaskMgr.h"

namespace game {

namespace {

constexpr MsgListener<TaskFeed> LISTENERS[] = {
    {SendType::GradeChange, &TaskFeed::OnGradeChange},
    {SendType::LevelComplete, &TaskFeed::OnLevelComplete},
};

// The count lives only in the store: a saved 4 is read, raised and written back as 5 by
// TaskValueChange.
void AddOne(TaskType type) {
  TaskMgr::Instance().TaskValueChange(type, counters::SaturatingAdd(LocalSave::GetInt(type, 0), 1));
}

}  // namespace

void TaskFeed::Init() {
  RegisterMsgs<TaskFeed>(this, LISTENERS);
  const int32_t grade = GradeMgr::Instance().CurGrade();
  // An equal stored grade is left alone, which spares a write and a message at start-up.
  if (LocalSave::GetInt(TaskType::GradeNum, 0) != grade) TaskMgr::Instance().TaskValueChange(TaskType::GradeNum, grade);
}

void TaskFeed::Clear() {
  UnregisterMsgs<TaskFeed>(this, LISTENERS);
}

void TaskFeed::GamePlayed() { AddOne(TaskType::GameTimes); }

void TaskFeed::Relived() { AddOne(TaskType::ReliveTimes); }

void TaskFeed::LevelScored(int32_t score) {
  ScoreMgr& scores = ScoreMgr::Instance();
  scores.SetScore(score);
  // Strictly greater, so equalling the best stores nothing.
  if (score > scores.BestScore()) scores.SetBestScore(score);
}

void TaskFeed::OnGradeChange(const Payload& objs) {
  if (auto grade = PayloadAt<int32_t>(objs, 1)) TaskMgr::Instance().TaskValueChange(TaskType::GradeNum, *grade);
}

void TaskFeed::OnLevelComplete(const Payload&) {
  GradeMgr& grade = GradeMgr::Instance();
  grade.SetCurExp(counters::SaturatingAdd(grade.CurExp(), EXP_PER_WIN));
}

}  // namespace game
