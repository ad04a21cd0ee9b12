// The free format of messages and the fixed-point pictures of screens and report.
#include "data/number_format.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace mulvorak {
namespace {

// One row of the free-format table: the value, the whole text it must give including the blanks at
// both ends, and the reason for the row.
struct FreeCase {
  float value;
  const char* expected;
  // Printed only when the row fails and not compared, so an empty text is allowed.
  const char* source;
};

// A result is a sign place (blank or minus), the digits and one closing blank. The text is
// compared whole, so a lost blank fails as a wrong digit does.
TEST(FreeFormat, WritesSevenSignificantDigitsWithoutPadding) {
  // Rounding to seven digits comes first; then trailing zeros go, and the point too if nothing
  // follows it. 100.25 is 100.2500 at seven digits and shows as 100.25. The rows on both sides of
  // 1E+7 and 1E-4 pin where the exponent form begins.
  const FreeCase cases[] = {
      {235.0f, " 235 ", "the description's example"},
      {0.5f, " .5 ", "the description's example: no zero before the point"},
      {-0.5f, "-.5 ", "minus sign takes the place of the blank"},
      {0.0f, " 0 ", "t-eff-I = 0 in mask W-1: blank, digit, blank"},
      {-0.0f, " 0 ", "-0 is not a negative value"},
      {1.0f, " 1 ", "no point for a whole number"},
      {100.25f, " 100.25 ", "exact binary value"},
      {-2.5f, "-2.5 ", ""},
      {0.21165f, " .21165 ", "float is 0.2116499..., 7 digits give .2116500"},
      {1.0f / 3.0f, " .3333333 ", "7 significant digits"},
      {3.7f, " 3.7 ", "t-eff-I of t-I 5, c-1-I 0.3, c-2-I 1.0 as typed"},
      {1234567.0f, " 1234567 ", "7 digits before the point"},
      {9999999.0f, " 9999999 ", "largest 7-digit value stays fixed"},
      {1.0e7f, " 1E+07 ", "%.7g switches at 1E+7"},
      {267857100.0f, " 2.678571E+08 ", "float 267857104 to 7 digits"},
      {-123456789.0f, "-1.234568E+08 ", "rounded mantissa"},
      {1.0e-4f, " .0001 ", "float 9.99999974e-5 rounds to 1.000000e-4: still fixed"},
      {9.9e-5f, " 9.9E-05 ", "below 1E-4: exponent form, two exponent digits"},
      {-1.5e-6f, "-1.5E-06 ", ""},
      {FLT_MAX, " 3.402823E+38 ", "largest float"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 ", "smallest float"},
  };
  for (const FreeCase& c : cases) {
    EXPECT_EQ(FreeFormat(c.value), c.expected) << c.value << " (" << c.source << ")";
  }
}

TEST(FreeFormat, NonFiniteValuesDoNotCrash) {
  // The program never shows these; the text only has to be recognisable.
  EXPECT_EQ(FreeFormat(std::numeric_limits<float>::infinity()), " inf ");
  EXPECT_EQ(FreeFormat(-std::numeric_limits<float>::infinity()), "-inf ");
  // The texts are compared, not the numbers, since a NaN is unequal even to itself.
  EXPECT_EQ(FreeFormat(std::numeric_limits<float>::quiet_NaN()), " nan ");
}

// One row for both picture tests. Each '#' in the template is a digit position, and those before
// the point must also hold a minus sign.
struct PictureCase {
  const char* templ;
  float value;
  const char* expected;
  const char* source;
};

// Rounding happens twice: to seven significant digits, then half away from zero to the places of
// the picture. 1.005f is stored as 1.00499999, becomes 1.005000 and ends as 1.01; rounding the
// stored value directly would give 1.00.
TEST(FormatPicture, RoundsTheSevenDigitDecimalAndRightAligns) {
  const PictureCase cases[] = {
      {"#.####", 0.21165f, "0.2117", "free format .21165 rounds up although the float is below"},
      {"###.###", 0.3f, "  0.300", "zero before the point where a position is left"},
      {"#.####", -0.0071f, "-.0071", "the minus takes the only position: no zero"},
      {"#####.##", -0.001f, "   -0.00", "negative value rounding to zero keeps its minus"},
      {"#.####", -0.0f, "0.0000", "-0 is written as 0"},
      {"#.####", 0.0f, "0.0000", ""},
      {"#.#", 0.25f, "0.3", "decimal half away from zero (binary half-even gives 0.2)"},
      {"##.##", 1.005f, " 1.01", "float 1.00499999 shows as 1.005000 and rounds up"},
      {"########", 2.5f, "       3", "no point: whole number, half away from zero"},
      {"########", -2.5f, "      -3", ""},
      {"########", 0.4f, "       0", "a whole-number picture always writes its digit"},
      {"######.##", -1234.567f, " -1234.57", "six positions: blank, minus, four digits"},
      {"####.###", 1.0e-5f, "   0.000", "exponent-form value in a picture"},
      {"####.###", -1.0e-5f, "  -0.000", ""},
      {"###.#", -9.96f, "-10.0", "rounding adds a digit that still fits"},
      {".##", 0.5f, ".50", "no integer positions"},
      {"###.", 12.6f, " 13.", "point without places"},
      {"Seite #", 1.0f, "Seite 1", "the report's page line"},
      {"x ###.## y", 3.14159f, "x   3.14 y", "text around the picture is copied"},
      {"######.###  N/mm\xFD  E-I          ", 210000.0f, "210000.000  N/mm\xFD  E-I          ",
       "input listing line of E-I"},
      {"####.###           lambda-Betr. ", 0.4f, "   0.400           lambda-Betr. ",
       "a point after the picture belongs to the text"},
      {"no picture", 5.0f, "no picture", "template without '#'"},
  };
  for (const PictureCase& c : cases) {
    EXPECT_EQ(FormatPicture(c.templ, c.value), c.expected)
        << c.templ << " with " << c.value << " (" << c.source << ")";
  }
}

// The width is judged after rounding: 9.999 in "#.##" becomes 10.00, which needs two positions
// where one exists. The result is then longer than its picture, so text after it moves right. An
// infinity or NaN gets the "%" even where its letters would fit the positions.
TEST(FormatPicture, ValueTooWideIsWrittenInFullAfterPercent) {
  const PictureCase cases[] = {
      {"######.###", 1000000.0f, "%1000000.000", "1 000 000 or more in the input listing"},
      {"######.###", 999999.9f, "999999.900", "just below still fits"},
      {"######.###", -100000.0f, "%-100000.000", "the minus needs a position"},
      {"###", 999.5f, "%1000", "rounding carries into a fourth digit"},
      {"#.##", 9.999f, "%10.00", ""},
      {"##.#", -9.96f, "%-10.0", ""},
      {"Seite #", 12.0f, "Seite %12", "the rest of the template follows"},
      {"######.###", 1.234568e10f, "%12345680000.000", "only 7 significant digits"},
      {".##", -0.5f, "%-.50", "no position for the minus"},
      {"###.## mm", std::numeric_limits<float>::infinity(), "%inf mm", "no crash"},
      {"###.##", -std::numeric_limits<float>::infinity(), "%-inf", ""},
      {"###.##", std::numeric_limits<float>::quiet_NaN(), "%nan", ""},
  };
  for (const PictureCase& c : cases) {
    EXPECT_EQ(FormatPicture(c.templ, c.value), c.expected)
        << c.templ << " with " << c.value << " (" << c.source << ")";
  }
}

}  // namespace
}  // namespace mulvorak

namespace mulvorak {
namespace {

// A stored value shown in another unit is the single-precision product, as the program has
// always shown it; only a product beyond the float range keeps its double value, so that the
// picture shows digits after "%" instead of an infinity (an absurd unit weight of 1e39 kN/m^3
// passes every check of the masks).
TEST(InDisplayUnit, IsTheFloatProductUnlessThatOverflows) {
  // The product is formed in double and rounded once to float; the outer cast only widens it again
  // for an exact comparison.
  EXPECT_EQ(InDisplayUnit(0.0135f, 10.0), static_cast<double>(static_cast<float>(0.0135f * 10.0)));
  // The float nearest to 0.00002 lies slightly below it, so the double product is about
  // 19.9999995. Rounding that to float gives exactly 20, which is why equality can be asked for
  // here.
  EXPECT_EQ(InDisplayUnit(static_cast<float>(20 / 1e6), 1e6), 20.0);
  EXPECT_EQ(FormatPicture("##.#####", InDisplayUnit(0.0135f, 10.0)), " 0.13500");

  // 1e33 times 1e6 is 1e39, above the largest float of about 3.4e38, so a cast back to float could
  // not hold it.
  const double huge = InDisplayUnit(1e33f, 1e6);
  EXPECT_TRUE(std::isfinite(huge));
  EXPECT_EQ(FormatPicture("######.###", huge), "%1000000000000000000000000000000000000000.000");
  // The same holds below the range: the product is -7e38, and the minus stays behind the "%".
  EXPECT_EQ(FormatPicture("##.#####", InDisplayUnit(-7e37f, 10.0)),
            "%-700000000000000000000000000000000000000.00000");
}

// The design tables round the ratio's binary value, not its seven-digit decimal as the
// pictures do: 0.1235f is 0.12349999..., so "0.123" where a picture gives "0.124".
TEST(RatioText, RoundsTheStoredValueToThreeDecimals) {
  EXPECT_EQ(RatioText(0.1235f), "0.123");
  EXPECT_EQ(FormatPicture("#.###", 0.1235f), "0.124");
  // Here the nearest float lies just above 0.9215, so the same rule rounds up.
  EXPECT_EQ(RatioText(0.9215f), "0.922");
  // The three decimals stay even for a whole number, unlike in the free format, which gives " 1 ".
  EXPECT_EQ(RatioText(1.0f), "1.000");
  EXPECT_EQ(RatioText(12.3456f), "12.346");
  // The largest ratios keep all their digits and the decimals (no cut after 31 characters).
  EXPECT_EQ(RatioText(1e30f), "1000000015047466219876688855040.000");
}

}  // namespace
}  // namespace mulvorak
