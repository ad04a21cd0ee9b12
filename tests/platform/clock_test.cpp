/*
 * Checks date formatting and parsing against fixed examples, then compares today's date with the
 * system's own. DateCommand supplies that reference as text in the same day.month.year form that
 * FormatDate produces, so the two compare as plain strings.
 */
#include "platform/clock.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace mulvorak {
namespace {

TEST(Clock, FormatsDayAndMonthWithLeadingZeros) {
  // The title screen's examples: 5 March 2007 and the program date 12 October 2006.
  EXPECT_EQ(FormatDate({5, 3, 2007}), "05.03.2007");
  EXPECT_EQ(FormatDate({12, 10, 2006}), "12.10.2006");
  // The year is padded to four digits too: 999 becomes 0999, which keeps the text ten characters
  // long.
  EXPECT_EQ(FormatDate({1, 1, 999}), "01.01.0999");
}

TEST(Clock, ParsesOnlyExistingDatesInTheFixedForm) {
  struct Case {
    const char* text;
    bool valid;
    // Compared only when valid is true; the rejected rows leave it empty.
    Date date;
  };
  const Case cases[] = {
      {"05.03.2007", true, {5, 3, 2007}},
      {"29.02.2024", true, {29, 2, 2024}},  // leap year
      {"29.02.2000", true, {29, 2, 2000}},  // divisible by 400
      {"31.12.9999", true, {31, 12, 9999}},
      {"29.02.2023", false, {}},
      {"29.02.1900", false, {}},  // divisible by 100, not by 400
      {"31.04.2007", false, {}},
      {"00.03.2007", false, {}},
      {"05.00.2007", false, {}},
      {"05.13.2007", false, {}},
      {"05.03.0000", false, {}},
      {"5.3.2007", false, {}},
      {"05.03.07", false, {}},
      {"05-03-2007", false, {}},
      {"05.03.2007 ", false, {}},
      {" 5.03.2007", false, {}},
      {"+5.03.2007", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    const auto date = ParseDate(c.text);
    // Has to be an ASSERT: going on after a mismatch could dereference an empty optional below.
    ASSERT_EQ(date.has_value(), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(*date, c.date) << c.text;
    }
  }
}

std::string DateCommand() {
  std::string out;
  FILE* pipe = popen("date +%d.%m.%Y", "r");
  // An empty result stands for a command that could not be started; the caller checks for it.
  if (pipe == nullptr) return out;
  char buffer[64];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  // date ends its line with a newline, which FormatDate's text lacks, so the comparison would fail
  // with it.
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(Clock, TodayIsTheSystemsLocalDate) {
  // Compared with the date command; read before and after, so that midnight cannot fail it.
  const std::string before = DateCommand();
  const std::string today = FormatDate(Today());
  const std::string after = DateCommand();
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(today == before || today == after) << today << " vs " << before << "/" << after;
}

}  // namespace
}  // namespace mulvorak
