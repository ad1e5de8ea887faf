// The game's one program: parses the options, opens the data directory, the
// log and the store, boots the start-up scene and runs the frame loop under a
// window or headless.
#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "app/Boot.h"
#include "app/GameOptions.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/host/Host.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/DesktopServices.h"
#include "engine/store/Store.h"
#include "game/frame/RunStateFile.h"

namespace {

std::string DefaultDataDir() {
  char* pref = SDL_GetPrefPath("HeavenHellRunner", "Runner");
  std::string dir = pref ? pref : "./data";
  SDL_free(pref);
  return dir;
}

bool OpenDataDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "runner: cannot create the data directory %s: %s\n", dir.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  app::GameOptions game;
  const auto gameOptions = app::GameOptionTable(game);
  std::string error;
  auto parsed = engine::ParseOptions(argc, argv, error, gameOptions);
  if (!parsed) {
    std::fprintf(stderr, "runner: %s\n%s", error.c_str(), engine::OptionsUsage("runner", gameOptions).c_str());
    return 2;
  }
  engine::Options options = *parsed;
  if (options.help) {
    std::fputs(engine::OptionsUsage("runner", gameOptions).c_str(), stdout);
    return 0;
  }
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  if (!OpenDataDir(options.dataDir)) return 1;

  engine::Log::OpenFile(options.dataDir);
  engine::Random::Seed(options.seed);
  engine::Screen::SetSize(options.width, options.height);
  engine::Store::Get().Open((std::filesystem::path(options.dataDir) / "store.sqlite").string());

  // Whatever happens below, the ad network's thread stops and the store closes.
  std::unique_ptr<engine::Host> host;
  auto finish = [&](int code) {
    app::Shutdown();
    engine::sdk::ShutdownDesktopServices();
    if (host) host->Close();
    engine::Store::Get().Close();
    engine::Log::Flush();
    return code;
  };

  host = app::MakeHost(options);
  if (!host) return finish(1);
  engine::sdk::InstallDesktopServices(options, engine::sdk::ParseSimulatedAdSettings(game.ads));
  if (!host->Open(options)) {
    engine::Log::Error("runner: the host could not start");
    host.reset();
    return finish(1);
  }
  if (!app::Boot(options, game, *host)) return finish(1);
  long frames = engine::RunHost(*host, options, [&] { return app::Finished(options); });
  engine::Log::Info("runner: ran " + std::to_string(frames) + " frames");
  if (!game.state.empty()) game::RunStateFile::Write(game.state, frames);
  return finish(0);
}
