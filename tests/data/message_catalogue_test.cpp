// The message catalogue: arguments go in at their placeholders, as often as the words name
// them, and a message without the arguments its words name leaves those places empty.
#include "data/message_catalogue.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mulvorak {
namespace {

TEST(MessageCatalogue, PutsArgumentsInPlace) {
  struct Case {
    Message message;
    std::string words;
  };
  const Case cases[] = {
      {{MessageId::kStudyEmptyRange, {"t-I", "9", "3"}}, "leerer Bereich für t-I: von 9 bis 3"},
      {{MessageId::kStudyAboveZero, {"E-I", "0", "W-1"}},
       "E-I = 0 liegt außerhalb der Grenze von Menü W-1 (E-I muss größer als 0 sein)"},
      {{MessageId::kStudyNotARange, {"t-I=1:"}}, "kein Bereich NAME=A:B:S: \"t-I=1:\""},
      {{MessageId::kStudyTooManyPoints, {"4096"}}, "zu viele Rechenpunkte (höchstens 4096)"},
      {{MessageId::kStudyVariedTwice, {}}, " wird zweimal variiert"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageWords(c.message), c.words);
}

TEST(MessageCatalogue, ArgumentTextIsNotReadAsPlaceholder) {
  EXPECT_EQ(MessageWords({MessageId::kStudyVariedTwice, {"{1}"}}), "{1} wird zweimal variiert");
}

}  // namespace
}  // namespace mulvorak
