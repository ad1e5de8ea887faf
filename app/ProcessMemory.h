// The program's own resident memory, read from the kernel, for the soak's and
// the performance record's figures. 0 where the system does not say.
#pragma once

namespace app {

class ProcessMemory {
 public:
  static long ResidentKilobytes();      // now (VmRSS)
  static long PeakResidentKilobytes();  // the most so far (VmHWM)
};

}  // namespace app
