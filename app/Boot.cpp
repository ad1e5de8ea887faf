#include "app/Boot.h"

#include <cstdio>
#include <cstdlib>

#include "app/Autoplay.h"
#include "app/EndingCameraCheck.h"
#include "app/ProcessMemory.h"
#include "app/Replay.h"
#include "app/StartupClock.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/host/BrowserLoop.h"
#include "engine/host/ScriptedInput.h"
#include "engine/host/WindowHost.h"
#include "engine/render/RenderScale.h"
#include "engine/resources/Resources.h"
#include "engine/template/Scenes.h"
#include "game/boot/Launch.h"

namespace app {
namespace {

// The game's start-up scene; the platform's example scene stands in while a
// build has no game content, said as an error and a warning since a game
// whose start-up scene went missing is broken.
constexpr const char* kStartScene = "Scene/Launch";
constexpr const char* kFallbackScene = "Scene/Example";
constexpr const char* kWindowTitle = "Heaven & Hell Runner";

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return true;  // the user picked one (offscreen, x11...)
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

std::unique_ptr<engine::Host> MakeHost(const engine::Options& options, const GameOptions& game) {
  if (options.headless) return engine::MakeHeadlessHost();
  if (!HasDisplay() || !engine::WindowHost::DisplayAvailable()) {
    std::fprintf(stderr,
                 "runner: no display here; run headless (./play --headless --frames 600 --data-dir /tmp/runner) "
                 "or under a virtual display of a phone's size (xvfb-run -a -s \"-screen 0 1280x2640x24\" ./play)\n");
    return nullptr;
  }
  auto window = std::make_unique<engine::WindowHost>(kWindowTitle);
  if (game.fixedStep) window->UseFixedStep();
  return window;
}

bool Boot(const engine::Options& options, const GameOptions& game, engine::Host& host) {
  engine::Audio::Init(host.IsHeadless());
  engine::Haptics::Init(host.IsHeadless());
  // The first screen as soon as it can be drawn: no frame before it waits.
  host.SetPacing(false);
#ifdef __EMSCRIPTEN__
  // The page's loading screen, in the same art as the game's, covers the
  // start until the main screen is drawn: the game draws nothing before.
  engine::BrowserLoop::CoverUntilRevealed();
  StartupClock::WatchForMain([&host] {
    host.SetPacing(true);
    engine::BrowserLoop::Reveal();
  });
#else
  StartupClock::WatchForMain([&host] { host.SetPacing(true); });
#endif
  if (game.renderScale) engine::render::RenderScale::Configure(*game.renderScale);
#ifdef __EMSCRIPTEN__
  // A phone's browser: the scene's resolution follows the frame rate unless the page asks for one.
  else if (auto automatic = engine::render::ParseRenderScale("auto")) engine::render::RenderScale::Configure(*automatic);
  // And the start-up gives the page its thread back between its steps.
  game::Launch::SpreadOverFrames(true);
#endif
  // First among the end-of-frame hooks, so a replay gives the input back
  // where the bot and the script sent it.
  if (!game.replay.empty()) Replay::Get().Play();
  else Replay::Get().Record(options.dataDir, options, game);
  if (game.autoplay > 0)
    Autoplay::Get().Start({game.autoplay, game.autoplayPolicy, static_cast<uint32_t>(options.seed)});
  if (!game.cameraCheck.empty()) EndingCameraCheck::Get().Start(game.cameraCheck);
  if (!options.script.empty()) {
    if (!engine::ScriptedInput::Get().LoadFile(options.script)) return false;
    engine::ScriptedInput::Get().Start();
  }
  std::string scene = kStartScene;
  if (!engine::Resources::Exists(scene, engine::ResourceKind::Scene)) {
    engine::Log::Error("runner: no start-up scene \"" + scene + "\" under " + engine::Resources::Root().string());
    if (!engine::Resources::Exists(kFallbackScene, engine::ResourceKind::Scene)) return false;
    scene = kFallbackScene;
    engine::Log::Warning("runner: loading the example scene \"" + scene + "\" instead; the game will not start");
  }
  engine::Log::Info("runner: loading " + scene);
  return engine::Scenes::Load(scene);
}

// A run without --frames ends when its script has been sent, or its replay
// has played every recorded frame, in a window as headless.
bool Finished(const engine::Options& options) {
  if (options.frames >= 0) return false;
  if (Replay::Get().Playing()) return Replay::Get().Done();
  return !options.script.empty() && engine::ScriptedInput::Get().Finished();
}

void Shutdown() {
  // A browser tells a page nothing of its memory: no figure rather than 0.
  if (const long peak = ProcessMemory::PeakResidentKilobytes(); peak > 0)
    engine::Log::Info("runner: peak resident memory " + std::to_string(peak) + " kB");
  Replay::Get().Stop();  // the attempt under way is written from the game's state
  // Every object goes while the services its components use are still up.
  engine::World::Get().Clear();
  Autoplay::Get().Stop();
  EndingCameraCheck::Get().Stop();
  engine::ScriptedInput::Get().Stop();
  engine::Haptics::Shutdown();
  engine::Audio::Shutdown();
}

}  // namespace app
