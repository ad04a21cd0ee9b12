// The screen text table: spot checks of the entries whose bytes matter most (umlauts as code
// page 437 bytes, the report's column heads with their leading blanks, the blank entries).
#include "data/text_table.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mulvorak {
namespace {

TEST(TextTable, TitleEntriesInBothVariants) {
  const TextTable t = MakeTextTable();
  EXPECT_EQ(t[3], "Mulvorak");
  // Screen variant: a-umlaut 0x84, u-umlaut 0x81 in code page 437.
  EXPECT_EQ(t[4], "Tragsicherheits- und Stabilit\x84tsnachweise f\x81r erdgedeckte Tanks");
  EXPECT_EQ(t[5], "Tragsicherheits- und Stabilitaetsnachweise fuer erdgedeckte Tanks");
  // The double quotes belong to the texts; only the report variant quotes the shell method.
  EXPECT_EQ(t[6], "nach den Verfahren von \"Windels\", \"Mang\" und der Schalenmethode");
  EXPECT_EQ(t[7], "nach den Verfahren von \"Windels\", \"Mang\" und der \"Schalenmethode\"");
}

TEST(TextTable, EmptyAndBlankEntries) {
  const TextTable t = MakeTextTable();
  EXPECT_EQ(t[1], "");  // the current screen's name, set by each screen
  EXPECT_EQ(t[2], "");
  EXPECT_EQ(t[8], std::string(62, ' '));
  EXPECT_EQ(t[9], "");
  EXPECT_EQ(t[32], "");  // between the blocks
  EXPECT_EQ(t[199], "");
  EXPECT_EQ(t[240], "");
}

TEST(TextTable, SpecialCharactersAreSingleCodePageBytes) {
  const TextTable t = MakeTextTable();
  // sharp s 0xE1, capital U-umlaut 0x9A, o-umlaut 0x94, degree 0xF8.
  EXPECT_EQ(t[18],
            "Mantell\x84nge Au\xE1"
            "en-/einwandiger Tank");
  EXPECT_EQ(t[42],
            "\x9A"
            "bersch\x81ttungsh\x94he First");
  EXPECT_EQ(t[47], "Verkehrslast nach VdT\x9AV Merkblatt 1063");
  EXPECT_EQ(t[83],
            "1. Druckpr\x81"
            "fung im Sandbett (120\xF8) ?");
  EXPECT_EQ(t[86], "Erhoeh.-Faktor fuer Sohldruck b. Setzung");
}

TEST(TextTable, ReportColumnHeadsKeepTheirLayout) {
  const TextTable t = MakeTextTable();
  EXPECT_EQ(t[180], "    N-F      M-F      N-S      M-S      N-U      M-U");
  EXPECT_EQ(t[181], "   N/mm    Nmm/mm    N/mm    Nmm/mm    N/mm    Nmm/mm");
  EXPECT_EQ(t[182], "  28/35/9  27/34/8  30/37/9  29/36/8  32/39/9  31/38/8");
  EXPECT_EQ(t[183], std::string(72, '-'));
  EXPECT_EQ(t[184], "Spannungen");
  EXPECT_EQ(t[185], "   S-m-F  S-mb-F   S-m-S  S-mb-S   S-m-U  S-mb-U");
  EXPECT_EQ(t[186], "   N/mm\xFD   N/mm\xFD   N/mm\xFD   N/mm\xFD   N/mm\xFD   N/mm\xFD");
  EXPECT_EQ(t[187], "    (50)    (51)    (52)    (53)    (54)    (55)");
  EXPECT_EQ(t[188], "Vergleichsspannungen [N/mm\xFD]");
}

}  // namespace
}  // namespace mulvorak
