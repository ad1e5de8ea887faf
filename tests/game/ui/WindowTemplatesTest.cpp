/*
 * Checks the real window templates: that they instantiate without log output and contain the
 * elements expected of them, and that real screens pass through the window manager into the right
 * canvas. The first tests build templates directly, with no manager. The later ones first create a
 * UI root, because the manager hangs windows under its canvases, and then follow opening, closing,
 * message handlers and the errors for a missing template. The world is emptied before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Send.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/screens/LoadingWindow.h"
#include "game/ui/screens/MainWindow.h"

using namespace game;

namespace {

class WindowTemplates : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Clear(); }
  void TearDown() override { engine::World::Get().Clear(); }

  // Instantiates the template and fails the test on any template log line.
  engine::GameObject* Make(const std::string& path) {
    // Captures just this one instantiation. A logged line marks the test as failed but does not
    // stop it, so callers still have to check the result for null.
    engine::LogCapture log;
    engine::GameObject* go = engine::Templates::Instantiate(path);
    for (const auto& line : log.Lines()) ADD_FAILURE() << path << ": " << line.text;
    return go;
  }
  template <class T>
  static T* At(engine::GameObject* root, const std::string& path) {
    // Null means either that the path is missing or that the object there lacks the component, so
    // one check by the caller covers both.
    engine::Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
  }
};

}  // namespace

TEST_F(WindowTemplates, TheMainWindowHoldsEveryElementItsScreenLooksUp) {
  engine::GameObject* win = Make("ui/Win_MainWindow");
  ASSERT_NE(win, nullptr);
  EXPECT_NE(win->GetComponent<MainWindow>(), nullptr);
  ASSERT_NE(win->GetComponent<WindowInfo>(), nullptr);
  EXPECT_EQ(win->GetComponent<WindowInfo>()->group, 0);  // closed by every state switch
  EXPECT_NE(win->GetComponent<engine::ui::CanvasGroup>(), nullptr);

  for (const char* button : {"Root/btnStart", "Root/btnShop", "Root/btnAngelAd", "Root/btnDemonAd", "Root/Tip/btnOK"})
    EXPECT_NE(At<engine::ui::Button>(win, button), nullptr) << button;
  for (const char* text : {"Root/imgAngelCoinBg/imgCoin/Text", "Root/imgDemonCoinBg/imgCoin/Text", "Root/txtChooseTip"})
    EXPECT_NE(At<engine::ui::Text>(win, text), nullptr) << text;
  // Only the object itself has to exist here; no component is asked for.
  ASSERT_NE(win->GetTransform()->Find("Root/Tip"), nullptr);

  engine::Transform* levels = win->GetTransform()->Find("Root/Level/LevelRoot");
  engine::Transform* marks = win->GetTransform()->Find("Root/Level/ProgressRoot");
  ASSERT_NE(levels, nullptr);
  ASSERT_NE(marks, nullptr);
  // Texts and images are collected from whole subtrees, so an extra one nested anywhere below
  // these roots would also break the count of five.
  const auto texts = levels->GetGameObject()->GetComponentsInChildren<engine::ui::Text>();
  const auto images = marks->GetGameObject()->GetComponentsInChildren<engine::ui::Image>();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(images.size(), 5u);
  // In hierarchy order, left to right.
  for (std::size_t i = 1; i < texts.size(); ++i)
    EXPECT_LT(texts[i - 1]->GetTransform()->LocalPosition().x, texts[i]->GetTransform()->LocalPosition().x);
}

TEST_F(WindowTemplates, TheLoadingWindowAndTheWindowPartsInstantiateCleanly) {
  engine::GameObject* loading = Make("ui/Win_LoadingWindow");
  ASSERT_NE(loading, nullptr);
  EXPECT_NE(loading->GetComponent<LoadingWindow>(), nullptr);
  EXPECT_NE(loading->GetComponent<WindowInfo>(), nullptr);

  // The parts are plain prefabs without window settings: the backdrop needs an image, and the
  // close area needs a button to receive the click.
  engine::GameObject* mask = Make("ui/Prefab/WindowMask");
  ASSERT_NE(mask, nullptr);
  EXPECT_NE(mask->GetComponent<engine::ui::Image>(), nullptr);
  engine::GameObject* close = Make("ui/Prefab/WindowClose");
  ASSERT_NE(close, nullptr);
  EXPECT_NE(close->GetComponent<engine::ui::Button>(), nullptr);
}

TEST_F(WindowTemplates, ScreensComeFromTheirTemplatesIntoTheirCanvas) {
  // The root has to exist before the first open, as its canvases become the parents of the
  // windows.
  UIRootTwoD* root = engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow<MainWindow>();
  MainWindow* main = MainWindow::Instance();
  ASSERT_NE(main, nullptr);
  // The typed call opens by the name "MainWindow": the list holds that plain name, while the
  // object carries the "Win_" prefix.
  EXPECT_EQ(main->GetGameObject()->Name(), "Win_MainWindow");
  EXPECT_EQ(main->GetTransform()->Parent()->GetGameObject(), root->normalCanvas);
  EXPECT_TRUE(main->hasOpen);
  EXPECT_EQ(mgr.openList, std::vector<std::string>{"MainWindow"});

  // Reading Instance creates a window without opening it.
  LoadingWindow* loading = LoadingWindow::Instance();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->hasOpen);
  EXPECT_FALSE(loading->GetGameObject()->ActiveSelf());
  // The window is already under its canvas although it was not opened; placement happens at
  // creation.
  EXPECT_EQ(loading->GetTransform()->Parent()->GetGameObject(), root->systemCanvas);

  mgr.CloseWindow<MainWindow>();
  EXPECT_FALSE(main->hasOpen);
}

TEST_F(WindowTemplates, TheLoadingWindowHearsLoadingProgressOnlyWhileOpen) {
  engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.OpenWindow<LoadingWindow>();
  // Opening registers the handler and closing removes it, so the count goes from 1 to 0. A second
  // handler for this message anywhere else would break both expectations.
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::LoadingProgress), 1);
  // Sent between the two counts, while the window is open and its handler is registered.
  Send::SendMsg(SendType::LoadingProgress, MakePayload(0.5f));
  mgr.CloseWindow<LoadingWindow>();
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::LoadingProgress), 0);
}

TEST_F(WindowTemplates, AMissingScreenTemplateLogsTheLoaderAndTheWindowManagerLines) {
  engine::GameObject::Create("UIRoot")->AddComponent<UIRootTwoD>();
  // Starts after the root is made, so the captured lines belong to the open alone.
  engine::LogCapture log;
  WindowMgr::Instance().OpenWindow("NoSuchWindow");
  // This fixture installs no source of its own, so the request reaches the template loader, with
  // the name turned into the path "ui/Win_NoSuchWindow". One failed open is reported at three
  // levels: the loader, the manager's lookup and the open itself.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed UIPrb_Local from ui/Win_NoSuchWindow"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "无法获得窗口NoSuchWindow资源！"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "open window fail window is null NoSuchWindow"));
}
