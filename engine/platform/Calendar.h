// The device's local calendar day, for rules that count days (the daily
// sign-in). RUNNER_DATE=YYYY-MM-DD in the environment fixes the day for tests
// and scripted runs; tests can also set it directly.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class Calendar {
 public:
  static constexpr const char* DATE_VARIABLE = "RUNNER_DATE";

  // Today as YYYYMMDD (20270103): the fixed day when one is set, else the
  // local date of the system clock. Later days always compare greater.
  static int32_t Today();
  // Fixes the day (a YYYYMMDD value); nullopt goes back to the clock and the variable.
  static void SetToday(std::optional<int32_t> day);
  // "2027-01-03" as 20270103; nullopt for anything that is not a real date.
  static std::optional<int32_t> ParseDate(std::string_view text);
};

}  // namespace engine
