// Where each load case stands on the result screens, one row per case in the order of the
// load-case table (data/load_cases.hpp), keyed by its id: the subtitle's column, an assembly
// state's set on "Menü W-8", the two ratio rows on "Menü W10". Checked when it compiles: a
// case whose rows collide with another's, or leave their part of the screen, is an error.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "data/load_cases.hpp"

namespace mulvorak {

// "Menü W10": the heading of the load cases' ratios, the buckling heading and its ratio.
inline constexpr int kW10CasesHeadingRow = 11;
inline constexpr int kW10BucklingHeadingRow = 22;
inline constexpr int kW10BucklingRow = 23;
// "Menü W-8": the line loads on row 5, the screen's title on row 6; the sets below them.
inline constexpr int kW8FirstHeadingRow = 7;
inline constexpr int kW8LastRow = 23;
inline constexpr int kSetRows = 6;  // M-F, N-F, M-S, N-S, the springline moment, zugeh-N-U

struct CasePlace {
  LoadCase id;
  // The subtitle's column: on row 6 of an operating case's section-force screen (it ends in
  // column 80), over an assembly state's set on W-8.
  int subtitleColumn;
  int setRow = 0;         // W-8: the set's first row, its heading on the row above (0: none)
  int firstEquation = 0;  // W-8: the equation of the set's first row; the next rows count on
  int w10Row;             // W10: the membrane ratio's row, the other ratio on the row below
};

inline constexpr std::array<CasePlace, kLoadCaseCount> kCasePlaces = {{
    {.id = LoadCase::ED, .subtitleColumn = 19, .setRow = 11, .firstEquation = 27, .w10Row = 12},
    {.id = LoadCase::EZ, .subtitleColumn = 24, .setRow = 18, .firstEquation = 34, .w10Row = 14},
    {.id = LoadCase::NB, .subtitleColumn = 63, .w10Row = 16},
    {.id = LoadCase::DB, .subtitleColumn = 61, .w10Row = 18},
    {.id = LoadCase::WD, .subtitleColumn = 52, .w10Row = 20},
}};

constexpr const CasePlace& PlaceOf(LoadCase c) { return kCasePlaces[CaseIndex(c)]; }

namespace case_place_checks {
// The columns a UTF-8 text takes (each character one cell in code page 437).
constexpr int Cells(std::string_view utf8) {
  int cells = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++cells;
  return cells;
}
constexpr bool KeyedInTheTablesOrder() {
  for (std::size_t i = 0; i < kCasePlaces.size(); ++i)
    if (kCasePlaces[i].id != kLoadCases[i].id) return false;
  return true;
}
// Each case's two ratio rows between the cases' heading and the buckling heading, no row
// taken twice.
constexpr bool W10RowsDistinctAndOnTheScreen() {
  for (std::size_t i = 0; i < kCasePlaces.size(); ++i) {
    const int row = kCasePlaces[i].w10Row;
    if (row <= kW10CasesHeadingRow || row + 1 >= kW10BucklingHeadingRow) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (row < kCasePlaces[j].w10Row + 2 && kCasePlaces[j].w10Row < row + 2) return false;
  }
  return true;
}
// Each assembly state's heading and set on W-8, none over another's; no set for an operating
// case (its forces have a screen of their own).
constexpr bool W8SetsDistinctAndOnTheScreen() {
  for (std::size_t i = 0; i < kCasePlaces.size(); ++i) {
    const CasePlace& p = kCasePlaces[i];
    if (kLoadCases[i].operating) {
      if (p.setRow != 0) return false;
      continue;
    }
    if (p.setRow - 1 < kW8FirstHeadingRow || p.setRow + kSetRows - 1 > kW8LastRow) return false;
    for (std::size_t j = 0; j < i; ++j) {
      const int other = kCasePlaces[j].setRow;
      if (other != 0 && p.setRow - 1 < other + kSetRows && other - 1 < p.setRow + kSetRows)
        return false;
    }
  }
  return true;
}
// The subtitles fit the 80 columns; an operating case's ends in column 80.
constexpr bool SubtitlesFit() {
  for (std::size_t i = 0; i < kCasePlaces.size(); ++i) {
    const int last = kCasePlaces[i].subtitleColumn + Cells(kLoadCases[i].screenSubtitle) - 1;
    if (kCasePlaces[i].subtitleColumn < 1 || last > 80) return false;
    if (kLoadCases[i].operating && last != 80) return false;
  }
  return true;
}
}  // namespace case_place_checks
static_assert(case_place_checks::KeyedInTheTablesOrder(),
              "the screens' place of a load case is missing or out of the load-case table's order");
static_assert(case_place_checks::W10RowsDistinctAndOnTheScreen(),
              "two load cases' ratio rows collide on W10, or leave rows 12 to 21");
static_assert(case_place_checks::W8SetsDistinctAndOnTheScreen(),
              "two assembly states' sets collide on W-8, or leave the screen");
static_assert(case_place_checks::SubtitlesFit(),
              "a load case's subtitle runs past column 80 (an operating case's must end there)");

}  // namespace mulvorak
