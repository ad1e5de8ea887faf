// The calendar day: dates parsed strictly, and the fixed day winning over the
// environment, which wins over the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Calendar.h"

namespace engine {
namespace {

TEST(Calendar, ParsesRealDatesOnly) {
  struct Case {
    const char* text;
    // A day is one number, year * 10000 + month * 100 + day, so 2027-01-03 is 20270103 and later
    // dates compare greater. nullopt means the text is refused.
    std::optional<int32_t> day;
  } cases[] = {
      {"2027-01-03", 20270103}, {"2028-02-29", 20280229}, {"2000-02-29", 20000229}, {"2027-12-31", 20271231},
      {"2027-02-29", std::nullopt}, {"1900-02-29", std::nullopt}, {"2027-13-01", std::nullopt},
      {"2027-04-31", std::nullopt}, {"2027-1-3", std::nullopt}, {"20270103", std::nullopt},
      {"2027-01-0x", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Calendar::ParseDate(c.text), c.day) << c.text;
}

TEST(Calendar, TheFixedDayWinsOverTheVariableWhichWinsOverTheClock) {
  unsetenv(Calendar::DATE_VARIABLE);
  // With the variable unset and no day fixed, this reading is the clock's, kept to recognise the
  // fallback at the end.
  const int32_t clock = Calendar::Today();
  EXPECT_GT(clock, 20000101);
  setenv(Calendar::DATE_VARIABLE, "2031-07-09", 1);
  EXPECT_EQ(Calendar::Today(), 20310709);
  Calendar::SetToday(20270103);
  EXPECT_EQ(Calendar::Today(), 20270103);
  // Dropping the fixed day uncovers the variable, which is still set, and keeps the day from
  // leaking into later tests.
  Calendar::SetToday(std::nullopt);
  EXPECT_EQ(Calendar::Today(), 20310709);
  setenv(Calendar::DATE_VARIABLE, "someday", 1);
  EXPECT_EQ(Calendar::Today(), clock) << "a bad variable is ignored (and logged)";
  unsetenv(Calendar::DATE_VARIABLE);
}

}  // namespace
}  // namespace engine
