/*
 * Packs a calendar day into one YYYYMMDD integer and decides which day counts as today. A day set
 * by SetToday wins, then a readable date in the environment variable, then the system clock. The
 * set day lives in one function-local static shared by Today and SetToday, and nothing is cached
 * from the other two sources.
 */
#include "engine/platform/Calendar.h"

#include <charconv>
#include <cstdlib>
#include <ctime>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::optional<int32_t>& Fixed() {
  static std::optional<int32_t> day;
  return day;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Month must already be 1 to 12, since it indexes the table directly.
int DaysIn(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : DAYS[month - 1];
}

// The whole text must be digits that fit an int: "1x" stops at the x and gives nullopt, as does
// empty text.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The variable is read on every call, so a script's environment is the whole truth.
std::optional<int32_t> FromEnvironment() {
  const char* text = std::getenv(Calendar::DATE_VARIABLE);
  if (!text || !*text) return std::nullopt;
  std::optional<int32_t> day = Calendar::ParseDate(text);
  // An unreadable date is logged, then Today falls through to the clock.
  if (!day) Log::Warning(std::string(Calendar::DATE_VARIABLE) + " is not a date (YYYY-MM-DD): " + text);
  return day;
}

int32_t FromClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 127, 0 and 3 give 20270103.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace

int32_t Calendar::Today() {
  if (Fixed()) return *Fixed();
  if (std::optional<int32_t> day = FromEnvironment()) return *day;
  return FromClock();
}

void Calendar::SetToday(std::optional<int32_t> day) { Fixed() = day; }

std::optional<int32_t> Calendar::ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Number(text.substr(0, 4));
  const auto month = Number(text.substr(5, 2));
  const auto day = Number(text.substr(8, 2));
  // The month's range is tested before DaysIn runs, which keeps its table index in bounds.
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*year, *month))
    return std::nullopt;
  return *year * 10000 + *month * 100 + *day;
}

}  // namespace engine
