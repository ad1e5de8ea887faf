// Level reporting and the play counters, the queue that holds events until
// the analytics service starts, consent, the settings resource and the
// bundle's log writer.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "game/ads/AnalyticsStorageHelper.h"
#include "game/ads/EnvironmentSettings.h"
#include "game/frame/LocalSave.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/TempAssets.h"

namespace ads_test {
namespace {

using engine::sdk::AdAction;
using engine::sdk::AdType;
using engine::sdk::ProgressionStatus;
using Zentor::Bundles::SDKBundle;
using Zentor::Bundles::Internal::AnalyticsManager;
using Zentor::Bundles::Internal::AnalyticsServiceWrapper;
using Zentor::Bundles::Internal::AnalyticsStorageHelper;
using Zentor::Bundles::Internal::EnvironmentSettings;
using Zentor::Bundles::Internal::SDKBundleSettings;
using Zentor::Bundles::Internal::ZentorLog;
using Zentor::Bundles::Internal::ZentorLogLevel;

using AnalyticsTest = AdsFixture;

TEST_F(AnalyticsTest, ALevelStartAndItsEndAreCountedStoredAndReported) {
  StartAnalytics();
  // successes is a running total, not a result per row: the store is kept between rows, so win,
  // loss, win gives 1, 1, 2.
  struct Case {
    bool won;
    const char* level;
    int successes;
    const char* finishEvent;
  } cases[] = {
      {true, "7", 1, "progression complete 7 0"},
      {false, "8", 1, "progression fail 8 0"},
      {true, "9", 2, "progression complete 9 0"},
  };
  int games = 0;
  for (const auto& c : cases) {
    // Leaves each row with just its own start and finish lines to compare.
    analytics->events.clear();
    SDKBundle::OnGameStarted(c.level);
    EXPECT_TRUE(AnalyticsManager::HasGameStarted());
    if (c.won)
      SDKBundle::GameSuccess(c.level);
    else
      SDKBundle::GameFailed(c.level);
    ++games;
    EXPECT_FALSE(AnalyticsManager::HasGameStarted());
    EXPECT_EQ(game::LocalSave::GetInt("ZentorBundle_GameCount", 0), games) << c.level;
    EXPECT_EQ(game::LocalSave::GetInt("ZentorBundle_SuccessfulGameCount", 0), c.successes) << c.level;
    EXPECT_EQ(game::LocalSave::GetString("ZentorBundle_Level", ""), c.level);
    // The 0 at the end of the finish line is the score, which is reported even though GameSuccess
    // and GameFailed were given none.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{std::string("progression start ") + c.level, c.finishEvent}));
  }
}

TEST_F(AnalyticsTest, AnEmptyLevelDeletesTheLevelKeyAndIsReportedAsGame) {
  StartAnalytics();
  SDKBundle::GameSuccess("4");
  // Makes sure there is a stored level to delete; otherwise the HasKey check below would pass on
  // an empty store.
  ASSERT_TRUE(game::LocalSave::HasKey("ZentorBundle_Level"));
  analytics->events.clear();
  SDKBundle::OnGameStarted("");
  SDKBundle::GameFinished(false, "");
  EXPECT_FALSE(game::LocalSave::HasKey("ZentorBundle_Level"));
  // The word game takes the place of the empty level in both events, so the service does not
  // receive a blank level name.
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"progression start game", "progression fail game 0"}));
}

TEST_F(AnalyticsTest, ScoresBecomeWholeNumbersAndTheBestScoreIsKeptOnlyForAGamePlayedListener) {
  StartAnalytics();
  // 41.9 is reported as 41: the fraction is cut off, not rounded.
  SDKBundle::OnGameFinished(true, 41.9f, "3");
  EXPECT_EQ(analytics->events.back(), "progression complete 3 41");
  // No listener is registered yet, so this score is not kept, and the 12 scored below can still
  // count as the best.
  EXPECT_FALSE(game::LocalSave::HasKey("ZentorBundle_HighScore"));
  std::vector<std::pair<int, bool>> played;
  AnalyticsManager::OnGamePlayed.Add([&](int count, bool best) { played.push_back({count, best}); });
  SDKBundle::OnGameStarted("4");
  SDKBundle::OnGameFinished(true, 12, "4");
  SDKBundle::OnGameFinished(false, 5, "4");
  // The count is 1 both times because it follows started games: one start was made, and finishing
  // twice does not raise it. 12 beats an empty record, while 5 does not beat 12.
  EXPECT_EQ(played, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
  EXPECT_FLOAT_EQ(AnalyticsStorageHelper::GetHighScore(), 12);
}

TEST_F(AnalyticsTest, EventsRaisedBeforeTheServiceStartsAreSentInOrderOnceItDoes) {
  // The queue message checked below is an info line, which the bundle's log writes only at DEBUG.
  ZentorLog::Initialize(ZentorLogLevel::DEBUG);
  SDKBundle::OnGameStarted("2");
  SDKBundle::TrackCustomEvent("ad_Reward_Click");
  AnalyticsServiceWrapper::TrackAdEvent(AdAction::Request, AdType::Interstitial, "mediation", "ad_Total_Interstitial_Request");
  // The five calls mix progression, design and ad events on purpose: all kinds have to share one
  // queue, since a queue per kind would lose the order between them.
  SDKBundle::TrackCustomEvent("values", engine::sdk::EventValues{3, 4});
  SDKBundle::GameFailed("2");
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_EQ(AnalyticsServiceWrapper::QueuedCount(), 5u);

  engine::LogCapture log;
  StartAnalytics();
  // The capture starts just before the service does, so it sees the message written when the queue
  // is sent.
  EXPECT_TRUE(log.Contains(" SDKBundle/AnalyticsServiceWrapper: Sending 5 queued events"));
  EXPECT_EQ(analytics->events, (std::vector<std::string>{
                                   "progression start 2",
                                   "design ad_Reward_Click",
                                   "ad request interstitial mediation ad_Total_Interstitial_Request",
                                   "design values 3 4",
                                   "progression fail 2 0",
                               }));
  // Once the service runs, an event goes straight out and leaves the queue empty.
  SDKBundle::TrackCustomEvent("after");
  EXPECT_EQ(analytics->events.back(), "design after");
  EXPECT_EQ(AnalyticsServiceWrapper::QueuedCount(), 0u);
}

TEST_F(AnalyticsTest, WithoutConsentTheQueueIsDroppedAndNothingIsEverSent) {
  ZentorLog::Initialize(ZentorLogLevel::WARNING);
  // Raised before consent is known, so it is queued first and must be discarded once the answer is
  // no.
  SDKBundle::TrackCustomEvent("early");
  engine::LogCapture log;
  AnalyticsManager::Initialize(*settings, false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, " SDKBundle/AnalyticsServiceWrapper: Tracking disabled: no user consent"));
  EXPECT_TRUE(AnalyticsServiceWrapper::IsDisabled());
  SDKBundle::OnGameStarted("1");
  SDKBundle::TrackCustomEvent("late");
  // The fake counts every Start call, even one made without consent, so 0 means the service was
  // not called at all.
  EXPECT_EQ(analytics->starts, 0);
  EXPECT_TRUE(analytics->events.empty());
  // Covers both kinds of event: the early one was thrown away, and the later ones were not queued,
  // so the queue cannot grow through a session without consent.
  EXPECT_EQ(AnalyticsServiceWrapper::QueuedCount(), 0u);
}

TEST_F(AnalyticsTest, CustomEventsReachTheServiceOnlyWhenTheirProvidersNameIt) {
  StartAnalytics();
  using P = SDKBundle::AnalyticsProvider;
  // Names only ZentorAnalytics, so it must leave no line at the service.
  AnalyticsManager::TrackCustomEvent("mine", {{"slot", "3"}}, {P::ZentorAnalytics});
  AnalyticsManager::TrackCustomEvent("both", {{"slot", "4"}}, {P::ZentorAnalytics, P::AnalyticsService});
  // The facade call names no providers, and its event still reaches the service.
  SDKBundle::TrackCustomEvent("plain", engine::sdk::EventProperties{{"k", "v"}});
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"design both slot=4", "design plain k=v"}));
}

TEST_F(AnalyticsTest, TheServiceGetsTheAndroidKeysAndTheLogNeverShowsThem) {
  settings->analyticsAndroidGameKey = "GK-android-0192";
  settings->analyticsAndroidSecretKey = "SK-android-8374";
  settings->socialAppId = "SOCIAL-5521";
  // The most talkative level, so that the check covers info lines as well as warnings and errors.
  ZentorLog::Initialize(ZentorLogLevel::DEBUG);
  engine::LogCapture log;
  StartAnalytics();
  SDKBundle::OnGameStarted("1");
  EXPECT_EQ(analytics->keys.gameKey, "GK-android-0192");
  EXPECT_EQ(analytics->keys.secretKey, "SK-android-8374");
  // An empty log would let the loop below pass without checking a line.
  ASSERT_FALSE(log.Lines().empty());
  // Looks for the leading part of each key rather than the whole value, so a line that prints a
  // shortened key fails as well.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("GK-android"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("SK-android"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("SOCIAL-5521"), std::string::npos) << line.text;
  }
  // Searches for a piece common to both keys, which must not turn up in event text either.
  for (const auto& e : analytics->events) EXPECT_EQ(e.find("android-"), std::string::npos) << e;
}

TEST_F(AnalyticsTest, TheBundleLogWritesEachLevelsLinesInItsFormat) {
  // The level is a threshold: a line is written when it is at least as severe, so each row lets
  // through one kind more than the row before.
  struct Case {
    ZentorLogLevel level;
    bool info, warning, error;
  } cases[] = {
      {ZentorLogLevel::ERROR, false, false, true},
      {ZentorLogLevel::WARNING, false, true, true},
      {ZentorLogLevel::DEBUG, true, true, true},
  };
  for (const auto& c : cases) {
    ZentorLog::Initialize(c.level);
    // A new capture for each row, so lines from an earlier level cannot satisfy this row's checks.
    engine::LogCapture log;
    ZentorLog::Log("Tag", "info");
    ZentorLog::LogW("Tag", "warning");
    ZentorLog::LogE("Tag", "error");
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, " SDKBundle/Tag: info"), c.info);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, " SDKBundle/Tag: warning"), c.warning);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, " SDKBundle/Tag: error"), c.error);
  }
  ZentorLog::DisableLogs();
  EXPECT_FALSE(ZentorLog::IsLogsEnabled());
  engine::LogCapture quiet;
  // An error passes every level, so silence here can only come from DisableLogs.
  ZentorLog::LogE("Tag", "error");
  EXPECT_TRUE(quiet.Lines().empty());
  ZentorLog::Initialize(ZentorLogLevel::ERROR);  // enables again
  EXPECT_TRUE(ZentorLog::IsLogsEnabled());
}

TEST_F(AnalyticsTest, SettingsFieldsOfTheWrongKindAreLoggedByNameAndKeepTheirDefaults) {
  engine::LogCapture log;
  // Three fields are bad in different ways: text for a flag, a negative interval and a number for
  // a key. The negative interval is of the right kind but is refused with the same message.
  SDKBundleSettings s = SDKBundleSettings::FromJson(nlohmann::json::parse(R"({
    "enableAds": "yes", "interstitialIntervalTime": -3, "analyticsAndroidSecretKey": 1234,
    "androidRewardAdUnitID": "unit-r", "enableFPS": true, "surprise": 1 })"));
  EXPECT_FALSE(s.enableAds);
  EXPECT_FLOAT_EQ(s.interstitialIntervalTime, 15);
  EXPECT_EQ(s.analyticsAndroidSecretKey, "");
  // One bad field does not spoil the rest: the valid unit ID and flag in the same object are still
  // applied.
  EXPECT_EQ(s.androidRewardAdUnitID, "unit-r");
  EXPECT_TRUE(s.enableFPS);
  for (const char* line : {R"(SDKBundleSettings: "enableAds" has the wrong type; keeping its default)",
                           R"(SDKBundleSettings: "interstitialIntervalTime" has the wrong type; keeping its default)",
                           R"(SDKBundleSettings: "analyticsAndroidSecretKey" has the wrong type; keeping its default)",
                           R"(SDKBundleSettings: unknown field "surprise")"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, line)) << line;
  // The rejected key value must stay out of the log, which is why the warnings give the field's
  // name and not its content.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("1234"), std::string::npos);
}

TEST_F(AnalyticsTest, WithoutSettingsTheFacadeGivesItsDefaults) {
  // Drops the fixture's settings. That alone would make the bundle read the committed resource, as
  // the next case shows, so this one also needs assets without one.
  SDKBundle::UseSettings(nullptr);
  ::test::TempAssets empty;
  EXPECT_EQ(SDKBundle::SDKSettings(), nullptr);
  // With no settings object to ask, the facade returns the same 15 that a settings object has by
  // default.
  EXPECT_FLOAT_EQ(SDKBundle::GetInterIntervalTime(), 15);
  EXPECT_FALSE(SDKBundle::IsEnableAds());
  EXPECT_EQ(SDKBundle::GetRewardUnitID(), "");
}

TEST_F(AnalyticsTest, TheCommittedSettingsEnableAdsAndHoldOnlyPlaceholders) {
  SDKBundle::UseSettings(nullptr);  // the committed resource
  engine::LogCapture log;
  const SDKBundleSettings* s = SDKBundle::SDKSettings();
  ASSERT_NE(s, nullptr);
  // A silent load means that no field in the resource is unknown or of the wrong type.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(s->enableAds);
  EXPECT_GT(s->interstitialIntervalTime, 0);
  // Listed by hand, so a new key or ID field is checked only once it is added here. An empty value
  // fails too, since it lacks the prefix.
  for (const std::string* value : {&s->analyticsAndroidGameKey, &s->analyticsAndroidSecretKey, &s->analyticsIosGameKey,
                                   &s->analyticsIosSecretKey, &s->socialAppId, &s->androidAdsAppID,
                                   &s->androidRewardAdUnitID, &s->androidInterstitialAdUnitID,
                                   &s->androidBannerAdUnitID, &s->iOSAdsAppID, &s->iOSRewardAdUnitID,
                                   &s->iOSInterstitialAdUnitID, &s->iOSBannerAdUnitID})
    EXPECT_EQ(value->rfind("placeholder-", 0), 0u) << *value;
}

TEST_F(AnalyticsTest, TheUserIdentifierIsMadeOnceAndKept) {
  std::string id = AnalyticsStorageHelper::GetUserIdentifier();
  // The pattern is a random (version 4) UUID in lower case: the third group starts with 4 and the
  // fourth with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
  // The second call must return the stored value; a new one each time would make the same player
  // look like many.
  EXPECT_EQ(AnalyticsStorageHelper::GetUserIdentifier(), id);
  EXPECT_EQ(game::LocalSave::GetString("Zentor_ANALYTICS_USER_IDENTIFIER", ""), id);
}

TEST_F(AnalyticsTest, TheAnalyticsServerChoiceIsStoredAndOnlyReadForAnalytics) {
  using E = EnvironmentSettings;
  // The store is empty here, so Tech is the default when nothing has been saved.
  EXPECT_EQ(E::GetServer(E::Api::Analytics), E::Server::Tech);
  E::SaveRemoteConfigServer(E::Server::Dev, E::Api::Analytics);
  E::SaveRemoteConfigServer(E::Server::Staging, E::Api::RemoteConfig);
  // Still Dev, so the Staging saved for RemoteConfig has not replaced the analytics choice.
  EXPECT_EQ(E::GetServer(E::Api::Analytics), E::Server::Dev);
  // Tech again although Staging was just saved: for RemoteConfig the saved choice is not
  // consulted.
  EXPECT_EQ(E::GetServer(E::Api::RemoteConfig), E::Server::Tech);
  EXPECT_EQ(game::LocalSave::GetInt("RemoteConfigServer", -1), 1);
  // Both {0} marks are filled in, not just the first.
  EXPECT_EQ(E::GetURL("https://{0}.example/{0}", E::Api::Analytics), "https://Tech.example/Tech");
}

}  // namespace
}  // namespace ads_test
