#include "app/ProcessMemory.h"

#include <fstream>
#include <string>

namespace app {
namespace {

// One "Name:   1234 kB" line of /proc/self/status.
long StatusKilobytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name + ":", 0) == 0) return std::stol(line.substr(name.size() + 1));
  return 0;
}

}  // namespace

long ProcessMemory::ResidentKilobytes() { return StatusKilobytes("VmRSS"); }
long ProcessMemory::PeakResidentKilobytes() { return StatusKilobytes("VmHWM"); }

}  // namespace app
