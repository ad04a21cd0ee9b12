// The numeric reading of field strings.
#include "data/numeric.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace mulvorak {
namespace {

// One row of the reading table: text goes into ReadNumber, expected is compared with the result,
// and source appears only in the failure message, so it may stay empty.
struct ReadCase {
  const char* text;
  double expected;
  const char* source;
};

TEST(ReadNumber, ReadsTheNumberAtTheStartOfTheField) {
  const ReadCase cases[] = {
      {"   12.5e1", 125.0, "parameter-set edge case: blanks, then 12.5e1"},
      {"1,5", 1.0, "read directly the comma ends the number (the editor converts it first)"},
      {"abc", 0.0, "letters only"},
      {"", 0.0, "empty field"},
      {"        ", 0.0, "blank field"},
      {"210000  ", 210000.0, "E-I default: trailing blanks ignored"},
      {"    0.3 ", 0.3, "c-1-I default"},
      {"-0.005", -0.005, "negative underpressure"},
      {"+7", 7.0, "plus sign"},
      {".5", 0.5, "no digit before the point"},
      {"5.", 5.0, "no digit after the point"},
      {".", 0.0, "a point alone is no number"},
      {"-", 0.0, "a sign alone is no number"},
      {"- 5", 0.0, "a blank after the sign ends the reading"},
      {"1 000", 1.0, "a blank inside the number ends it"},
      {"1.2.3", 1.2, "a second point ends the number"},
      {"2D3", 2000.0, "D as exponent letter"},
      {"2d-3", 0.002, "d with a signed exponent"},
      {"2E+2x", 200.0, "text after the exponent is ignored"},
      {"3E", 3.0, "E without digits ends the number before the E"},
      {"3E+", 3.0, "E and sign without digits"},
      {"3Ex5", 3.0, ""},
      {"0x1A", 0.0, "no hexadecimal: reading stops at the x"},
      {"inf", 0.0, "no words"},
      {"nan", 0.0, ""},
      {"\t5", 0.0, "only blanks are skipped"},
      {"007", 7.0, "leading zeros"},
  };
  // The comparison is exact, without a tolerance, so 0.3 or -0.005 must come out as the very
  // double the compiler makes of the literal. A failing row does not stop the loop; its text and
  // source tell it apart from the others.
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ReadNumber(c.text), c.expected) << '"' << c.text << "\" (" << c.source << ")";
  }
}

// Results beyond the double range become the largest finite double with the sign kept, not an
// infinity; results too small become 0.
TEST(ReadNumber, AbsurdExponentsSaturateWithoutFailing) {
  EXPECT_EQ(ReadNumber("1e999"), DBL_MAX);
  EXPECT_EQ(ReadNumber("-1e999"), -DBL_MAX);
  // This exponent does not fit a signed 64-bit integer, so collecting its digits must not wrap
  // round.
  EXPECT_EQ(ReadNumber("1e99999999999999999999"), DBL_MAX);
  EXPECT_EQ(ReadNumber("1e-999"), 0.0);
  // Zero digits stay 0 however large the exponent is.
  EXPECT_EQ(ReadNumber("0e999999"), 0.0);
  // The order of the first significant digit counts, not the exponent alone.
  EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1e50"), 0.0);     // 1e-351
  EXPECT_EQ(ReadNumber("1" + std::string(400, '0') + "e-80"), DBL_MAX);  // 1e320
  // The digits alone are 1e400 and overflow, while e-350 alone underflows; only together, 400 -
  // 350 = 50, are they in range.
  EXPECT_EQ(ReadNumber("1" + std::string(400, '0') + "e-350"), 1e50);
}

TEST(ReadValue, RoundsOnceToFloatAndSaturates) {
  EXPECT_EQ(ReadValue("0.1"), 0.1f);
  // 1e39 still fits a double, so the limit has to act on the step to float.
  EXPECT_EQ(ReadValue("1e39"), FLT_MAX);  // beyond the float range
  EXPECT_EQ(ReadValue("-1e39"), -FLT_MAX);
  EXPECT_EQ(ReadValue("1e-50"), 0.0f);  // below the smallest float: rounds to 0
}

TEST(ReadUnitWeight, DividesByAMillionInDouble) {
  // The gamma-Beton default: 24.0 kN/m^3 is 2.4E-5 N/mm^3, one rounding of 24/10^6.
  EXPECT_EQ(ReadUnitWeight("   24.0 "), static_cast<float>(24.0 / 1e6));
  EXPECT_EQ(ReadUnitWeight("   24.0 "), 2.4E-5f);
  EXPECT_EQ(ReadUnitWeight("   20.0 "), 2.0E-5f);
  EXPECT_EQ(ReadUnitWeight(""), 0.0f);
  // 1e60 / 1e6 = 1e54 is still above FLT_MAX, about 3.4e38.
  EXPECT_EQ(ReadUnitWeight("1e60"), FLT_MAX);
}

}  // namespace
}  // namespace mulvorak
