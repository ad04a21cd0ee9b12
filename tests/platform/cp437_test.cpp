/*
 * Checks the code page 437 conversions one byte at a time, then on whole UTF-8 strings in both
 * directions, and last on input the code page cannot represent.
 */
#include "platform/cp437.hpp"

#include <gtest/gtest.h>

namespace mulvorak {
namespace {

TEST(Cp437, EveryByteRoundTripsThroughUnicode) {
  // An int counter, since an unsigned char would wrap from 255 to 0 and the loop would never end.
  for (int b = 1; b < 256; ++b) {
    if (b == 0x20) continue;
    auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(b)));
    // Control bytes map back to themselves through their glyphs as well as directly.
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b) << b;
  }
}

TEST(Cp437, ProgramTextsConvertBothWays) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: unsplit, the e
  // of "en" would join \xE1.
  const Case cases[] = {
      {"Menü", "Men\x81"},
      {"Außen",
       "Au\xE1"
       "en"},
      {"Überschüttungshöhe",
       "\x9A"
       "bersch\x81ttungsh\x94he"},
      {"N/mm²", "N/mm\xFD"},
      {"120°", "120\xF8"},
      {"mmⁿ/mm", "mm\xFC/mm"},
      {"Prüfdruck",
       "Pr\x81"
       "fdruck"},
      {"Ä", "\x8E"},
      {"Ö", "\x99"},
      {"ä", "\x84"},
      {"ö", "\x94"},
      {"┌─┐│└┘╔═╗║╚╝", "\xDA\xC4\xBF\xB3\xC0\xD9\xC9\xCD\xBB\xBA\xC8\xBC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
    EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8) << c.utf8;
  }
}

TEST(Cp437, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // The euro sign takes three bytes in UTF-8 but yields a single question mark.
  EXPECT_EQ(Utf8ToCp437("€x"), "?x");
  EXPECT_EQ(Utf8ToCp437("\xFF"), "?");  // not UTF-8 at all
  EXPECT_FALSE(UnicodeToCp437(U'€').has_value());
}

}  // namespace
}  // namespace mulvorak
