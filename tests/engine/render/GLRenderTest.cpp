#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/Options.h"
#include "engine/platform/Screenshot.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Sprite.h"
#include "engine/template/Scenes.h"
#include <SDL.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempAssets.h"

namespace rendertest {
namespace {

// One real frame through Mesa (llvmpipe), on an X display or SDL's offscreen driver.
class GLRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (!WindowHost::DisplayAvailable()) GTEST_SKIP() << "no display and no offscreen OpenGL driver here";
    std::filesystem::remove_all(screenshotDir_);
  }
  void Open(int width = 96, int height = 128) {
    Options options;
    options.width = width;
    options.height = height;
    options.screenshotDir = screenshotDir_;
    ASSERT_TRUE(host_.Open(options));
  }
  void TearDown() override {
    host_.Close();
    RenderFixture::TearDown();
    if (!std::getenv("RENDER_TEST_KEEP_SHOTS")) std::filesystem::remove_all(screenshotDir_);
  }

  Image DrawFrame() {
    FrameLoop::Get().Tick(1.0f / 60);
    return Renderer::Get().ReadPixels();
  }

  // A new root canvas "canvas" with one child stretched over the whole of it.
  static GameObject* MakeFullCanvasChild(const std::string& name) {
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    GameObject* child = GameObject::Create(name, canvas->GetTransform());
    auto* rt = child->AddComponent<ui::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    return child;
  }

  static void ExpectPixel(const Image& image, int x, int y, int r, int g, int b, int tolerance, const char* what) {
    ASSERT_FALSE(image.Empty());
    const uint8_t* p = image.Pixel(x, image.height - 1 - y);  // y up, like screen points
    EXPECT_NEAR(p[0], r, tolerance) << what;
    EXPECT_NEAR(p[1], g, tolerance) << what;
    EXPECT_NEAR(p[2], b, tolerance) << what;
  }

  // One folder per process: ctest runs the cases side by side.
  std::string screenshotDir_ =
      (std::filesystem::temp_directory_path() / ("render_gl_test_shots_" + std::to_string(::getpid()))).string();
  WindowHost host_;
};

TEST_F(GLRenderTest, TheClearColourFillsTheFrameAndALitBoxShowsInItsCentre) {
  Open();
  MakeCamera({0.2f, 0.4f, 0.6f, 1});
  MakeLight({0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1});
  MakeMesh("Box", {0, 0, 4}, {1, 0.8f, 0.4f, 1});
  Image frame = DrawFrame();
  ASSERT_EQ(frame.width, Screen::Width());
  ASSERT_EQ(frame.height, Screen::Height());
  ExpectPixel(frame, 1, 1, 51, 102, 153, 2, "a corner shows the clear colour");
  // The face towards the camera gets ambient 0.25 plus the full light 0.5.
  ExpectPixel(frame, frame.width / 2, frame.height / 2, 191, 153, 77, 3, "the centre shows the lit face");
  EXPECT_GT(Renderer::Get().LastFrameStats().meshes, 0);
}

TEST_F(GLRenderTest, ABoxToTheRightOfTheCameraShowsOnTheRightOfTheScreen) {
  Open();
  MakeCamera({0, 0, 0, 1});
  MakeMesh("Box", {1.2f, 0, 4}, {1, 1, 1, 1})->SetMaterial(std::shared_ptr<Material>());
  Image frame = DrawFrame();
  ASSERT_FALSE(frame.Empty());
  const int y = frame.height / 2;
  const uint8_t* right = frame.Pixel(frame.width * 3 / 4, frame.height - 1 - y);
  const uint8_t* left = frame.Pixel(frame.width / 4, frame.height - 1 - y);
  EXPECT_GT(right[0], 100) << "the box is on the right";
  EXPECT_LT(left[0], 5) << "nothing on the left";
}

TEST_F(GLRenderTest, FogAtTheFarEndTurnsAMeshIntoTheFogColour) {
  Open();
  MakeCamera({0, 0, 0, 1});
  MakeMesh("Box", {0, 0, 10}, {1, 1, 1, 1});
  GameObject* settings = GameObject::Create("RenderSettings");
  auto* rs = settings->AddComponent<RenderSettings>();
  rs->fog = true;
  rs->fogColour = {0, 1, 0, 1};
  rs->fogStart = 1;
  rs->fogEnd = 5;
  Image frame = DrawFrame();
  ExpectPixel(frame, frame.width / 2, frame.height / 2, 0, 255, 0, 2, "past the fog's end only fog is seen");
}

// A mesh wholly past the fog's end is drawn in the flat fog colour; one whose
// near side is still inside the fog keeps some of its own colour there.
TEST_F(GLRenderTest, OnlyAMeshWhollyPastTheFogsEndIsDrawnInTheFogsColour) {
  Open();
  MakeCamera({0, 0, 0, 1});
  MakeLight({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1});
  MeshRenderer* box = MakeMesh("Box", {0, 0, 10}, {1, 0, 0, 1});
  auto* rs = GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();
  rs->fog = true;
  rs->fogColour = {0, 1, 0, 1};
  rs->fogStart = 1;
  rs->fogEnd = 5;
  struct Case {
    float z;
    bool ownColour;
    const char* what;
  } cases[] = {
      {10, false, "far past the end"},
      {5.6f, false, "its near face just past the end"},
      {5.3f, true, "its near face just inside the end"},
      {3, true, "in the middle of the fog"},
  };
  for (const Case& c : cases) {
    box->GetTransform()->SetPosition({0, 0, c.z});
    const Image frame = DrawFrame();
    EXPECT_EQ(Renderer::Get().LastFrameStats().meshes, 1) << c.what;
    const uint8_t* p = frame.Pixel(frame.width / 2, frame.height / 2);
    if (c.ownColour) {
      EXPECT_GT(p[0], 0) << c.what;
    } else {
      EXPECT_EQ(p[0], 0) << c.what;
      EXPECT_EQ(p[1], 255) << c.what;
      EXPECT_EQ(p[2], 0) << c.what;
    }
  }
}

// The renderer draws the mesh renderers that are enabled on active objects
// and not on their way out, as a walk of the scene would find them.
TEST_F(GLRenderTest, AMeshIsDrawnWhileItsRendererIsEnabledOnAnActiveObjectThatStays) {
  Open();
  MakeCamera({0, 0, 0, 1});
  GameObject* parent = GameObject::Create("parent");
  MeshRenderer* box = MakeMesh("Box", {0, 0, 4}, {1, 1, 1, 1});
  box->GetTransform()->SetParent(parent->GetTransform());
  struct Step {
    void (*act)(GameObject* parent, MeshRenderer* box);
    int drawn;
    const char* what;
  } steps[] = {
      {[](GameObject*, MeshRenderer*) {}, 1, "enabled"},
      {[](GameObject*, MeshRenderer* b) { b->SetEnabled(false); }, 0, "disabled"},
      {[](GameObject*, MeshRenderer* b) { b->SetEnabled(true); }, 1, "enabled again"},
      {[](GameObject* p, MeshRenderer*) { p->SetActive(false); }, 0, "its parent inactive"},
      {[](GameObject* p, MeshRenderer*) { p->SetActive(true); }, 1, "its parent active again"},
      {[](GameObject*, MeshRenderer* b) { b->GetGameObject()->AddComponent<MeshRenderer>()->mesh = "Sphere"; }, 2,
       "a second renderer beside it"},
  };
  for (const Step& s : steps) {
    s.act(parent, box);
    DrawFrame();
    EXPECT_EQ(Renderer::Get().LastFrameStats().meshes, s.drawn) << s.what;
  }
  // Gone from the frame it is destroyed in, its object's root or itself.
  int hook = FrameLoop::Get().AddHook(FrameLoop::Phase::Tweens, [box] { GameObject::Destroy(box); });
  DrawFrame();
  FrameLoop::Get().RemoveHook(hook);
  EXPECT_EQ(Renderer::Get().LastFrameStats().meshes, 1) << "the first renderer destroyed";
  hook = FrameLoop::Get().AddHook(FrameLoop::Phase::Tweens, [parent] { GameObject::Destroy(parent); });
  DrawFrame();
  FrameLoop::Get().RemoveHook(hook);
  EXPECT_EQ(Renderer::Get().LastFrameStats().meshes, 0) << "the root destroyed";
}

TEST_F(GLRenderTest, AScreenshotIsWrittenForEveryCaptureAndOneAtTheEnd) {
  Open();
  MakeCamera({1, 0, 0, 1});
  FrameLoop::Get().Tick(1.0f / 60);
  Screenshot::Capture("Main");
  host_.Present();
  FrameLoop::Get().Tick(1.0f / 60);
  host_.Present();
  host_.Close();
  EXPECT_TRUE(std::filesystem::exists(screenshotDir_ + "/001-Main.png"));
  Image end = Image::LoadPng(screenshotDir_ + "/002-end.png");
  ASSERT_FALSE(end.Empty());
  EXPECT_EQ(end.Pixel(0, 0)[0], 255);
  EXPECT_EQ(end.Pixel(0, 0)[1], 0);
}

// Presses reach the user interface at screen points counted from the bottom-left.
TEST_F(GLRenderTest, MouseAndTouchBecomePointerEventsAtBottomLeftScreenPoints) {
  Open();
  GameObject* area = MakeFullCanvasChild("area");
  area->AddComponent<ui::Image>();
  std::vector<std::pair<int, Vec2>> downs, ups;
  auto* trigger = area->AddComponent<ui::EventTrigger>();
  trigger->AddListener(ui::EventTriggerType::PointerDown,
                       [&](const ui::PointerEventData& d) { downs.push_back({d.pointerId, d.position}); });
  trigger->AddListener(ui::EventTriggerType::PointerUp,
                       [&](const ui::PointerEventData& d) { ups.push_back({d.pointerId, d.position}); });
  FrameLoop::Get().Tick(1.0f / 60);
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
  const float sx = static_cast<float>(Screen::Width()) / static_cast<float>(w > 0 ? w : Screen::Width());

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 77;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  SDL_PushEvent(&f);
  ASSERT_TRUE(host_.PumpEvents());
  EXPECT_TRUE(ui::EventSystem::Get().IsPointerDown(1)) << "the finger is pointer 1 while it is down";
  f.type = SDL_FINGERUP;
  SDL_PushEvent(&f);
  ASSERT_TRUE(host_.PumpEvents());

  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].first, 0) << "the mouse is pointer 0";
  EXPECT_NEAR(downs[0].second.x, 10 * sx, 0.01f);
  EXPECT_NEAR(downs[0].second.y, Screen::Height() - 20 * sx, 0.01f);
  EXPECT_EQ(downs[1].first, 1);
  EXPECT_NEAR(downs[1].second.y, Screen::Height() * 0.75f, 0.5f);
  EXPECT_EQ(ups.size(), 2u);
  EXPECT_FALSE(ui::EventSystem::Get().IsPointerDown(1));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(host_.PumpEvents()) << "closing the window ends the run";
}

// The shop's preview: a camera draws into a named picture that a raw image shows.
TEST_F(GLRenderTest, ACameraDrawingIntoAPictureIsShownUprightByARawImage) {
  Open();
  MakeCamera({0, 0, 0, 1});
  Camera* preview = MakeCamera({0, 0, 1, 1});
  preview->GetGameObject()->SetTag("Untagged");
  preview->targetTexture = "ShopPreview";
  MakeMesh("Box", {0, 1.2f, 4}, {1, 1, 1, 1});  // in the upper half of the preview
  GameObject* view = MakeFullCanvasChild("preview");
  view->AddComponent<ui::RawImage>()->texture = "ShopPreview";
  Image frame = DrawFrame();
  ExpectPixel(frame, frame.width / 2, frame.height * 3 / 4, 255, 255, 255, 3, "the box, at the top as the preview saw it");
  ExpectPixel(frame, frame.width / 2, frame.height / 8, 0, 0, 255, 3, "the preview's own clear colour below it");
}

// A mesh wholly outside the camera's view is left out of the frame; one that
// reaches into it, even only at the edge, is drawn. The same box moves from
// case to case, so each frame decides again.
// The browser's start: a frame whose loading is spread leaves what is over its
// budget for the next frames (it is not whole) and, once all is loaded, shows
// what a frame drawn at once shows; a held frame draws nothing and gets the
// meshes ready instead.
TEST_F(GLRenderTest, ASpreadFrameEndsAsTheWholeOneAndAHeldFrameOnlyGetsReady) {
  struct Release {
    ~Release() {
      Renderer::HoldFrames(false);
      Renderer::Get().SpreadLoading(0);
    }
  } release;
  Open();
  MakeCamera({0, 0, 0, 1});
  MakeLight({0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1});
  const char* meshes[] = {"Box", "Sphere", "Cylinder", "Capsule"};
  for (int i = 0; i < 4; ++i) MakeMesh(meshes[i], {-1.5f + i, 0, 5}, {1, 0.8f, 0.4f, 1});
  Renderer& renderer = Renderer::Get();
  renderer.SpreadLoading(1e-6);  // one load a frame
  int frames = 0;
  Image spread;
  do {
    spread = DrawFrame();
    ++frames;
  } while (!renderer.LastFrameWhole() && frames < 20);
  EXPECT_TRUE(renderer.LastFrameWhole());
  EXPECT_GT(frames, 2) << "the four meshes load over several frames";
  renderer.SpreadLoading(0);
  const Image whole = DrawFrame();
  ASSERT_EQ(spread.rgba.size(), whole.rgba.size());
  EXPECT_TRUE(spread.rgba == whole.rgba) << "the last spread frame is the whole frame";

  MeshRenderer* later = MakeMesh("Cone", {0, 1, 5}, {1, 1, 1, 1});
  const int drawn = renderer.FramesRendered();
  Renderer::HoldFrames(true, 1000);
  DrawFrame();
  EXPECT_EQ(renderer.FramesRendered(), drawn) << "a held frame draws nothing";
  EXPECT_TRUE(later->MeshLoaded()) << "it got the new mesh ready";
  Renderer::HoldFrames(false);
  DrawFrame();
  EXPECT_EQ(renderer.FramesRendered(), drawn + 1);
  EXPECT_TRUE(renderer.LastFrameWhole());
}

TEST_F(GLRenderTest, OnlyMeshesReachingIntoTheViewAreDrawn) {
  Open();
  MakeCamera({0, 0, 0, 1});
  MeshRenderer* box = MakeMesh("Box", {0, 0, 4}, {1, 1, 1, 1});
  struct Case {
    Vec3 position;
    bool drawn;
    const char* what;
  } cases[] = {
      {{0, 0, 4}, true, "straight ahead"},
      {{0, 0, -4}, false, "behind the camera"},
      {{-40, 0, 4}, false, "far to the left"},
      {{0, 30, 4}, false, "far above"},
      {{0, 0, 1200}, false, "beyond the far plane"},
      {{-2, 0, 4}, true, "only its side showing at the left edge"},
      {{0, 0, 0.2f}, true, "round the camera"},
  };
  for (const Case& c : cases) {
    box->GetTransform()->SetPosition(c.position);
    const Image frame = DrawFrame();
    EXPECT_EQ(Renderer::Get().LastFrameStats().meshes, c.drawn ? 1 : 0) << c.what;
    if (c.position.x == -2) ExpectPixel(frame, 7, frame.height / 2, 255, 255, 255, 3, c.what);
  }
}

// Meshes that look alike are drawn together and the others apart: each
// shows in its own place and colour, a mirrored one still shows its lit
// outside, and a textured one among untextured ones shows its picture.
TEST_F(GLRenderTest, EachMeshShowsWhereItStandsInItsOwnLookWhateverItIsDrawnWith) {
  test::TempAssets assets;
  std::filesystem::create_directories(assets.Root() / "Atlas/Test");
  ASSERT_TRUE(Image::Make(2, 2, 0x0000FFFF).WritePng(assets.Root() / "Atlas/Test/blue.png"));
  Open();
  MakeCamera({0, 0, 0, 1});
  MakeLight({0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1});
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  MakeMesh("Box", {-1.5f, 0, 6}, red);
  MakeMesh("Box", {0, 0, 6}, green)->GetTransform()->SetLocalScale({-1, 1, 1});
  MakeMesh("Box", {1.5f, 0, 6}, red);
  auto blue = std::make_shared<Material>();
  blue->texture = "Atlas/Test/blue";
  blue->lit = false;
  MeshRenderer* textured = MakeMesh("Box", {0, 1.8f, 6}, {1, 1, 1, 1});
  textured->SetMaterial(blue);
  Image frame = DrawFrame();
  // Where a point on the boxes' near faces (z = 5.5) lands on the screen.
  const float tanHalf = std::tan(glm::radians(30.0f));
  auto at = [&](float x, float y, int& px, int& py) {
    px = static_cast<int>((1 + x / (5.5f * tanHalf * frame.width / frame.height)) / 2 * frame.width);
    py = static_cast<int>((1 + y / (5.5f * tanHalf)) / 2 * frame.height);
  };
  struct Case {
    float x, y;
    int r, g, b;
    const char* what;
  } cases[] = {
      {-1.5f, 0, 191, 0, 0, "the first red box, lit, on the left"},
      {0, 0, 0, 191, 0, "the mirrored green box shows its lit near face"},
      {1.5f, 0, 191, 0, 0, "the second red box on the right"},
      {0, 1.8f, 0, 0, 255, "the textured box above shows its picture"},
      {-1.5f, 1.8f, 0, 0, 0, "nothing between them"},
  };
  for (const Case& c : cases) {
    int x = 0, y = 0;
    at(c.x, c.y, x, y);
    ExpectPixel(frame, x, y, c.r, c.g, c.b, 3, c.what);
  }
}

// The sky fills what the meshes leave: never over an opaque mesh, and under a
// blended one, which shows it through.
TEST_F(GLRenderTest, TheSkyShowsAroundOpaqueMeshesAndThroughBlendedOnes) {
  Open();
  Camera* camera = MakeCamera({0, 0, 0, 1});
  camera->clearFlags = CameraClearFlags::Skybox;
  auto sky = std::make_shared<Material>();
  sky->colour = {0, 0, 1, 1};
  GameObject::Create("RenderSettings")->AddComponent<RenderSettings>()->SetSkyMaterialOn(sky);
  auto unlit = std::make_shared<Material>();
  unlit->lit = false;
  MakeMesh("Box", {0, 0, 4}, {1, 0, 0, 1})->SetMaterial(unlit);
  MakeMesh("Box", {0, 1.6f, 4}, {0, 1, 0, 0.5f})->SetMaterial(unlit);
  Image frame = DrawFrame();
  const int x = frame.width / 2;
  ExpectPixel(frame, x, frame.height / 2, 255, 0, 0, 3, "the opaque box, with no sky over it");
  ExpectPixel(frame, 2, 2, 0, 0, 255, 3, "the sky in the corner");
  const int y = static_cast<int>((1 + 1.6f / (3.5f * std::tan(glm::radians(30.0f)))) / 2 * frame.height);
  ExpectPixel(frame, x, y, 0, 128, 128, 4, "half the green box, half the sky behind it");
}

// Drawn an eighth of its size, a picture of one-pixel black and white stripes
// shows their mean: each smaller level of the texture is there to sample.
TEST_F(GLRenderTest, APictureDrawnSmallShowsTheMeanOfItsPixels) {
  test::TempAssets assets;
  Image stripes = Image::Make(64, 64, 0x000000FF);
  for (int y = 0; y < stripes.height; ++y)
    for (int x = 1; x < stripes.width; x += 2) std::fill_n(stripes.Pixel(x, y), 3, uint8_t{255});
  std::filesystem::create_directories(assets.Root() / "Atlas/Test");
  ASSERT_TRUE(stripes.WritePng(assets.Root() / "Atlas/Test/stripes.png"));
  Open();
  MakeCamera({1, 0, 0, 1});
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<ui::RectTransform>();
  canvas->AddComponent<ui::Canvas>();
  GameObject* picture = GameObject::Create("stripes", canvas->GetTransform());
  picture->AddComponent<ui::RectTransform>()->SetSizeDelta({8, 8});
  picture->AddComponent<ui::RawImage>()->texture = "Atlas/Test/stripes";
  Image frame = DrawFrame();
  ExpectPixel(frame, frame.width / 2, frame.height / 2, 128, 128, 128, 8, "grey, the stripes' mean");
}

// A picture file of one colour, drawn over the whole canvas by a raw image.
struct PictureFile {
  test::TempAssets assets;
  std::filesystem::path Write(const char* name, uint32_t rgba) {
    std::filesystem::create_directories(assets.Root() / "Atlas/Test");
    std::filesystem::path file = assets.Root() / "Atlas/Test" / (std::string(name) + ".png");
    EXPECT_TRUE(Image::Make(16, 16, rgba).WritePng(file));
    return file;
  }
};

// The window keeps a decoded picture only on the GPU; a window opened after it
// has a context of its own and decodes the file again.
TEST_F(GLRenderTest, APicturesPixelsGoOnceUploadedAndANewWindowDecodesItsFileAgain) {
  PictureFile files;
  files.Write("blue", 0x2080C0FF);
  MakeCamera({1, 0, 0, 1});
  MakeFullCanvasChild("picture")->AddComponent<ui::RawImage>()->texture = "Atlas/Test/blue";
  std::shared_ptr<Sprite> sprite = Sprite::Find("Atlas/Test/blue");
  ASSERT_NE(sprite, nullptr);
  for (const char* window : {"the first window", "a window opened after it"}) {
    Open();
    Image frame = DrawFrame();
    ExpectPixel(frame, frame.width / 2, frame.height / 2, 0x20, 0x80, 0xC0, 2, window);
    EXPECT_TRUE(sprite->image.PixelsLetGo()) << window;
    EXPECT_EQ(sprite->Width(), 16) << window;
    host_.Close();
  }
}

// A texture stands for one decoding of its picture: another decoding in the
// same place, its pixels let go too, is not mistaken for the one uploaded.
TEST_F(GLRenderTest, APictureDecodedAgainFromAnotherFileIsUploadedAgain) {
  PictureFile files;
  files.Write("blue", 0x2080C0FF);
  std::filesystem::path yellow = files.Write("yellow", 0xE0C020FF);
  Open();
  MakeCamera({1, 0, 0, 1});
  MakeFullCanvasChild("picture")->AddComponent<ui::RawImage>()->texture = "Atlas/Test/blue";
  std::shared_ptr<Sprite> sprite = Sprite::Find("Atlas/Test/blue");
  ASSERT_NE(sprite, nullptr);
  DrawFrame();
  ASSERT_TRUE(sprite->image.PixelsLetGo());
  Image other = Image::LoadPng(yellow);
  other.rgba.clear();  // as another window would have left it
  sprite->image = other;
  Image frame = DrawFrame();
  ExpectPixel(frame, frame.width / 2, frame.height / 2, 0xE0, 0xC0, 0x20, 2, "the yellow picture");
}

struct CoverLook {
  const char* name;
  uint32_t picture;  // 0xRRGGBBAA, all its pixels
  float alpha;       // the image's colour
  bool sceneDrawn;
};

// A picture over the whole screen that lets nothing through hides the scene,
// which is then not drawn at all; the frame looks the same either way.
TEST_F(GLRenderTest, TheSceneUnderAnOpaquePictureOverTheWholeScreenIsNotDrawn) {
  const CoverLook looks[] = {
      {"an opaque picture", 0x40A040FF, 1, false},
      {"a picture with a transparent pixel", 0x40A040FF, 1, true},
      {"an opaque picture drawn see-through", 0x40A040FF, 0.5f, true},
  };
  for (const CoverLook& look : looks) {
    SCOPED_TRACE(look.name);
    PictureFile files;
    Image picture = Image::Make(16, 16, look.picture);
    if (look.sceneDrawn && look.alpha == 1) picture.Pixel(3, 3)[3] = 0;
    std::filesystem::create_directories(files.assets.Root() / "Atlas/Test");
    ASSERT_TRUE(picture.WritePng(files.assets.Root() / "Atlas/Test/cover.png"));
    Open();
    MakeCamera({1, 0, 0, 1});
    MakeMesh("Box", {0, 0, 4}, {0, 0, 1, 1});
    auto* image = MakeFullCanvasChild("cover")->AddComponent<ui::RawImage>();
    image->texture = "Atlas/Test/cover";
    image->color = {1, 1, 1, look.alpha};
    Image frame = DrawFrame();
    EXPECT_EQ(Renderer::Get().LastFrameStats().meshes > 0, look.sceneDrawn);
    if (!look.sceneDrawn) ExpectPixel(frame, frame.width / 2, frame.height / 2, 0x40, 0xA0, 0x40, 2, "the picture");
    if (look.alpha < 1) ExpectPixel(frame, 1, 1, 160, 80, 32, 3, "the picture over the red clear colour");
    World::Get().Clear();
    host_.Close();
  }
}

// The example scene holds one of each kind of thing the renderer draws. With
// RENDER_TEST_KEEP_SHOTS set its screenshot stays in the temporary folder,
// for a person to look at.
TEST_F(GLRenderTest, TheExampleSceneDrawsMeshesParticlesTextsAndItsCanvas) {
  Open(540, 1170);
  ASSERT_TRUE(Scenes::Load("Scene/Example"));
  for (int i = 0; i < 45; ++i) FrameLoop::Get().Tick(1.0f / 30);
  Renderer::Stats stats = Renderer::Get().LastFrameStats();
  EXPECT_GE(stats.meshes, 25);
  EXPECT_GT(stats.particles, 10);
  EXPECT_GT(stats.uiQuads, 20);
  Screenshot::Capture("example");
  host_.Present();
  Image shot = Image::LoadPng(screenshotDir_ + "/001-example.png");
  ASSERT_EQ(shot.width, Screen::Width()) << "the window may be scaled down to fit the display";
  // The sky's horizon is lighter than its top.
  const uint8_t* top = shot.Pixel(shot.width / 2, 5);
  EXPECT_LT(top[0], 200) << "the sky overhead is a deeper blue";
}

}  // namespace
}  // namespace rendertest
