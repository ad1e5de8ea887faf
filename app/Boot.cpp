#include "app/Boot.h"

#include <cstdio>

#include "engine/log/Log.h"

namespace app {

std::unique_ptr<engine::Host> MakeHost(const engine::Options& options) {
  if (options.headless) return engine::MakeHeadlessHost();
  std::fprintf(stderr,
               "runner: no window yet in this build; run headless: ./play --headless --frames 600 --data-dir /tmp/runner\n");
  return nullptr;
}

bool Boot(const engine::Options& options, engine::Host& host) {
  engine::Log::Info("runner: booting");
  return true;
}

bool Finished(const engine::Options& options) { return false; }

void Shutdown(const engine::Options& options) {}

}  // namespace app
