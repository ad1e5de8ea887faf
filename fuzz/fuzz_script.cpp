// The input-script parser on arbitrary text: every line is read and the
// events it keeps are replayed into the event system with no scene behind it.
#include <cstddef>
#include <cstdint>

#include "engine/host/ScriptedInput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::ScriptedInput script;
  script.LoadText(fuzz::Text(data, size), "fuzz");
  script.Pump(86400.0);  // the latest time a script may hold
  return 0;
}
