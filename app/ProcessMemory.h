// The program's own memory, for the soak's and the performance record's
// figures. 0 where the system does not say.
#pragma once

namespace app {

class ProcessMemory {
 public:
  static long ResidentKilobytes();      // now (VmRSS)
  static long PeakResidentKilobytes();  // the most so far (VmHWM)

  // What the program's allocations hold now, without the allocator's own
  // reserve: freed blocks it keeps, its bookkeeping. Under AddressSanitizer
  // that is the sanitizer's count of live bytes, since its quarantine keeps
  // freed blocks resident; otherwise it is the C library's in-use total.
  static long HeapKilobytes();
  // What HeapKilobytes reads: "sanitizer", "libc", or "none" where neither
  // says (the browser), and the figure is 0.
  static const char* HeapSource();
};

}  // namespace app
