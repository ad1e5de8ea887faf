// Renders the character template in its main poses, each from behind (as the
// runner's camera sees it) and from the front, and writes one PNG per view
// plus a strip of them all. Built and run by preview.sh under a display.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Options.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/ItemParts.h"
#include "game/gameplay/PlayerView.h"

namespace {

using namespace engine;
using game::ItemParts;
using game::PlayerView;

// Both sizes are even, so Half() loses no row or column and its 180 by 260 cells tile the sheets
// exactly. Keep them even when changing them.
constexpr int WIDTH = 360;
constexpr int HEIGHT = 520;
// Passed to each tick in place of measured time, so a pose advances by the same amount however
// slowly the machine renders.
constexpr float DT = 1.0f / 60;

// The name becomes part of two file names, so it has to be unique in the list and usable in a
// path.
struct Pose {
  const char* name;
  float seconds;  // how long the pose plays before the picture
  std::function<void(PlayerView&)> setup;
};

// Gives both sides the same ids, so a pose shows the same numbers whichever side it turns to. Main
// dresses each new character in "1" first; setups that need another skin call this again and
// override it.
void Dress(PlayerView& v, const char* cloth, const char* shoes, const char* hair) {
  v.SetAngelCloth(cloth);
  v.SetDemonCloth(cloth);
  v.SetAngelShoes(shoes);
  v.SetDemonShoes(shoes);
  v.SetAngelHair(hair);
  v.SetDemonHair(hair);
  v.SetNormalHair(hair);
}

// Built once, on the first call, and returned by reference. The order here is the left-to-right
// order of the strip, which grows by 180 pixels for each pose added.
const std::vector<Pose>& Poses() {
  static const std::vector<Pose> poses{
      {"rest", 1.0f, [](PlayerView& v) { v.SetIdle(); }},
      {"walk", 1.3f, [](PlayerView& v) { v.SetWalk(); }},
      {"angel_half", 1.6f,
       [](PlayerView& v) {
         v.SetWalk();
         v.ChangeView(ItemParts::Head, 0.6f);
         v.ChangeView(ItemParts::Wings, 0.5f);
         v.ChangeView(ItemParts::Weapon, 0.6f);
       }},
      {"demon_half", 1.6f,
       [](PlayerView& v) {
         // Mirrors angel_half: the same amounts with the sign turned, and the walk direction set
         // to -1. Change the two together to keep their pictures comparable.
         v.SetWalk();
         v.SetWalkDir(-1);
         v.ChangeView(ItemParts::Head, -0.6f);
         v.ChangeView(ItemParts::Wings, -0.5f);
         v.ChangeView(ItemParts::Weapon, -0.6f);
       }},
      {"angel_full", 1.8f, [](PlayerView& v) { v.AllSet(true); }},
      {"demon_full", 1.8f, [](PlayerView& v) { v.AllSet(false); }},
      {"angel_skin3", 1.0f,
       [](PlayerView& v) {
         Dress(v, "3", "4", "4");
         v.SetCloth(game::ShopType::Angel);
       }},
      {"demon_skin5", 1.0f,
       [](PlayerView& v) {
         Dress(v, "5", "3", "2");
         v.SetCloth(game::ShopType::Demon);
       }},
      {"hair5", 1.0f,
       [](PlayerView& v) {
         Dress(v, "1", "1", "5");
         v.SetCloth(game::ShopType::Hair);
       }},
      {"cry", 1.5f, [](PlayerView& v) { v.SetCry(); }},
  };
  return poses;
}

// Creates everything a picture needs besides the character. It runs again for each character,
// because FreshCharacter clears the world first.
void BuildStage() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 40;
  camera->farClipPlane = 200;
  GameObject* light = GameObject::Create("Light");
  light->GetTransform()->SetEulerAngles({50, -30, 0});
  light->AddComponent<Light>();
  auto* settings = GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();
  settings->skyMaterial = "Material/tiankong";
  GameObject* ground = GameObject::Create("Ground");
  ground->GetTransform()->SetLocalScale({0.6f, 1, 0.6f});
  auto* r = ground->AddComponent<MeshRenderer>();
  r->mesh = "Plane";
  r->material = "Material/Track";
}

// Needs BuildStage to have run, since the camera is found by the name given there and used without
// a null check. The position is set before LookAt because the direction to the target depends on
// where the camera stands.
void Aim(const Vec3& from, const Vec3& at) {
  Transform* t = GameObject::Find("Main Camera")->GetTransform();
  t->SetPosition(from);
  t->LookAt(at);
}

// A clean stage with a newly built character on it, after its first frame.
PlayerView* FreshCharacter() {
  // Tweens go first, so none started for the previous picture runs on into this one. A view
  // returned by an earlier call must not be used after this point; the loops in main fetch a new
  // one on each pass.
  Tweens::Clear();
  World::Get().Clear();
  BuildStage();
  GameObject* model = Templates::Instantiate("Prefab/Character/Model");
  PlayerView* view = model ? model->GetComponentInChildren<PlayerView>(true) : nullptr;
  // Covers both a template that did not load and one without a PlayerView. The callers in main
  // turn the null into exit code 1.
  if (!view) {
    std::fprintf(stderr, "preview: no character\n");
    return nullptr;
  }
  FrameLoop::Get().Tick(DT);
  return view;
}

// The frame has to be rendered before its pixels are read back. Time does not advance here, so two
// shots in a row with different aims show the same instant.
Image Shot() {
  Renderer::Get().RenderFrame(WIDTH, HEIGHT);
  return Renderer::Get().ReadPixels();
}

// Copies all four channels as they are, without blending or clipping, so the caller must choose x0
// and y0 such that the whole of src fits inside dst.
void Blit(const Image& src, Image& dst, int x0, int y0) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const uint8_t* s = src.Pixel(x, y);
      uint8_t* d = dst.Pixel(x0 + x, y0 + y);
      for (int c = 0; c < 4; ++c) d[c] = s[c];
    }
}

// A row of frames through one animation, seen from the character's left.
struct Motion {
  const char* name;
  std::function<void(PlayerView&)> start;
};

// Rows of the motion sheet follow this order from top to bottom, and the sheet's height is worked
// out from the list's size.
const std::vector<Motion>& Motions() {
  static const std::vector<Motion> motions{
      {"walk", [](PlayerView& v) { v.SetWalk(); }},
      {"stairs_up", [](PlayerView& v) { v.SetStairUp(); }},
      {"fly", [](PlayerView& v) { v.AllSet(true); }},
      {"up", [](PlayerView& v) { v.SetUp(); }},
      {"sad", [](PlayerView& v) { v.SetSad(); }},
      {"present", [](PlayerView& v) { v.SetCloth(game::ShopType::Demon); }},
  };
  return motions;
}

constexpr int MOTION_FRAMES = 6;
constexpr float MOTION_STEP = 0.12f;  // seconds between frames

// Averages each 2 by 2 block, channel by channel. An odd last row or column would be dropped by
// the integer division.
Image Half(const Image& src) {
  Image h = Image::Make(src.width / 2, src.height / 2);
  for (int y = 0; y < h.height; ++y)
    for (int x = 0; x < h.width; ++x)
      for (int c = 0; c < 4; ++c) {
        // Four bytes add up to 1020 at most, hence the int. The division rounds down: 10, 11, 11
        // and 11 give 43 / 4 = 10.
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += src.Pixel(2 * x + dx, 2 * y + dy)[c];
        h.Pixel(x, y)[c] = static_cast<uint8_t>(sum / 4);
      }
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit codes: 2 for a missing argument, 1 when there is no display or no character, 0 when all
  // the sheets have been gone through.
  if (argc < 2) {
    std::fprintf(stderr, "usage: preview OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  Resources::SetRoot(ENGINE_DEFAULT_ASSETS);
  WindowHost host;
  Options options;
  options.width = WIDTH;
  options.height = HEIGHT;
  if (!host.Open(options)) {
    std::fprintf(stderr, "preview: no display\n");
    return 1;
  }
  std::vector<Image> backs, fronts;
  for (const Pose& pose : Poses()) {
    PlayerView* view = FreshCharacter();
    if (!view) return 1;
    // All three sheets dress, then Reset, then start the pose. The pose comes last so that Reset
    // cannot undo it.
    Dress(*view, "1", "1", "1");
    view->Reset();
    pose.setup(*view);
    // A pose of 1.3 seconds takes about 78 ticks, on top of the one already made in
    // FreshCharacter.
    for (float t = 0; t < pose.seconds; t += DT) FrameLoop::Get().Tick(DT);
    // The pose is picked out by its name, so renaming it in Poses() would send it through the
    // ordinary two views. The std::string makes this a comparison of text, not of pointers.
    const bool closeUp = std::string(pose.name) == "cry";
    if (closeUp) {
      // The close-up camera of the character draws on top.
      backs.push_back(Shot());
      // The same picture stands in for the front view, so backs and fronts stay equally long and
      // index i means the same pose in both.
      fronts.push_back(backs.back());
    } else {
      // The character faces +z, so a negative z looks at its back and the positive one below at
      // its front, a little from the side.
      Aim({0.0f, 2.3f, -3.6f}, {0, 1.0f, 0});
      backs.push_back(Shot());
      Aim({1.4f, 1.5f, 3.3f}, {0, 0.95f, 0});
      fronts.push_back(Shot());
    }
    backs.back().WritePng(out / (std::string(pose.name) + "_back.png"));
    fronts.back().WritePng(out / (std::string(pose.name) + "_front.png"));
  }
  // The strip: behind on the top row, front below, at half size.
  const int n = static_cast<int>(backs.size());
  // With ten poses this is 1800 by 520: ten cells of 180 across and two rows of 260.
  Image strip = Image::Make(n * WIDTH / 2, HEIGHT, 0xFFFFFFFF);
  for (int i = 0; i < n; ++i) {
    Blit(Half(backs[i]), strip, i * WIDTH / 2, 0);
    Blit(Half(fronts[i]), strip, i * WIDTH / 2, HEIGHT / 2);
  }
  strip.WritePng(out / "strip.png");

  // The motion sheet: one row per animation, frames left to right.
  const int rows = static_cast<int>(Motions().size());
  // Six frames by six motions make 1080 by 1560.
  Image sheet = Image::Make(MOTION_FRAMES * WIDTH / 2, rows * HEIGHT / 2, 0xFFFFFFFF);
  for (int row = 0; row < rows; ++row) {
    PlayerView* view = FreshCharacter();
    if (!view) return 1;
    Dress(*view, "1", "1", "1");
    view->Reset();
    Motions()[row].start(*view);
    Aim({3.6f, 1.3f, 0.4f}, {0, 1.0f, 0.1f});
    for (int f = 0; f < MOTION_FRAMES; ++f) {
      // The step is not a whole number of ticks: t runs from 0 to 7/60, which is still below 0.12,
      // so each frame comes 8 ticks, about 0.133 seconds, after the last. The first picture is
      // also taken after such a step, not at the start of the motion.
      for (float t = 0; t < MOTION_STEP; t += DT) FrameLoop::Get().Tick(DT);
      Blit(Half(Shot()), sheet, f * WIDTH / 2, row * HEIGHT / 2);
    }
  }
  sheet.WritePng(out / "motion.png");

  // The skins sheet: every cloth (with the shoe of the same number, when there
  // is one) of each side, then every hair style, as the shop preview shows them.
  struct Skin {
    game::ShopType side;
    const char* id;
  };
  std::vector<Skin> skins;
  // Five ids for each side, in this order, are what the fixed 5 by 3 grid below relies on.
  for (game::ShopType side : {game::ShopType::Angel, game::ShopType::Demon, game::ShopType::Hair})
    for (const char* id : {"1", "2", "3", "4", "5"}) skins.push_back({side, id});
  Image skinSheet = Image::Make(5 * WIDTH / 2, 3 * HEIGHT / 2, 0xFFFFFFFF);
  for (size_t i = 0; i < skins.size(); ++i) {
    PlayerView* view = FreshCharacter();
    if (!view) return 1;
    const bool hair = skins[i].side == game::ShopType::Hair;
    const char* shoe = std::string(skins[i].id) == "5" ? "4" : skins[i].id;
    // Only the item on show varies: a hair row keeps cloth and shoes at "1", and a cloth row keeps
    // hair at "1".
    Dress(*view, hair ? "1" : skins[i].id, hair ? "1" : shoe, hair ? skins[i].id : "1");
    view->Reset();
    view->SetCloth(skins[i].side);
    view->SetIdle();
    for (float t = 0; t < 1.0f; t += DT) FrameLoop::Get().Tick(DT);
    Aim({0.9f, 1.4f, 3.4f}, {0, 0.95f, 0});
    // Column is i % 5 and row is i / 5, so i = 7, the demon's "3", lands at x = 360, y = 260.
    Blit(Half(Shot()), skinSheet, static_cast<int>(i % 5) * WIDTH / 2, static_cast<int>(i / 5) * HEIGHT / 2);
  }
  skinSheet.WritePng(out / "skins.png");
  host.Close();
  return 0;
}
