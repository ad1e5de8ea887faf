// The score of a run and the stored best score.
#include <gtest/gtest.h>

#include <vector>

#include "game/progression/ScoreMgr.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"

using namespace game;
using game::test::BusRecorder;

namespace {

// Each case starts on an empty store of its own.
using ScoreMgrTest = game::test::LocalSaveFixture;

}  // namespace

TEST_F(ScoreMgrTest, AFreshInstallHasNoBestScore) {
  ScoreMgr::Instance().Init();
  EXPECT_EQ(ScoreMgr::Instance().BestScore(), 0);
}

// Score messages carry the change and the new score: 40 from zero, then 25 - 40 = -15. SetScore
// does not touch the best score; SetBestScore does, and it stores the value before sending the
// task message.
TEST_F(ScoreMgrTest, ScoreIsAnnouncedAndTheBestScoreIsStoredUnderItsTaskName) {
  ScoreMgr& score = ScoreMgr::Instance();
  score.Init();
  BusRecorder rec;
  rec.watchedKey = "BestScore";
  rec.Listen({SendType::ScoreChange, SendType::TaskValueChange});
  score.SetScore(40);
  score.SetScore(25);
  score.SetBestScore(40);
  ASSERT_EQ(rec.messages.size(), 3u);
  EXPECT_EQ(rec.messages[0].ints, (std::vector<int32_t>{40, 40}));
  EXPECT_EQ(rec.messages[1].ints, (std::vector<int32_t>{-15, 25}));
  EXPECT_EQ(rec.messages[2].ints, (std::vector<int32_t>{static_cast<int32_t>(TaskType::BestScore)}));
  EXPECT_EQ(rec.messages[2].stored, 40);
  // The score of a run stays in memory; only the best score has to survive the restart below.
  EXPECT_FALSE(LocalSave::HasKey("Score"));

  Restart();
  score.Init();
  EXPECT_EQ(score.BestScore(), 40);
}
