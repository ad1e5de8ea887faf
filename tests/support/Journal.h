// The journal test doubles write to: one line for each thing that happened,
// in order, for a test to take and compare.
#pragma once
#include <string>
#include <vector>

namespace engine::test {

using Lines = std::vector<std::string>;

inline Lines& Journal() {
  static Lines lines;
  return lines;
}

// Takes the journal, leaving it empty.
inline Lines TakeJournal() {
  Lines lines;
  lines.swap(Journal());
  return lines;
}

}  // namespace engine::test
