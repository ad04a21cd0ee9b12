/*
 * Runs one table of texts through the three blank-removing functions and compares the results with
 * the text expected after work on the left end, the right end or both.
 */
#include "data/blanks.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace mulvorak {
namespace {

// Blanks inside a text stay; a text of blanks only, or none, becomes empty.
TEST(Blanks, TakenOffAtTheEndsOnly) {
  struct Case {
    std::string_view text, leading, trailing, framing;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"Pos. 1 T1   ", "Pos. 1 T1   ", "Pos. 1 T1", "Pos. 1 T1"},
      {"  461.87", "461.87", "  461.87", "461.87"},
      {" Rechnung nicht m\x94glich ", "Rechnung nicht m\x94glich ", " Rechnung nicht m\x94glich",
       "Rechnung nicht m\x94glich"},
      {"x", "x", "x", "x"},
  };
  // The text is streamed between quotes so that a failure message shows its outer blanks.
  for (const Case& c : cases) {
    EXPECT_EQ(WithoutLeadingBlanks(c.text), c.leading) << '"' << c.text << '"';
    EXPECT_EQ(WithoutTrailingBlanks(c.text), c.trailing) << '"' << c.text << '"';
    EXPECT_EQ(WithoutFramingBlanks(c.text), c.framing) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace mulvorak
