#include "engine/platform/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

Screenshot::Writer screenshotWriter;
int screenshotCount = 0;

}  // namespace

void Screenshot::SetWriter(Writer writer) { screenshotWriter = std::move(writer); }

void Screenshot::Capture(const std::string& label) {
  ++screenshotCount;
  if (screenshotWriter) screenshotWriter(label);
}

bool Screenshot::Enabled() { return static_cast<bool>(screenshotWriter); }

int Screenshot::Count() { return screenshotCount; }

// A test file, made and removed at once: permissions, a read-only disk or a
// file in the way all show up here rather than at every picture.
bool Screenshot::PrepareDirectory(const std::string& dir, const std::string& who) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string reason = ec ? ec.message() : std::string();
  if (reason.empty()) {
    const std::string probe = (std::filesystem::path(dir) / ".screenshot-probe").string();
    if (std::FILE* file = std::fopen(probe.c_str(), "wb")) {
      std::fclose(file);
      std::remove(probe.c_str());
    } else {
      reason = std::strerror(errno);
    }
  }
  if (reason.empty()) return true;
  Log::Error(who + ": cannot write screenshots to " + dir + ": " + reason);
  return false;
}

}  // namespace engine
