// The grade and the experience towards the next one.
#include <gtest/gtest.h>

#include <vector>

#include "game/progression/GradeMgr.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"

using namespace game;
using game::test::BusRecorder;

namespace {

// Each case starts on an empty store of its own.
using GradeMgrTest = game::test::LocalSaveFixture;

}  // namespace

// The need is the grade times 100 plus 100, so grade 1 asks for 200.
TEST_F(GradeMgrTest, AFreshInstallIsAtGradeOneNeedingTwoHundred) {
  GradeMgr::Instance().Init();
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  EXPECT_EQ(GradeMgr::Instance().MaxExp(), 200);
}

// Grade 5 needs 5 * 100 + 100 = 600. Experience starts again from zero after Init, while the grade
// comes from the store.
TEST_F(GradeMgrTest, TheGradeIsReadBackFromAReopenedStoreWithNoExperience) {
  GradeMgr::Instance().Init();
  GradeMgr::Instance().SetCurGrade(4);

  Restart();
  LocalSave::SetInt("Grade", 5);  // the reread takes the store's value, not memory's
  GradeMgr::Instance().Init();
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 5);
  EXPECT_EQ(GradeMgr::Instance().MaxExp(), 600);
  EXPECT_EQ(GradeMgr::Instance().CurExp(), 0);
}

// Both the product and the sum have to saturate. The two extreme grades already overflow in the
// multiplication; 21474836 gives 2147483600, which still fits, and only the added 100 goes over.
TEST_F(GradeMgrTest, TheExperienceNeedStopsAtTheIntegerLimitsForAnExtremeGrade) {
  GradeMgr& grade = GradeMgr::Instance();
  grade.Init();
  grade.SetCurGrade(2147483647);
  EXPECT_EQ(grade.MaxExp(), 2147483647);
  grade.SetCurGrade(-2147483647 - 1);
  EXPECT_EQ(grade.MaxExp(), -2147483647 - 1);
  grade.SetCurGrade(21474836);  // 21474836 * 100 + 100 is just past the limit
  EXPECT_EQ(grade.MaxExp(), 2147483647);
}

// Grade 1 needs 200, so 450 leaves 250 for grade 2. That is below the new need of 300, so the
// grade rises no further.
TEST_F(GradeMgrTest, EnoughExperienceRaisesTheGradeByOneAndCarriesTheRest) {
  LocalSave::SetInt("Grade", 1);
  GradeMgr& grade = GradeMgr::Instance();
  grade.Init();
  grade.SetCurExp(150);
  BusRecorder rec;
  rec.watchedKey = "Grade";
  rec.Listen({SendType::GradeChange, SendType::ExpChange});

  grade.SetCurExp(450);
  EXPECT_EQ(grade.CurExp(), 250);
  EXPECT_EQ(grade.CurGrade(), 2);
  EXPECT_EQ(grade.MaxExp(), 300);
  ASSERT_EQ(rec.messages.size(), 2u);
  EXPECT_EQ(rec.messages[0].ints, (std::vector<int32_t>{1, 2}));          // GradeChange first
  EXPECT_EQ(rec.messages[1].ints, (std::vector<int32_t>{300, 250, 300}));  // then ExpChange
  // The new grade is already in the store when GradeChange arrives, so a listener may read it
  // there.
  EXPECT_EQ(rec.messages[0].stored, 2);

  // The handler adds to the current experience instead of replacing it: 250 + 10 = 260, still
  // short of 300.
  grade.OnExpAdd(MakePayload(int32_t{10}));
  EXPECT_EQ(grade.CurExp(), 260);
  EXPECT_EQ(grade.CurGrade(), 2);
}
