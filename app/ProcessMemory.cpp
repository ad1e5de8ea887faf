/*
 * Reads the process's memory figures from the kernel's status file and from the sanitizer or the C
 * library, whichever counts the heap.
 */
#include "app/ProcessMemory.h"

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

// Defined by the sanitizer runtimes when the program is built with one.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace app {
namespace {

// One "Name:   1234 kB" line of /proc/self/status.
long StatusKilobytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  // The colon makes the whole name match; stol then skips the padding and stops at the unit, so
  // "VmRSS:   1234 kB" gives 1234.
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name + ":", 0) == 0) return std::stol(line.substr(name.size() + 1));
  return 0;
}

// The weak symbol has a null address unless a sanitizer runtime defines it.
bool Sanitized() { return __sanitizer_get_current_allocated_bytes != nullptr; }

}  // namespace

long ProcessMemory::ResidentKilobytes() { return StatusKilobytes("VmRSS"); }
long ProcessMemory::PeakResidentKilobytes() { return StatusKilobytes("VmHWM"); }

long ProcessMemory::HeapKilobytes() {
  if (Sanitized()) return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#ifdef __GLIBC__
  const struct mallinfo2 info = mallinfo2();
  // Blocks mapped on their own are not part of uordblks, so hblkhd adds them.
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
  return 0;
#endif
}

const char* ProcessMemory::HeapSource() {
  if (Sanitized()) return "sanitizer";
#ifdef __GLIBC__
  return "libc";
#else
  return "none";
#endif
}

}  // namespace app
