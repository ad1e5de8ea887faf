// Number texts: the same digits whatever the process locale says.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/text/NumberText.h"
#include "tests/support/DecimalCommaLocale.h"

namespace engine {
namespace {

void ExpectClassicTexts() {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {NumberText(0), "0"},
      {NumberText(-12), "-12"},
      {NumberText(1234567), "1234567"},  // no grouping
      {NumberText(std::numeric_limits<long long>::min()), "-9223372036854775808"},
      {NumberText(0.1f), "0.1"},         // the float's shortest form, not the double's digits
      {NumberText(24.0f), "24"},
      {NumberText(-1.53f), "-1.53"},
      {NumberText(1e-7f), "1e-07"},
      {NumberText(0.1), "0.1"},
      {NumberText(std::numeric_limits<double>::lowest()), "-1.7976931348623157e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(NumberText, IntegersAndFloatsTakeTheirShortestClassicForm) { ExpectClassicTexts(); }

TEST(NumberText, AProcessLocaleWithADecimalCommaChangesNothing) {
  ::test::DecimalCommaLocale comma;
  if (!comma.Found()) GTEST_SKIP() << "no C locale with a decimal comma on this machine";
  ExpectClassicTexts();
}

}  // namespace
}  // namespace engine
