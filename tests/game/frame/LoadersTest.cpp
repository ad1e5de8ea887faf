// The asset loaders' paths and their error lines, sprites set by name, the
// text and colour helpers on widgets, pointer listeners and handlers of
// destroyed receivers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/LocalAssetMgr.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/Send.h"
#include "game/frame/ToolMgr.h"
#include "game/frame/Util.h"
#include "tests/support/TempAssets.h"

namespace game {
namespace {

// Each case gets its own small asset tree in a temporary root: one table, one screen, one part,
// one level and one sprite. A name outside this set is missing by design, which is how the cases
// reach the error lines. The world is emptied after each case.
class LoadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("refdata/shop.txt", "x\nId\n1\n");
    Write("ui/Win_TestWindow.json", R"({"name": "Win_TestWindow"})");
    Write("ui/Prefab/Part.json", R"({"name": "Part"})");
    Write("Level/Level_1.json", R"({"name": "Level_1"})");
    std::filesystem::create_directories(root / "Atlas/UI");
    // Width and height differ, so a check of the sprite's native size would notice if they were
    // swapped.
    engine::Image::Make(2, 3, 0xFFD700FF).WritePng(root / "Atlas/UI/jinbi_1.png");
  }
  void TearDown() override { engine::World::Get().Clear(); }
  void Write(const std::string& path, const std::string& bytes) { assets.Write(path, bytes); }
  ::test::TempAssets assets;  // the resources root while the case runs
  // Refers into assets, so it has to be declared after it; members are initialised in the order of
  // their declaration.
  const std::filesystem::path& root = assets.Root();
};

TEST_F(LoadersTest, ATableIsHandedToItsCallbackAndAMissingOneToo) {
  // This local name hides the fixture's assets member, so within the case it means the loader and
  // not the temporary files.
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
  std::optional<std::string> got;
  int calls = 0;
  assets.Load_RefData("shop", [&](std::optional<std::string> text) {
    got = std::move(text);
    ++calls;
  });
  // The result is read straight after the call, so the callback must have run before Load_RefData
  // returned.
  EXPECT_EQ(got, "x\nId\n1\n");

  engine::LogCapture log;
  // A missing table still leads to a call, with nullopt, so a caller that continues its work in
  // the callback is not left waiting. The count of 2 below confirms it.
  assets.Load_RefData("sign", [&](std::optional<std::string> text) {
    got = std::move(text);
    ++calls;
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(got, std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed Load_RefData from refdata/sign"));
}

TEST_F(LoadersTest, EachLoaderBuildsItsPathAndLogsItsOwnLineWhenMissing) {
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
  EXPECT_NE(assets.Load_UI("TestWindow"), nullptr);
  EXPECT_NE(assets.Load_UIPrefab("Part"), nullptr);
  EXPECT_NE(assets.Load_Asset<engine::Template>("Level", "Level_1"), nullptr);
  EXPECT_NE(assets.Load_UISprite("UI", "jinbi_1"), nullptr);

  engine::LogCapture log;
  EXPECT_EQ(assets.Load_UI("Nope"), nullptr);
  EXPECT_EQ(assets.Load_UIPrefab("Nope"), nullptr);
  EXPECT_EQ(assets.Load_Prefab("Level/Level_99"), nullptr);
  EXPECT_EQ(assets.Load_UISprite("UI", "nope"), nullptr);
  EXPECT_EQ(assets.Load_Music("Nope"), nullptr);
  EXPECT_EQ(assets.Load_Asset<engine::Template>("Level", "Level_99"), nullptr);
  EXPECT_EQ(assets.Load_Anim("Nope"), nullptr);
  EXPECT_EQ(assets.Load_Avatar("Nope"), nullptr);
  // Part exists under ui/Prefab, but Load_UI puts "ui/Win_" before the name and so looks for
  // ui/Win_Part.
  EXPECT_EQ(assets.Load_UI("Part"), nullptr);  // a template elsewhere is not a screen
  // In the order of the calls above, read from left to right. Load_UIPrefab, Load_Prefab and
  // Load_Avatar share the same wording, and the path is what tells their lines apart.
  const char* expected[] = {
      "Failed UIPrb_Local from ui/Win_Nope",         "Failed Load_UIPrefab from ui/Prefab/Nope",
      "Failed Load_UIPrefab from Prefab/Level/Level_99", "Load_UISprite: sprite = Atlas/UI/nope, failed!",
      "Failed Load_Music from Sound/Nope",           "Failed Load_Asset from Level/Level_99",
      "Failed Load_Anim from Atlas/Anim/Nope",       "Failed Load_UIPrefab from Atlas/Avatar/Nope",
      "Failed UIPrb_Local from ui/Win_Part",
  };
  // An assertion that ends the case, because the loop below indexes the log by the length of the
  // expected list.
  ASSERT_EQ(log.Lines().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(log.Lines()[i].text, expected[i]);
    EXPECT_EQ(log.Lines()[i].level, engine::LogLevel::Error);
  }
}

TEST_F(LoadersTest, ToolFilesAreWrittenReadAndListedByTheirExtensions) {
  std::filesystem::path dir = root / "out" / "deep";
  // Neither out nor deep exists yet, so saving has to create the directories. The name is given
  // without an extension, and the file is then found as notes.dp.
  ASSERT_TRUE(LocalAssetMgr::SaveTextFile(dir, "notes", "first\r\nsecond\n中文"));
  // Both kinds of line ending split the text and neither is left in the result; the last line
  // counts although no line break follows it.
  EXPECT_EQ(LocalAssetMgr::ReadTextFileLines(dir / "notes.dp"), (std::vector<std::string>{"first", "second", "中文"}));
  ASSERT_TRUE(LocalAssetMgr::SavePngFile(dir, "shot", engine::Image::Make(4, 2, 0xFF0000FF)));
  EXPECT_EQ(LocalAssetMgr::LoadPngFile(dir / "shot.png").width, 4);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the directory is listed.
  std::ofstream(dir / "photo.jpg") << "x";
  std::ofstream(dir / "other.txt") << "x";
  // Only the .dp file counts as a text file, so other.txt is left out here and from the image list
  // as well.
  EXPECT_EQ(LocalAssetMgr::ListTextFiles(dir), (std::vector<std::filesystem::path>{dir / "notes.dp"}));
  EXPECT_EQ(LocalAssetMgr::ListImageFiles(dir), (std::vector<std::filesystem::path>{dir / "photo.jpg", dir / "shot.png"}));
  // A directory that does not exist gives an empty list instead of an exception.
  EXPECT_TRUE(LocalAssetMgr::ListTextFiles(root / "missing").empty());
}

TEST_F(LoadersTest, LoadingASceneWarnsWithItsName) {
  engine::LogCapture log;
  EXPECT_FALSE(LocalAssetMgr::Instance().Load_Scene("Scene/Nope"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Load_Scene : Scene/Nope"));
}

TEST_F(LoadersTest, SetSpritePutsTheAtlasSpriteOnTheImageOrClearsIt) {
  auto* go = engine::GameObject::Create("img");
  auto* rect = go->AddComponent<engine::ui::RectTransform>();
  auto* image = go->AddComponent<engine::ui::Image>();
  // The last argument asks for the sprite's own size, so the rectangle becomes 2 by 3 like the
  // picture written in SetUp.
  ToolMgr::SetSprite(image, "jinbi_1", "UI", true);
  EXPECT_EQ(image->Sprite(), "Atlas/UI/jinbi_1");
  EXPECT_EQ(rect->SizeDelta(), engine::Vec2(2, 3));

  engine::LogCapture log;
  ToolMgr::SetSprite(image, "nope", "UI", false);
  // A failed lookup clears the image; it does not keep showing jinbi_1 from the call before.
  EXPECT_EQ(image->Sprite(), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "setsprite is nullUI/nope"));
  ToolMgr::SetSprite(nullptr, "jinbi_1");  // no image: nothing, not even a load
  // The failed lookup accounts for both lines, one from the loader and one from SetSprite. The
  // call without an image adds none.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(LoadersTest, PoolSpritesAreLoadedOnceAndAMissingOneIsRememberedAsMissing) {
  auto first = ObjectPool::GetSprite("UI", "jinbi_1");
  ASSERT_NE(first, nullptr);
  // The same pointer comes back, so the second request was answered from memory and not by another
  // load.
  EXPECT_EQ(ObjectPool::GetSprite("UI", "jinbi_1"), first);

  engine::LogCapture log;
  EXPECT_EQ(ObjectPool::GetSprite("UI", "nope"), nullptr);
  // The second miss writes no line, which shows that the failure itself is remembered and the
  // loader is not asked again.
  EXPECT_EQ(ObjectPool::GetSprite("UI", "nope"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load_UISprite: sprite = Atlas/UI/nope, failed!"));
}

TEST_F(LoadersTest, WidgetHelpersChangeOnlyWhatTheyName) {
  auto* go = engine::GameObject::Create("w");
  auto* text = go->AddComponent<engine::ui::Text>();
  // 1.53 has no exact float and is stored as about 1.52999997, so the text must be the short
  // decimal form and not the full stored value.
  Util::SetText(text, 1.53f);
  EXPECT_EQ(text->GetText(), "1.53");
  // Month and day are written without leading zeros.
  Util::SetText(text, 2024, 3, 5);
  EXPECT_EQ(text->GetText(), "2024-3-5");
  // A null text is passed over without a crash. The cast is needed to choose an overload, since a
  // bare nullptr does not say which widget is meant.
  Util::SetText(static_cast<engine::ui::Text*>(nullptr), 1.0f);

  text->color = {0.1f, 0.2f, 0.3f, 0.4f};
  Util::SetAlpha(text, 0.9f);
  EXPECT_EQ(text->color, (engine::Color{0.1f, 0.2f, 0.3f, 0.9f}));
  // The alpha of the given colour is 0 but is ignored, and the 0.9 set just before stays. The
  // outline below is treated the same way and keeps its 0.5.
  Util::SetRGB(text, engine::Color{1, 0, 1, 0});
  EXPECT_EQ(text->color, (engine::Color{1, 0, 1, 0.9f}));

  auto* outline = go->AddComponent<engine::ui::Outline>();
  outline->effectColor = {0, 0, 0, 0.5f};
  Util::SetRGB(outline, engine::Color{1, 1, 1, 1});
  EXPECT_EQ(outline->effectColor, (engine::Color{1, 1, 1, 0.5f}));
}

// A plain receiver that is not a component. Its address, together with a method name, identifies a
// listener.
struct Steering {
  std::vector<std::string> calls;
};

TEST_F(LoadersTest, PointerListenersShareTheirTypesEntryAndLeaveByReceiverAndMethod) {
  auto* trigger = engine::GameObject::Create("area")->AddComponent<engine::ui::EventTrigger>();
  Steering s;
  using engine::ui::EventTriggerType;
  // Two lambdas cannot be compared with each other, so the receiver and the name given here are
  // what RemoveListener later matches.
  Util::AddListener(trigger, EventTriggerType::Drag, &s, "OnDrag", [&s](auto&) { s.calls.push_back("drag 1"); });
  Util::AddListener(trigger, EventTriggerType::Drag, &s, "OnDragToo", [&s](auto&) { s.calls.push_back("drag 2"); });
  Util::AddListener(trigger, EventTriggerType::PointerDown, &s, "OnDrag", [&s](auto&) { s.calls.push_back("down"); });
  // Both drag listeners are counted under one event type; the one for PointerDown belongs to a
  // different entry.
  EXPECT_EQ(trigger->Event(EventTriggerType::Drag).ListenerCount(), 2);

  // The same receiver and name are also registered for PointerDown. Removal is limited to the
  // given type, so "down" is still recorded below and only "drag 1" is missing.
  Util::RemoveListener(trigger, EventTriggerType::Drag, &s, "OnDrag");
  trigger->Fire(EventTriggerType::Drag, {});
  trigger->Fire(EventTriggerType::PointerDown, {});
  EXPECT_EQ(s.calls, (std::vector<std::string>{"drag 2", "down"}));
}

// A component whose handler is an ordinary member function, so the message system can tie the
// registration to the receiver's lifetime.
struct Listener : engine::Component {
  int calls = 0;
  void OnMsg(const Payload&) { ++calls; }
};

TEST_F(LoadersTest, AHandlerWhoseReceiverWasDestroyedIsSkipped) {
  auto* go = engine::GameObject::Create("listener");
  Listener* listener = go->AddComponent<Listener>();
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(listener, &Listener::OnMsg));
  Send::SendMsg(SendType::GoldChange, MakePayload(1, 2));
  EXPECT_EQ(listener->calls, 1);
  engine::GameObject::Destroy(go);
  // Destroy only marks the object; the tick carries it out, and from then on the listener pointer
  // is invalid.
  engine::FrameLoop::Get().Tick(0.01f);
  Send::SendMsg(SendType::GoldChange, MakePayload(1, 3));  // would touch freed memory
  // The counter went with the component and cannot be read, so the case passes by getting here
  // without a crash.
  SUCCEED();
}

}  // namespace
}  // namespace game
