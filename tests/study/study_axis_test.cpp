// The values of a study range as the fields hold them, and the ranges refused before
// anything is computed.
#include "study/study_axis.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "common/example_tank.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTankLines;

// The texts are compared as strings and the values as floats, so both the number format of the
// fields and the reading back are pinned down.
TEST(StudyAxis, ARangeGivesTheFieldTextsFromAToBAndTheValuesTheMaskReads) {
  struct Case {
    const char* label;
    StudyRange range;
    std::vector<std::string> texts;
  };
  // A range need not end on its last step: h-F goes 1000 + 3 * 250 = 1750 and stops, because 2000
  // would pass 1900. With equal ends it still holds that one value.
  const Case cases[] = {
      {"t-I", {4, 6, 0.5}, {"4", "4.5", "5", "5.5", "6"}},
      // 0.1 steps add up to 0.30000000000000004: the last value still belongs to the range.
      {"p-Ver", {0, 0.3, 0.1}, {"0", "0.1", "0.2", "0.3"}},
      {"h-F", {1000, 1900, 250}, {"1000", "1250", "1500", "1750"}},
      {"p-B", {-0.01, 0.01, 0.01}, {"-0.01", "0", "0.01"}},
      {"f-max", {10, 10, 1}, {"10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto axis = MakeStudyAxis(ExampleTankLines(), c.label, c.range);
    // The streamed message is evaluated only when the assertion fails, so std::get never asks a
    // valid axis for a refusal.
    ASSERT_TRUE(std::holds_alternative<StudyAxis>(axis))
        << MessageWords(StudyRefusalMessage(std::get<StudyRefusal>(axis)));
    const StudyAxis& a = std::get<StudyAxis>(axis);
    EXPECT_EQ(a.label, c.label);
    EXPECT_EQ(a.texts, c.texts);
    // Must be an ASSERT: the loop below indexes the expected texts by the axis's own size.
    ASSERT_EQ(a.values.size(), c.texts.size());
    // Exact equality works because both sides come from the text: the last p-Ver is the float of
    // "0.3", not the accumulated sum.
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a.values[k], std::stof(c.texts[k]));
  }
}

TEST(StudyAxis, BadRangesAreRefusedWithTheirReason) {
  struct Case {
    // Names the row in a failure trace; label cannot, as t-I and h-F stand in several rows.
    const char* what;
    const char* label;
    StudyRange range;
    const char* refusal;
  };
  // One bad value refuses the whole range: h-F from 500 would reach the permitted 1000 after two
  // steps. In the field width row 1000 fits, but 1000 + 99999000 = 100000000 has nine characters.
  // The last row asks for about 10^7 values, ten times the maximum.
  const Case cases[] = {
      {"step 0", "t-I", {4, 12, 0}, "Schrittweite von t-I muss größer als 0 sein"},
      {"negative step", "t-I", {4, 12, -0.5}, "Schrittweite von t-I muss größer als 0 sein"},
      {"empty", "h-F", {3000, 1000, 250}, "leerer Bereich für h-F: von 3000 bis 1000"},
      // The example's c-1-I 0.3 and c-2-I 1.0 leave no wall at t-I 1.3.
      {"no wall",
       "t-I",
       {1.3, 12, 0.5},
       "t-I = 1.3 liegt außerhalb der Grenze von Menü W-1 (t-eff-I = t-I - c-1-I - "
       "c-2-I muss größer als 0 sein)"},
      {"cover below 1000",
       "h-F",
       {500, 3000, 250},
       "h-F = 500 liegt außerhalb der Grenze von Menü W-2 (h-F muss mindestens 1000 sein)"},
      {"radius 0",
       "r-I",
       {0, 100, 10},
       "r-I = 0 liegt außerhalb der Grenze von Menü W-1 (r-I muss größer als 0 sein)"},
      {"wider than the field",
       "h-F",
       {1000, 100000000, 99999000},
       "h-F = 100000000 passt nicht in das Feld (8 Zeichen)"},
      {"not a study input",
       "psi",
       {1, 2, 0.1},
       "psi lässt sich nicht variieren (nur E-I, f-y-k-I, r-I, t-I, L-A, h-F, p-B, p-P, "
       "p-Ver, d-Beton, h-Gw, f-max)"},
      {"too many values", "p-Ver", {0, 1, 1e-7}, "zu viele Werte für p-Ver (höchstens 1000000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto axis = MakeStudyAxis(ExampleTankLines(), c.label, c.range);
    ASSERT_TRUE(std::holds_alternative<StudyRefusal>(axis));
    EXPECT_EQ(MessageWords(StudyRefusalMessage(std::get<StudyRefusal>(axis))), c.refusal);
  }
  // Just above the limits is accepted.
  EXPECT_TRUE(std::holds_alternative<StudyAxis>(MakeStudyAxis(ExampleTankLines(), "t-I",
                                                              {1.4, 2, 1})));
  // A cover of exactly 1000 is allowed, while the wall must stay above its limit: 1.4 - 0.3 - 1.0
  // leaves 0.1.
  EXPECT_TRUE(std::holds_alternative<StudyAxis>(MakeStudyAxis(ExampleTankLines(), "h-F",
                                                              {1000, 1000, 1})));
}

TEST(StudyAxis, VaryTextsAreReadOrRefused) {
  const auto vary = ParseStudyVary("t-I=4:12:0.5");
  ASSERT_TRUE(std::holds_alternative<StudyVary>(vary));
  EXPECT_EQ(std::get<StudyVary>(vary).label, "t-I");
  EXPECT_EQ(std::get<StudyVary>(vary).range.from, 4);
  EXPECT_EQ(std::get<StudyVary>(vary).range.to, 12);
  EXPECT_EQ(std::get<StudyVary>(vary).range.step, 0.5);
  // A sign and a missing leading zero are both accepted.
  EXPECT_EQ(std::get<StudyVary>(ParseStudyVary("p-B=-0.01:.01:0.005")).range.from, -0.01);
  // Exponents are refused although they are numbers, as are blanks, an empty step and a fourth
  // part.
  for (const char* bad : {"t-I", "=4:12:0.5", "t-I=4:12", "t-I=4:12:0.5:1", "t-I=4:x:0.5",
                          "t-I=4:12:", "t-I=4 :12:0.5", "t-I=1e3:2e3:1",
                          "t-I=ä:2:1"}) {  // a typed umlaut is echoed as typed (UTF-8)
    SCOPED_TRACE(bad);
    const auto refused = ParseStudyVary(bad);
    ASSERT_TRUE(std::holds_alternative<StudyRefusal>(refused));
    // Whichever part is wrong, the message quotes the whole argument.
    EXPECT_EQ(MessageWords(StudyRefusalMessage(std::get<StudyRefusal>(refused))),
              std::string("kein Bereich NAME=A:B:S: \"") + bad + "\"");
  }
}

}  // namespace
}  // namespace mulvorak
