// The game's one program: parses the options, opens the data directory, the
// log and the store, boots the start-up scene and runs the frame loop under a
// window or headless. In a browser the page gives the options, the data
// directory is kept in IndexedDB and the browser drives the frames.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/GameOptions.h"
#include "app/Replay.h"
#include "engine/core/Random.h"
#include "engine/host/BrowserLoop.h"
#include "engine/host/BrowserPage.h"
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

// A page's address is typed by hand: each option the game cannot take is
// told on the page and left out, and the game starts with the others (and
// its defaults for the rest). The lines told are kept for the log, which is
// not open yet.
std::optional<engine::Options> ParsePageOptions(int argc, char** argv, const std::vector<engine::ExtraOption>& table,
                                                std::vector<std::string>& leftOut) {
  std::vector<std::vector<const char*>> groups;  // "--name" and what follows it
  for (int i = 1; i < argc; ++i) {
    if (groups.empty() || std::string_view(argv[i]).starts_with("--")) groups.emplace_back();
    groups.back().push_back(argv[i]);
  }
  std::vector<const char*> kept{argv[0]};
  for (const auto& group : groups) {
    std::vector<const char*> alone{argv[0]};
    alone.insert(alone.end(), group.begin(), group.end());
    std::string error;
    if (engine::ParseOptions(static_cast<int>(alone.size()), alone.data(), error, table)) {
      kept.insert(kept.end(), group.begin(), group.end());
      continue;
    }
    if (const auto hint = error.find(" (try --help)"); hint != std::string::npos) error.erase(hint);
    leftOut.push_back(error);
    engine::BrowserPage::ShowMessage("The address asks for something the game cannot do: " + error +
                                     ". The game starts without it.");
  }
  std::string error;
  return engine::ParseOptions(static_cast<int>(kept.size()), kept.data(), error, table);
}

// What one run of the program holds. In a browser main returns while the
// frames are still to come, so it lives beyond main.
struct Program {
  engine::Options options;
  app::GameOptions game;
  std::unique_ptr<engine::Host> host;

  // Whatever happens, the ad network's thread stops and the store closes.
  int Finish(int code) {
    if (IN_BROWSER && code != 0)
      engine::BrowserPage::ShowMessage("The game could not start here: the browser's console tells why.");
    app::Shutdown();
    engine::sdk::ShutdownDesktopServices();
    // A page cannot close its canvas: the last picture stays on it.
    if (host && !IN_BROWSER) host->Close();
    engine::Store::Get().Close();
    engine::Log::Flush();
    engine::BrowserStorage::Persist();
    return code;
  }

  void OpenStore() {
    // A replay starts from its recorded rows, in memory: the player's own store stays as it is.
    // The file opens while the window and the start-up scene are made; the
    // first use of the store (by the start-up scene) waits for it.
    if (!game.replay.empty()) engine::Store::Get().ReplaceRows(app::Replay::Get().Rows());
    else engine::Store::Get().OpenLater((std::filesystem::path(options.dataDir) / "store.sqlite").string());
    // A browser keeps the file only once it is copied to IndexedDB: after every
    // change, so a closed tab loses nothing.
    if (IN_BROWSER) engine::Store::Get().SetCommitHook(engine::BrowserStorage::Persist);
  }

  // The host and the ad services; false when there is no display, the run
  // finished.
  bool MakeHost() {
    host = app::MakeHost(options, game);
    engine::WindowHost::SetDisplayLostHook([this] { FinishWithoutDisplay(); });
    if (!host) {
      Finish(1);
      return false;
    }
    // A replay's ads close as the recording's did: by themselves headless, by a tap in a window.
    engine::Options adHost = options;
    if (!game.replay.empty()) adHost.headless = !app::Replay::Get().OverlayAds();
    engine::sdk::InstallDesktopServices(adHost, engine::sdk::ParseSimulatedAdSettings(game.ads));
    return true;
  }

  // The window (a page's canvas); false when it cannot open, the run finished.
  bool OpenHost() {
    if (!host->Open(options)) {
      engine::Log::Error("runner: the host could not start");
      host.reset();
      Finish(1);
      return false;
    }
    return true;
  }

  // Boots the game and runs its frames; in a browser they follow once this
  // has returned.
  int Run() {
    if (!app::Boot(options, game, *host)) return Finish(1);
    if (IN_BROWSER) {
      engine::BrowserLoop::Run(
          *host, options, [this] { return app::Finished(options); }, [this](long frames) { End(frames); });
      return 0;
    }
    long frames = engine::RunHost(*host, options, [this] { return app::Finished(options); });
    return End(frames);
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
    frames = app::Replay::Get().OriginalFrames(frames);  // a replay's --state counts as its recording did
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
  std::vector<std::string> leftOut;
  if (!parsed && IN_BROWSER) parsed = ParsePageOptions(argc, argv, gameOptions, leftOut);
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
  const bool replaying = !p.game.replay.empty();
  if (replaying) {
    if (!options.script.empty() || p.game.autoplay > 0) {
      std::fprintf(stderr, "runner: --replay plays its own input, so not with --script or --autoplay\n");
      return 2;
    }
    std::string why;
    if (!app::Replay::Get().Load(p.game.replay, why)) {
      std::fprintf(stderr, "runner: %s\n", why.c_str());
      return 1;
    }
    app::Replay::Get().ApplyTo(options, p.game);
  }
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  if (!OpenDataDir(options.dataDir)) return 1;

  engine::Log::OpenFile(options.dataDir);
  for (const std::string& why : leftOut) engine::Log::Warning("runner: the page's option left out: " + why);
  engine::Random::Seed(options.seed);
  engine::Screen::SetSize(options.width, options.height);
  // In a browser the store, the window and the game start on tasks of their
  // own, so the page is never held up for long (and can paint meanwhile).
  if (!IN_BROWSER) {
    p.OpenStore();
    return p.MakeHost() && p.OpenHost() ? p.Run() : 1;
  }
  engine::BrowserLoop::Later([&p] {
    p.OpenStore();
    engine::BrowserLoop::Later([&p] {
      if (!p.MakeHost()) return;
      engine::BrowserLoop::Later([&p] {
        if (p.OpenHost()) engine::BrowserLoop::Later([&p] { p.Run(); });
      });
    });
  });
  return 0;
}
