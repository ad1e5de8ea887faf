// The bundle's start-up object: its checks, the order of its start, ads only
// when enabled, the resume hook, the frames-per-second label, and a whole
// start from a scene with the desktop's services writing analytics.jsonl.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Options.h"
#include "engine/sdk/AppLifecycle.h"
#include "engine/sdk/DesktopServices.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Scenes.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/ZentorSDKBundleBehaviour.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/TempAssets.h"

namespace ads_test {
namespace {

using Zentor::Bundles::Internal::AnalyticsManager;
using Zentor::Bundles::Internal::ZentorLogLevel;
using Zentor::Bundles::Internal::ZentorSDKBundleBehaviour;

// StartBundle runs the whole start before it returns, because the bundle does its work in Awake. A
// case therefore adjusts the settings first, opens its log capture, calls StartBundle and can
// check the outcome without running a frame. The cases that depend on time or on deferred
// destruction go on to call Frames.
class BundleBehaviourTest : public AdsFixture {
 protected:
  // A root object with the bundle, logging at level.
  static ZentorSDKBundleBehaviour* StartBundle(ZentorLogLevel level = ZentorLogLevel::DEBUG,
                                               engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create("ZentorSDKBundle", parent);
    // The object is switched off before the component is added, since on an active object Awake
    // would run inside AddComponent, with the default logLevel and before the caller's level could
    // be stored.
    go->SetActive(false);
    auto* bundle = go->AddComponent<ZentorSDKBundleBehaviour>();
    bundle->logLevel = level;
    go->SetActive(true);  // Awake now, with the level in place
    return bundle;
  }
};

TEST_F(BundleBehaviourTest, StartsAnalyticsThenAdsWithItsLines) {
  engine::LogCapture log;
  StartBundle();
  std::vector<std::string> bundleLines;
  // Picks out the bundle's own lines and the handler's one line in log order, so the comparison
  // checks the sequence as well as the presence, and unrelated lines cannot break it.
  for (const auto& l : log.Lines())
    if (l.text.rfind(" SDKBundle/ZentorSDKBundle: ", 0) == 0 || l.text == "【Ads Initialized】") bundleLines.push_back(l.text);
  // The handler's line stands between the two bundle lines: "Initializing Ad" is written after the
  // ads code has reported itself ready, not before it begins.
  EXPECT_EQ(bundleLines, (std::vector<std::string>{" SDKBundle/ZentorSDKBundle: Initializing Analytics",
                                                   "【Ads Initialized】",
                                                   " SDKBundle/ZentorSDKBundle: Initializing Ad"}));
  EXPECT_TRUE(AdManager::Instance()->IsInited());
  EXPECT_TRUE(AdsHandler::Instance()->isInitSuccess);
  EXPECT_EQ(analytics->starts, 1);
}

TEST_F(BundleBehaviourTest, WithAdsDisabledTheAdsCodeIsNeverStarted) {
  // Has to be set before StartBundle, because the setting is consulted during Awake.
  settings->enableAds = false;
  engine::LogCapture log;
  StartBundle();
  EXPECT_TRUE(log.Contains(" SDKBundle/ZentorSDKBundle: Initializing Analytics"));
  EXPECT_FALSE(log.Contains(" SDKBundle/ZentorSDKBundle: Initializing Ad"));
  // Searching the world for the components proves that no ads object was made; a missing log line
  // alone would not show that.
  EXPECT_EQ(engine::GameObject::FindObjectOfType<AdManager>(), nullptr);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<AdsHandler>(), nullptr);
}

TEST_F(BundleBehaviourTest, AtTheErrorLevelTheBundleLinesAreQuiet) {
  engine::LogCapture log;
  StartBundle(ZentorLogLevel::ERROR);
  EXPECT_FALSE(log.Contains(" SDKBundle/ZentorSDKBundle: Initializing Analytics"));
  EXPECT_TRUE(log.Contains("【Ads Initialized】"));  // the handler's own lines are not the bundle log's
}

TEST_F(BundleBehaviourTest, ABundleBelowTheRootStopsWithItsError) {
  engine::LogCapture log;
  auto* parent = engine::GameObject::Create("Parent");
  // The parent's transform puts the bundle one level below the root, which is the condition it
  // refuses.
  StartBundle(ZentorLogLevel::DEBUG, parent->GetTransform());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ZentorSDKBundle prefab HAS to be at the ROOT level!"));
  EXPECT_FALSE(log.Contains(" SDKBundle/ZentorSDKBundle: Initializing Analytics"));
  // A refused bundle must not stay registered as the instance, or later callers would reach one
  // that never started its services.
  EXPECT_EQ(ZentorSDKBundleBehaviour::Instance(), nullptr);
}

TEST_F(BundleBehaviourTest, WithoutSettingsTheStartStopsWithItsError) {
  // Null removes the settings object set in code, so the lookup falls back to the resources. The
  // empty temporary root then has no settings file to offer, and both steps are needed to reach
  // the error.
  Zentor::Bundles::SDKBundle::UseSettings(nullptr);
  ::test::TempAssets empty;
  engine::LogCapture log;
  StartBundle();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find ZentorSDKBundle Settings file."));
  EXPECT_FALSE(log.Contains(" SDKBundle/ZentorSDKBundle: Initializing Analytics"));
}

TEST_F(BundleBehaviourTest, ASecondBundleDestroysItselfAndStartsNothing) {
  ZentorSDKBundleBehaviour* first = StartBundle();
  // The capture opens after the first bundle has started, so an analytics line found here could
  // come only from the second one.
  engine::LogCapture log;
  ZentorSDKBundleBehaviour* second = StartBundle();
  // A Ref turns false once its object is destroyed, so it can be tested after the frame. The raw
  // pointer in second must not be used past that point.
  engine::Ref<engine::GameObject> secondObject = second->GetGameObject();
  // Destruction is carried out by the frame, not at the moment it is requested, so one frame has
  // to pass before the check.
  Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(ZentorSDKBundleBehaviour::Instance(), first);
  EXPECT_FALSE(log.Contains(" SDKBundle/ZentorSDKBundle: Initializing Analytics"));
  EXPECT_TRUE(first->GetGameObject()->KeptAcrossLoads());
}

TEST_F(BundleBehaviourTest, ReturningFromPauseReportsTheResume) {
  StartBundle();
  int resumes = 0;
  AnalyticsManager::OnApplicationResumeEvent.Add([&] { ++resumes; });
  // Going into pause must not count as a resume, so the counter stays at 0 here and reaches 1 only
  // with the call that ends the pause.
  engine::sdk::AppLifecycle::NotifyPause(true);
  EXPECT_EQ(resumes, 0);
  engine::sdk::AppLifecycle::NotifyPause(false);
  EXPECT_EQ(resumes, 1);
}

TEST_F(BundleBehaviourTest, TheFramesPerSecondLabelUpdatesEveryHalfSecond) {
  settings->enableFPS = true;
  ZentorSDKBundleBehaviour* bundle = StartBundle();
  engine::GameObject* overlay = engine::GameObject::Find("ZentorFPS");
  ASSERT_NE(overlay, nullptr);
  auto* label = overlay->GetTransform()->Find("Label")->GetGameObject()->GetComponent<engine::ui::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->fontSize, 30);
  // 24 frames of 0.02 s make 0.48 s, just short of the first half second, so the text is still
  // empty.
  Frames(24, 0.02f);
  EXPECT_EQ(bundle->FpsText(), "");
  // Two more frames bring the total to 0.52 s. Stopping at 25 frames would land exactly on 0.5 s,
  // where float rounding could decide the result. The rate is 1 / 0.02 = 50.
  Frames(2, 0.02f);
  EXPECT_EQ(bundle->FpsText(), "FPS: 50.0");
  EXPECT_EQ(label->GetText(), "FPS: 50.0");
  // 25 frames of 0.025 s add 0.625 s, enough for a further update, and 25 / 0.625 gives 40. The
  // label has to follow the new rate instead of averaging over the whole run.
  Frames(25, 0.025f);
  EXPECT_EQ(label->GetText(), "FPS: 40.0");
}

TEST_F(BundleBehaviourTest, WithoutTheSettingThereIsNoLabel) {
  StartBundle();
  // 40 frames of 0.02 s are 0.8 s, past the first update, so a label made late would be noticed
  // too.
  Frames(40, 0.02f);
  EXPECT_EQ(engine::GameObject::Find("ZentorFPS"), nullptr);
}

// The start the program makes: the scene's bundle object, the simulated
// network and the JSON-lines analytics in the data directory.
TEST_F(BundleBehaviourTest, AStartFromTheSceneWritesOneJsonObjectPerLineToTheDataDirectory) {
  ::test::TempAssets assets;
  // The data directory lies outside the asset root, so what the run writes is kept apart from what
  // it loads.
  const std::filesystem::path data = assets.Outside() / "data";
  std::filesystem::create_directories(data);
  // The temporary root replaces the default assets, so the committed SDKBundle folder has to be
  // copied in for the settings lookup to find it.
  std::filesystem::copy(std::filesystem::path(ENGINE_DEFAULT_ASSETS) / "SDKBundle", assets.Root() / "SDKBundle",
                        std::filesystem::copy_options::recursive);
  // In nlohmann::json a brace list made up of pairs that start with a string becomes an object and
  // other lists become arrays. The extra braces around the component therefore make "components"
  // an array holding one object.
  nlohmann::json root = {{"name", "ZentorSDKBundle"},
                         {"components", {{{"type", "ZentorSDKBundleBehaviour"}, {"fields", {{"logLevel", "DEBUG"}}}}}}};
  assets.Write("Scene/Boot.scene.json", nlohmann::json{{"name", "Boot"}, {"roots", {root}}}.dump(1));
  Zentor::Bundles::SDKBundle::UseSettings(nullptr);  // the committed resource

  engine::Options options;
  options.headless = true;
  options.dataDir = data.string();
  // The fixture's network finishes its pending work before the desktop services take its place.
  // The pointer is cleared after the install so that nothing later in the case uses it.
  network->Settle();
  engine::sdk::InstallDesktopServices(options, engine::sdk::ParseSimulatedAdSettings("latency=0"));
  network = nullptr;

  engine::LogCapture log;
  // No StartBundle here: the scene loader builds the object, fills logLevel from the fields and
  // wakes it, so the start-up lines are in the log as soon as Load returns.
  ASSERT_TRUE(engine::Scenes::Load("Scene/Boot"));
  EXPECT_TRUE(log.Contains(" SDKBundle/ZentorSDKBundle: Initializing Analytics"));
  EXPECT_TRUE(log.Contains(" SDKBundle/ZentorSDKBundle: Initializing Ad"));
  EXPECT_TRUE(log.Contains("【Ads Initialized】"));
  Zentor::Bundles::SDKBundle::OnGameStarted("1");

  // The network answers from its own thread, on the game's clock: 0 s of latency
  // is the end of the frame, and the ad plays for 2 s of unscaled time.
  Frames(3, 1.0f / 60);
  EXPECT_TRUE(log.Contains("【HandleRewardedAdLoaded event received"));
  EXPECT_TRUE(log.Contains("【HandleOnAdLoaded event received"));
  ASSERT_TRUE(AdManager::Instance()->IsRewardADReady());
  bool rewarded = false;
  AdManager::Instance()->ShowRewardAD("Key", [&] { rewarded = true; });
  // 110 frames at 60 per second are about 1.83 s, still inside the 2 s ad, so the reward must not
  // have come yet. The next 20 bring the total to about 2.17 s.
  Frames(110, 1.0f / 60);
  EXPECT_FALSE(rewarded);
  Frames(20, 1.0f / 60);
  EXPECT_TRUE(rewarded);  // after the ad's 2 s of unscaled time
  // The services are shut down before the file is opened, so that the read below sees the finished
  // output.
  engine::sdk::ShutdownDesktopServices();

  std::ifstream in(data / "analytics.jsonl");
  ASSERT_TRUE(in);
  std::vector<nlohmann::json> records;
  for (std::string line; std::getline(in, line);) {
    // With exceptions switched off, a malformed line gives a discarded value instead of a throw,
    // and the assertion can then print the line.
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << line;
    ASSERT_TRUE(parsed.is_object()) << line;
    // Neither the records nor the log may contain this text; the loop at the end of the case
    // checks the log.
    EXPECT_EQ(line.find("placeholder-analytics"), std::string::npos) << line;
    parsed.erase("seq");  // the run's order and clock, checked with the analytics file itself
    parsed.erase("time");
    records.push_back(parsed);
  }
  // Compares whole objects, so a record with an extra or missing field does not match. The
  // position of a record in the file is left open.
  auto has = [&](const nlohmann::json& wanted) {
    for (const auto& r : records)
      if (r == wanted) return true;
    return false;
  };
  EXPECT_TRUE(has({{"event", "progression"}, {"status", "start"}, {"level", "1"}}));
  // The "Key" in the middle of the name is the argument given to ShowRewardAD above.
  EXPECT_TRUE(has({{"event", "design"}, {"name", "ad_Key_Reward_Done"}, {"properties", nlohmann::json::object()}}));
  EXPECT_TRUE(has({{"event", "ad"}, {"action", "reward_received"}, {"type", "rewarded_video"}, {"sdk", "mediation"},
                   {"placement", "ad_Total_Reward_Displayed"}}));
  for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find("placeholder-analytics"), std::string::npos) << l.text;
}

}  // namespace
}  // namespace ads_test
