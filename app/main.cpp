// The game's one program: parses the options, opens the data directory, the
// log and the store, boots the start-up scene and runs the frame loop under a
// window or headless. In a browser the page gives the options, the data
// directory is kept in IndexedDB and the browser drives the frames.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/GameOptions.h"
#include "engine/core/Random.h"
#include "engine/host/BrowserLoop.h"
#include "engine/host/BrowserStorage.h"
#include "engine/host/Host.h"
#include "engine/host/WindowHost.h"
#include "engine/log/Log.h"
#include "engine/platform/PrefPath.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/DesktopServices.h"
#include "engine/store/Store.h"
#include "game/boot/RunStateFile.h"

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool IN_BROWSER = true;
#else
constexpr bool IN_BROWSER = false;
#endif

std::string DefaultDataDir() {
  if (IN_BROWSER) return engine::BrowserStorage::DATA_DIR;
  std::string dir = engine::PrefPath::ForUser("HeavenHellRunner", "Runner");
  return dir.empty() ? "./data" : dir;
}

// Every folder it has to make is the player's own (0700), as the system's
// own settings folders are.
bool OpenDataDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path made;
  for (const std::filesystem::path& part : std::filesystem::path(dir)) {
    made /= part;
    if (ec || std::filesystem::exists(made, ec)) continue;
    if (std::filesystem::create_directory(made, ec))
      std::filesystem::permissions(made, std::filesystem::perms::owner_all, ec);
  }
  if (!ec && !std::filesystem::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    std::fprintf(stderr, "runner: cannot create the data directory %s: %s\n", dir.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

// What one run of the program holds. In a browser main returns while the
// frames are still to come, so it lives beyond main.
struct Program {
  engine::Options options;
  app::GameOptions game;
  std::unique_ptr<engine::Host> host;

  // Whatever happens, the ad network's thread stops and the store closes.
  int Finish(int code) {
    app::Shutdown();
    engine::sdk::ShutdownDesktopServices();
    // A page cannot close its canvas: the last picture stays on it.
    if (host && !IN_BROWSER) host->Close();
    engine::Store::Get().Close();
    engine::Log::Flush();
    engine::BrowserStorage::Persist();
    return code;
  }

  // The display went away under the window: the window and GL are gone, so
  // only what needs no display is shut down; the host then ends the process.
  void FinishWithoutDisplay() {
    engine::sdk::ShutdownDesktopServices();
    engine::Store::Get().Close();
    engine::Log::Flush();
  }

  int End(long frames) {
    engine::Log::Info("runner: ran " + std::to_string(frames) + " frames");
    if (!game.state.empty() && game::RunStateFile::Write(game.state, frames))
      engine::BrowserStorage::Publish("state", game::RunStateFile::Collect(frames).dump());
    // A bot that got stuck says why in the log; the exit status says it failed.
    return Finish(app::Autoplay::Get().Stuck() ? 1 : 0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  static auto program = std::make_unique<Program>();
  Program& p = *program;
  const auto gameOptions = app::GameOptionTable(p.game);
  std::string error;
  auto parsed = engine::ParseOptions(argc, argv, error, gameOptions);
  if (!parsed) {
    std::fprintf(stderr, "runner: %s\n%s", error.c_str(), engine::OptionsUsage("runner", gameOptions).c_str());
    return 2;
  }
  p.options = *parsed;
  engine::Options& options = p.options;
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
  // A browser keeps the file only once it is copied to IndexedDB: after every
  // change, so a closed tab loses nothing.
  if (IN_BROWSER) engine::Store::Get().SetCommitHook(engine::BrowserStorage::Persist);

  p.host = app::MakeHost(options);
  engine::WindowHost::SetDisplayLostHook([&p] { p.FinishWithoutDisplay(); });
  if (!p.host) return p.Finish(1);
  engine::sdk::InstallDesktopServices(options, engine::sdk::ParseSimulatedAdSettings(p.game.ads));
  if (!p.host->Open(options)) {
    engine::Log::Error("runner: the host could not start");
    p.host.reset();
    return p.Finish(1);
  }
  if (!app::Boot(options, p.game, *p.host)) return p.Finish(1);
  if (IN_BROWSER) {
    engine::BrowserLoop::Run(
        *p.host, options, [&p] { return app::Finished(p.options); }, [&p](long frames) { p.End(frames); });
    return 0;
  }
  long frames = engine::RunHost(*p.host, options, [&p] { return app::Finished(p.options); });
  return p.End(frames);
}
