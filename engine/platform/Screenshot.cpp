#include "engine/platform/Screenshot.h"

#include <utility>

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

}  // namespace engine
