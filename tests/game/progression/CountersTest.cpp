/*
 * Runs the gold, grade and score counters against a local store and the message bus together. A
 * typical case initialises a manager, attaches a BusRecorder, changes a value and then checks the
 * getter, the payload and what the store held when the message arrived. The managers are shared
 * instances, so Init is what makes them take their values from the current store. Cases about
 * persistence call Restart and then Init again before reading. A recorder hears only what is sent
 * after Listen, so setup changes are made before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/LocalSave.h"
#include "game/frame/Send.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/GradeMgr.h"
#include "game/progression/ScoreMgr.h"
#include "tests/support/LocalSaveFixture.h"

using namespace game;

namespace {

// Records every message of the identifiers it listens to, with the store's
// value of one key at the moment the message arrived.
struct BusRecorder {
  struct Entry {
    // Stays at its default value because OnAny receives only the payload. Tell entries apart by
    // their order or their integers.
    SendType type;
    std::vector<int32_t> ints;
    // Read inside the callback, so it shows whether the store was written before the message went
    // out.
    int storedAtSend;
  };
  std::vector<Entry> entries;
  SendType current{};
  // Looked up when each message arrives, so set it before the change under test.
  std::string watchedKey = "Gold";

  void Listen(std::initializer_list<SendType> types) {
    for (SendType t : types) {
      // One method per identifier would be noisy; the payload carries all we check.
      Send::RegisterMsg(t, BroadcastCallBack(this, &BusRecorder::OnAny));
      // Remembered so that the destructor can remove exactly these registrations.
      listened.push_back(t);
    }
  }
  void OnAny(const Payload& objs) {
    // The fallback of -999 sets a missing key apart from a stored zero.
    Entry e{SendType{}, {}, LocalSave::GetInt(watchedKey, -999)};
    for (const auto& v : objs) {
      // The pointer form of any_cast gives null unless the type matches exactly, so values of
      // other types are skipped without an exception.
      if (const int32_t* i = std::any_cast<int32_t>(&v)) e.ints.push_back(*i);
      // An enum inside std::any does not match int32_t, so a TaskType needs its own cast before it
      // can join the integers.
      if (const TaskType* t = std::any_cast<TaskType>(&v)) e.ints.push_back(static_cast<int32_t>(*t));
    }
    entries.push_back(e);
  }
  std::vector<SendType> listened;

  BusRecorder() = default;
  // The bus holds callbacks bound to this address. A copy would carry the same list without being
  // registered itself.
  BusRecorder(const BusRecorder&) = delete;
  // Ends the registrations before the object goes away, so the bus cannot call into a dead
  // recorder.
  ~BusRecorder() {
    for (SendType t : listened) Send::UnregisterMsg(t, BroadcastCallBack(this, &BusRecorder::OnAny));
  }
};

using StoreFixture = game::test::LocalSaveFixture;

}  // namespace

TEST_F(StoreFixture, AFreshInstallHasNoGoldOfEitherKindAndGradeOne) {
  CurrencyMgr::Instance().Init();
  GradeMgr::Instance().Init();
  ScoreMgr::Instance().Init();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  EXPECT_EQ(CurrencyMgr::Instance().DemonGold(), 0);
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  // The need is grade * 100 + 100, so grade 1 needs 200.
  EXPECT_EQ(GradeMgr::Instance().MaxExp(), 200);
  EXPECT_EQ(ScoreMgr::Instance().BestScore(), 0);
}

TEST_F(StoreFixture, SettingABalanceStoresItBeforeAnnouncingTheChange) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  currency.SetGold(10);
  BusRecorder rec;
  rec.Listen({SendType::GoldChange});
  currency.SetGold(4);
  ASSERT_EQ(rec.entries.size(), 1u);
  // The payload is the change followed by the new balance: 4 - 10 = -6, then 4.
  EXPECT_EQ(rec.entries[0].ints, (std::vector<int32_t>{-6, 4}));
  EXPECT_EQ(rec.entries[0].storedAtSend, 4);
}

TEST_F(StoreFixture, AddGoldPaysTheSideItNamesAndNothingForHair) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  // One recorder per currency, since each watches a single key and entries do not tell which
  // identifier they came from.
  BusRecorder angel, demon;
  angel.Listen({SendType::GoldChange});
  demon.watchedKey = "DemonGold";
  demon.Listen({SendType::DemonGoldChange});

  currency.AddGold(ShopType::Angel, 300);
  currency.AddGold(ShopType::Demon, 150);
  currency.AddGold(ShopType::Hair, 100);
  currency.AddGold(ShopType::Angel, 0);       // still announced
  currency.AddGold(ShopType::Demon, -150);    // spending is a negative add

  EXPECT_EQ(currency.Gold(), 300);
  EXPECT_EQ(currency.DemonGold(), 0);
  // Two entries are the payments of 300 and 0. The hair payment reached neither recorder.
  ASSERT_EQ(angel.entries.size(), 2u);
  EXPECT_EQ(angel.entries[0].ints, (std::vector<int32_t>{300, 300}));
  EXPECT_EQ(angel.entries[1].ints, (std::vector<int32_t>{0, 300}));
  ASSERT_EQ(demon.entries.size(), 2u);
  EXPECT_EQ(demon.entries[0].ints, (std::vector<int32_t>{150, 150}));
  EXPECT_EQ(demon.entries[1].ints, (std::vector<int32_t>{-150, 0}));
  EXPECT_EQ(demon.entries[1].storedAtSend, 0);
}

TEST_F(StoreFixture, BalancesAndGradeAreReadBackFromAReopenedStore) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  currency.AddGold(ShopType::Angel, 77);
  currency.AddGold(ShopType::Demon, 12);
  GradeMgr::Instance().Init();
  GradeMgr::Instance().SetCurGrade(4);

  Restart();
  // Written behind the manager's back: a manager that kept its old value would still report 77.
  LocalSave::SetInt("Gold", 78);  // the reread takes the store's value, not memory's
  currency.Init();
  GradeMgr::Instance().Init();
  EXPECT_EQ(currency.Gold(), 78);
  EXPECT_EQ(currency.DemonGold(), 12);
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 4);
  EXPECT_EQ(GradeMgr::Instance().MaxExp(), 500);
  // Experience starts again at zero after Init, while the grade survives.
  EXPECT_EQ(GradeMgr::Instance().CurExp(), 0);
}

TEST_F(StoreFixture, TheCoinCachesAreNeverStoredAndClearTogether) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  currency.angelGoldCache = 5;
  currency.demonGoldCache = 3;
  currency.AddGold(ShopType::Angel, 1);
  EXPECT_EQ(currency.angelGoldCache, 5);  // paying gold does not touch the caches
  currency.ClearCache();
  EXPECT_EQ(currency.angelGoldCache, 0);
  EXPECT_EQ(currency.demonGoldCache, 0);
}

TEST_F(StoreFixture, BalancesStopAtTheIntegerLimitsInsteadOfWrapping) {
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  currency.SetGold(2147483600);
  // The true sum is 953 past the largest int, so the balance must stop there and not wrap to a
  // negative number.
  currency.AddGold(ShopType::Angel, 1000);
  EXPECT_EQ(currency.Gold(), 2147483647);
  currency.SetDemonGold(-2147483600);
  currency.AddGold(ShopType::Demon, -1000);
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest value has no
  // plain literal.
  EXPECT_EQ(currency.DemonGold(), -2147483647 - 1);
}

TEST_F(StoreFixture, TheExperienceNeedStopsAtTheIntegerLimitsForAnExtremeGrade) {
  GradeMgr& grade = GradeMgr::Instance();
  grade.Init();
  grade.SetCurGrade(2147483647);
  EXPECT_EQ(grade.MaxExp(), 2147483647);
  grade.SetCurGrade(-2147483647 - 1);
  EXPECT_EQ(grade.MaxExp(), -2147483647 - 1);
  // The exact result would be 2147483700, which is 53 too many.
  grade.SetCurGrade(21474836);  // 21474836 * 100 + 100 is just past the limit
  EXPECT_EQ(grade.MaxExp(), 2147483647);
}

TEST_F(StoreFixture, EnoughExperienceRaisesTheGradeByOneAndCarriesTheRest) {
  LocalSave::SetInt("Grade", 1);
  GradeMgr& grade = GradeMgr::Instance();
  grade.Init();
  grade.SetCurExp(150);
  BusRecorder rec;
  rec.watchedKey = "Grade";
  rec.Listen({SendType::GradeChange, SendType::ExpChange});

  // Grade 1 needs 200, so 450 leaves 250. Grade 2 needs 300, so the rest is not enough for another
  // step.
  grade.SetCurExp(450);
  EXPECT_EQ(grade.CurExp(), 250);
  EXPECT_EQ(grade.CurGrade(), 2);
  EXPECT_EQ(grade.MaxExp(), 300);
  ASSERT_EQ(rec.entries.size(), 2u);
  EXPECT_EQ(rec.entries[0].ints, (std::vector<int32_t>{1, 2}));          // GradeChange first
  EXPECT_EQ(rec.entries[1].ints, (std::vector<int32_t>{300, 250, 300}));  // then ExpChange
  // The new grade is already in the store when GradeChange arrives, so a listener may read it from
  // there.
  EXPECT_EQ(rec.entries[0].storedAtSend, 2);

  // Calls the bus handler directly with an int32_t payload. It adds to the current value: 250 + 10
  // = 260, still below 300.
  grade.OnExpAdd(MakePayload(int32_t{10}));
  EXPECT_EQ(grade.CurExp(), 260);
  EXPECT_EQ(grade.CurGrade(), 2);
}

TEST_F(StoreFixture, ScoreIsAnnouncedAndTheBestScoreIsStoredUnderItsTaskName) {
  ScoreMgr& score = ScoreMgr::Instance();
  score.Init();
  BusRecorder rec;
  rec.watchedKey = "BestScore";
  rec.Listen({SendType::ScoreChange, SendType::TaskValueChange});
  score.SetScore(40);
  score.SetScore(25);
  score.SetBestScore(40);
  ASSERT_EQ(rec.entries.size(), 3u);
  EXPECT_EQ(rec.entries[0].ints, (std::vector<int32_t>{40, 40}));
  // A lower score is announced with a negative change: 25 - 40 = -15.
  EXPECT_EQ(rec.entries[1].ints, (std::vector<int32_t>{-15, 25}));
  // The best score travels as a task change that names only the task, so a listener has to fetch
  // the value, which is stored by then.
  EXPECT_EQ(rec.entries[2].ints, (std::vector<int32_t>{static_cast<int32_t>(TaskType::BestScore)}));
  EXPECT_EQ(rec.entries[2].storedAtSend, 40);
  EXPECT_FALSE(LocalSave::HasKey("Score"));

  Restart();
  score.Init();
  EXPECT_EQ(score.BestScore(), 40);
}
