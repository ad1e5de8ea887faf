#include "app/Boot.h"

#include <cstdio>
#include <cstdlib>

#include "app/Autoplay.h"
#include "app/ProcessMemory.h"
#include "app/StartupClock.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/host/ScriptedInput.h"
#include "engine/host/WindowHost.h"
#include "engine/resources/Resources.h"
#include "engine/template/Scenes.h"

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

std::unique_ptr<engine::Host> MakeHost(const engine::Options& options) {
  if (options.headless) return engine::MakeHeadlessHost();
  if (!HasDisplay() || !engine::WindowHost::DisplayAvailable()) {
    std::fprintf(stderr,
                 "runner: no display here; run headless (./play --headless --frames 600 --data-dir /tmp/runner) "
                 "or under a virtual display (xvfb-run -a ./play)\n");
    return nullptr;
  }
  return engine::MakeWindowHost(kWindowTitle);
}

bool Boot(const engine::Options& options, const GameOptions& game, engine::Host& host) {
  engine::Audio::Init(host.IsHeadless());
  engine::Haptics::Init(host.IsHeadless());
  StartupClock::WatchForMain();
  if (game.autoplay > 0)
    Autoplay::Get().Start({game.autoplay, game.autoplayPolicy, static_cast<uint32_t>(options.seed)});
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

// A headless run without --frames ends when its script has been replayed; so
// does a page's (a script in a browser is a test's or a demonstration's).
bool Finished(const engine::Options& options) {
#ifdef __EMSCRIPTEN__
  const bool endsWithScript = true;
#else
  const bool endsWithScript = options.headless;
#endif
  if (!endsWithScript || options.frames >= 0) return false;
  return !options.script.empty() && engine::ScriptedInput::Get().Finished();
}

void Shutdown() {
  engine::Log::Info("runner: peak resident memory " + std::to_string(ProcessMemory::PeakResidentKilobytes()) + " kB");
  // Every object goes while the services its components use are still up.
  engine::World::Get().Clear();
  Autoplay::Get().Stop();
  engine::ScriptedInput::Get().Stop();
  engine::Haptics::Shutdown();
  engine::Audio::Shutdown();
}

}  // namespace app
