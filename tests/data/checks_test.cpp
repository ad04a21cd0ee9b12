// The decisions of the input checks behind every mask: the limit check's modes and its
// single-precision comparison, the limit messages with a number in free format, and the
// yes/no answer raised in place.
#include "data/checks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace mulvorak {
namespace {

// Mode 0: the value must not exceed the limit; any other mode: it must exceed it, so equality
// fails. The comparison is between the two single-precision numbers.
TEST(LimitCheck, DecidesByModeAndComparison) {
  struct Case {
    int mode;
    float value, limit;
    bool fails;
  };
  const Case cases[] = {
      {1, 0.0f, 0.0f, true},   // 0 does not exceed 0
      {0, 0.0f, 0.0f, false},  // 0 does not exceed 0, which mode 0 asks
      {0, 1.0f, 0.0f, true},
      {0, -1.0f, 0.0f, false},
      {1, 0.5f, 0.0f, false},
      {7, 0.0f, 0.0f, true},  // every non-zero mode is "must exceed"
      {-1, 1.0f, 0.0f, false},
      {0, std::nextafter(235.0f, 300.0f), 235.0f, true},  // one float step above the limit
      {1, std::nextafter(0.0f, 1.0f), 0.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LimitCheckFails(c.value, c.mode, c.limit), c.fails)
        << "mode " << c.mode << " value " << c.value << " limit " << c.limit;
  }
}

// "j" and "n" are raised in place; the text is compared whole, so anything else, blanks
// included, is no answer and stays as it was.
TEST(YesNoAnswer, RaisesAndAnswers) {
  struct Case {
    std::string text;
    std::optional<int> answer;
    std::string stored;  // the field afterwards
  };
  const Case cases[] = {
      {"j", 1, "J"},
      {"n", 0, "N"},
      {"J", 1, "J"},
      {"N", 0, "N"},
      {" ", std::nullopt, " "},
      {"", std::nullopt, ""},
      {"x", std::nullopt, "x"},
      {"ja", std::nullopt, "ja"},
      {"N ", std::nullopt, "N "},
  };
  for (const Case& c : cases) {
    std::string field = c.text;
    EXPECT_EQ(YesNoAnswer(field), c.answer) << "answer \"" << c.text << "\"";
    EXPECT_EQ(field, c.stored) << "answer \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace mulvorak
