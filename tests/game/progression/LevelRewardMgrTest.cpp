// The level rewards: the bar that fills by a quarter per won level, the keys
// capped at three, and the chest rule that gives the skin at most once per
// won level, never among the first three chests and always by the ninth.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/LevelRewardMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefShop.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LocalSaveFixture.h"
#include "tests/support/SceneFixture.h"

using namespace game;

namespace {

// Every message the chest room would hear, in order, as text.
class ChestRecorder : public test::BusRecorder {
 public:
  ChestRecorder()
      : BusRecorder({SendType::OpenChest, SendType::ShowChestClose, SendType::TryUnlockSkin, SendType::NewChestKey}) {}
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const Message& m : messages) {
      if (m.type == SendType::OpenChest) {
        out.push_back("OpenChest " + std::to_string(*m.At<int32_t>(0)) + " " + std::to_string(*m.At<int32_t>(1)) +
                      (*m.At<LevelRewardType>(2) == LevelRewardType::Skin ? " Skin" : " Gold"));
      } else if (m.type == SendType::TryUnlockSkin) {
        out.push_back("TryUnlockSkin");
      } else {
        out.push_back("empty");  // ShowChestClose or NewChestKey
      }
    }
    return out;
  }
  // The reward kinds of the OpenChest lines, in order.
  std::vector<LevelRewardType> Kinds() const {
    std::vector<LevelRewardType> out;
    for (const Message& m : messages)
      if (m.type == SendType::OpenChest) out.push_back(*m.At<LevelRewardType>(2));
    return out;
  }
};

class LevelRewardMgrTest : public test::LocalSaveFixture {
 protected:
  void SetUp() override {
    LocalSaveFixture::SetUp();
    engine::test::ResetScene();
    engine::Resources::SetRoot(ENGINE_DEFAULT_ASSETS);
    RefDataMgr::LoadGeneric(RefShop::cacheMap);
    ShopMgr::Instance().InitList();
    CurrencyMgr::Instance().Init();
  }
  static LevelRewardMgr& Rewards() { return LevelRewardMgr::Instance(); }
  static void WinLevel() { Send::SendMsg(SendType::LevelComplete); }
  static void OpenChest(int id) { Send::SendMsg(SendType::TryOpenChest, MakePayload(id, 20, static_cast<engine::ui::RectTransform*>(nullptr))); }
  // Opens all nine chests of the cycle, refilling the keys as the advertisement would.
  static void OpenAllChests() {
    for (int id = 0; id < LevelRewardMgr::CHEST_COUNT; ++id) {
      if (!Rewards().IsKeyEnough()) Send::SendMsg(SendType::AddChestKey);
      OpenChest(id);
    }
  }
  static void UnlockEveryChestSkin() {
    for (ShopItemInfo* info : ShopMgr::Instance().skinInfoList) info->UnLock(false);
  }
};

}  // namespace

TEST_F(LevelRewardMgrTest, AWonLevelAddsAQuarterToTheBarUpToFull) {
  struct Case {
    int stored;
    int wins;
    int expected;
  };
  const Case cases[] = {{0, 1, 25}, {75, 1, 100}, {100, 1, 100}, {0, 4, 100}, {0, 3, 75}, {90, 1, 100}};
  for (const Case& c : cases) {
    LocalSave::SetInt("REWARD_PROGRESS", c.stored);
    Rewards().Init();
    for (int i = 0; i < c.wins; ++i) WinLevel();
    EXPECT_EQ(Rewards().RewardProgress(), c.expected) << c.stored << " + " << c.wins << " wins";
    EXPECT_EQ(LocalSave::GetInt("REWARD_PROGRESS", -1), c.expected);
    EXPECT_FLOAT_EQ(Rewards().GetRewardFill(), c.expected / 100.0f);
    Rewards().Clear();
  }
}

TEST_F(LevelRewardMgrTest, ClearProgressEmptiesTheStoredBar) {
  LocalSave::SetInt("REWARD_PROGRESS", 100);
  Rewards().Init();
  Send::SendMsg(SendType::ClearProgress);
  EXPECT_EQ(Rewards().RewardProgress(), 0);
  Restart();
  Rewards().Init();
  EXPECT_EQ(Rewards().RewardProgress(), 0);
}

TEST_F(LevelRewardMgrTest, KeysPickedUpOnTheTrackStopAtThreeAndPersist) {
  Rewards().Init();
  const int expected[] = {1, 2, 3, 3, 3};
  for (int count : expected) {
    Rewards().AddKeyCount({0, 0, 10});
    EXPECT_EQ(Rewards().KeyCount(), count);
  }
  Restart();
  Rewards().Init();
  EXPECT_EQ(Rewards().KeyCount(), 3);
}

TEST_F(LevelRewardMgrTest, SpendingTheLastKeyAnnouncesTheKeyCountThenTheClose) {
  LocalSave::SetInt("KeyCount", 3);
  Rewards().Init();
  WinLevel();
  ChestRecorder recorder;
  OpenChest(4);
  OpenChest(0);
  OpenChest(8);
  OpenChest(2);  // no key left: ignored
  EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"OpenChest 4 2 Gold", "OpenChest 0 1 Gold",
                                                      "OpenChest 8 0 Gold", "empty"}));
  EXPECT_EQ(Rewards().OpenChestCount(), 3);
  EXPECT_EQ(LocalSave::GetInt("KeyCount", -1), 0);
}

TEST_F(LevelRewardMgrTest, TheKeyAdvertisementRefillsToThreeNotBeyond) {
  for (int held : {0, 1, 3}) {
    LocalSave::SetInt("KeyCount", held);
    Rewards().Init();
    ChestRecorder recorder;
    Send::SendMsg(SendType::AddChestKey);
    EXPECT_EQ(Rewards().KeyCount(), 3) << held;
    EXPECT_EQ(recorder.Lines(), std::vector<std::string>{"empty"});  // NewChestKey
    Rewards().Clear();
  }
}

// Over many seeds: the first three chests give gold, exactly one of the nine
// gives the skin, and it is the skin chosen when the level was won.
TEST_F(LevelRewardMgrTest, EachFullRoomGivesTheSkinExactlyOnceAndNeverInTheFirstThreeChests) {
  Rewards().Init();
  int earlySkins = 0;  // skins from chests 4 to 8: the draws must be able to hit
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    engine::Random::Seed(seed);
    WinLevel();
    const SkinInfo skin = Rewards().CurSkinInfo();
    ASSERT_FALSE(skin.IsEmpty());
    ChestRecorder recorder;
    OpenAllChests();
    const auto kinds = recorder.Kinds();
    ASSERT_EQ(kinds.size(), 9u);
    int skins = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] != LevelRewardType::Skin) continue;
      ++skins;
      EXPECT_GE(i, 3u) << "seed " << seed;
      if (i < 8) ++earlySkins;
    }
    EXPECT_EQ(skins, 1) << "seed " << seed;
    EXPECT_TRUE(Rewards().HasRewardSkin());
    const RefShop& ref = *skin.CurRefShop;
    EXPECT_EQ(ShopMgr::Instance().GetPlayerSkinId(EnumName(ref.ShopType) + EnumName(ref.ShopItemType)), ref.Desc);
    // The skin stays locked here (the chest room unlocks it), so every cycle offers it again.
  }
  EXPECT_GT(earlySkins, 0);
}

TEST_F(LevelRewardMgrTest, TheSkinAnnouncementComesBeforeTheOpenedChest) {
  Rewards().Init();
  WinLevel();
  ChestRecorder recorder;
  OpenAllChests();
  std::vector<std::string> skinLines;
  for (size_t i = 0; i < recorder.Lines().size(); ++i)
    if (recorder.Lines()[i] == "TryUnlockSkin") {
      ASSERT_LT(i + 1, recorder.Lines().size());
      EXPECT_TRUE(recorder.Lines()[i + 1].ends_with("Skin")) << recorder.Lines()[i + 1];
      skinLines.push_back(recorder.Lines()[i + 1]);
    }
  EXPECT_EQ(skinLines.size(), 1u);
}

TEST_F(LevelRewardMgrTest, WithEveryChestSkinUnlockedEveryChestGivesGold) {
  UnlockEveryChestSkin();
  Rewards().Init();
  WinLevel();
  EXPECT_TRUE(Rewards().CurSkinInfo().IsEmpty());
  ChestRecorder recorder;
  OpenAllChests();
  EXPECT_EQ(recorder.Kinds(), std::vector<LevelRewardType>(9, LevelRewardType::Gold));
  EXPECT_FALSE(Rewards().HasRewardSkin());
}

// Chests opened without a won level first (no cycle, so no skin was chosen)
// must give gold rather than a skin that does not exist.
TEST_F(LevelRewardMgrTest, ChestsBeforeAnyWonLevelGiveGold) {
  Rewards().Init();
  ChestRecorder recorder;
  OpenAllChests();
  EXPECT_EQ(recorder.Kinds(), std::vector<LevelRewardType>(9, LevelRewardType::Gold));
}

TEST_F(LevelRewardMgrTest, ANewWonLevelStartsAFreshCycle) {
  Rewards().Init();
  WinLevel();
  OpenAllChests();
  ASSERT_TRUE(Rewards().HasRewardSkin());
  ASSERT_TRUE(Rewards().IsOpenAllChest());
  WinLevel();
  EXPECT_FALSE(Rewards().HasRewardSkin());
  EXPECT_EQ(Rewards().OpenChestCount(), 0);
  EXPECT_FALSE(Rewards().IsOpenAllChest());
}

TEST_F(LevelRewardMgrTest, ChestGoldIsDrawnFromEightToFortyFour) {
  int lowest = 1000, highest = -1;
  for (int i = 0; i < 4000; ++i) {
    const int gold = Rewards().GetChestGold();
    lowest = std::min(lowest, gold);
    highest = std::max(highest, gold);
  }
  EXPECT_EQ(lowest, 8);
  EXPECT_EQ(highest, 44);
}
