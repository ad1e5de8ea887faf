// The reference-table parser on arbitrary text: the rows, then the typed
// records of every table the game loads, whose values are parsed from them.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "fuzz/FuzzSupport.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"

namespace {

// Each row as LoadByTable reads it, without keeping the records for the
// whole process as the game does (a fuzzing run would grow without end).
template <class R>
void LoadRecords(const game::TableRows& rows) {
  int32_t line = 3;
  for (const auto& entry : rows) {
    try {
      R record;
      record.LoadByLine(entry.second, line++);
    } catch (const std::exception&) {
      // LoadByTable logs the row and goes on; so does this.
    }
    game::RefBase::ClearData();
  }
  // A shop record files itself in its category; this one is gone already.
  game::RefShop::shopTypeCacheMap.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  // The field line and the first record line as the game uses them (2 and 3),
  // and, from the first byte, other places, so bad line numbers are tried too.
  const int fieldLine = size > 0 ? (data[0] % 5) : 2;
  const game::TableRows rows =
      game::D2TableMgr::LoadTableByText("fuzz", fuzz::Text(data, size), fieldLine, fieldLine + 1);
  LoadRecords<game::RefShop>(rows);
  LoadRecords<game::RefSpin>(rows);
  LoadRecords<game::RefSign>(rows);
  LoadRecords<game::RefTask>(rows);
  return 0;
}
