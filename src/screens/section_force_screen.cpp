/*
 * Puts one load case's finished results on the screen; apart from choosing labels and equation
 * numbers it decides nothing. BeginResultScreen comes first, then the hint and headings, then the
 * nine normal-force components in emphasis, and last the table, whose rows go one by one to
 * WriteResultRow. Colours are state of the screen, so each SetColours holds for the writes after
 * it and the order of the blocks matters.
 */
#include "screens/section_force_screen.hpp"

#include <string>

#include "data/number_format.hpp"
#include "platform/cp437.hpp"
#include "screens/screen_rows.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

// For the alpha values and pressures, with four decimals. Like kForce and the angle's "########"
// it is eight characters wide, so all rows of the table share one number width.
constexpr const char* kCoefficient = "###.####";
constexpr const char* kForce = "#####.##";

// alpha = 0 (a ring in tension) is the closed form "19", any other alpha equation " 4".
const char* AlphaEquation(float alpha) { return alpha == 0.0f ? "19" : " 4"; }

}  // namespace

void DrawSectionForceScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                            const LoadCaseHeading& heading, const LoadCaseResult& r) {
  const Pressures& p = r.pressures;
  // Converted once for the three pressure rows; the ² is two bytes in UTF-8 but one in code page
  // 437.
  const std::string newtonPerMm2 = Utf8ToCp437("N/mm²");

  BeginResultScreen(screen, texts, heading.title, 33, 15, fileName);
  WriteHintRow(screen, kSectionForceHint);
  screen.Write(6, 34, texts[110]);  // "Schnittkräfte"
  // The conversion leaves one byte per character, which the column relies on: a subtitle of 30
  // characters must start in column 51 to end in column 80.
  screen.Write(6, heading.column, Utf8ToCp437(heading.subtitle));

  // The normal-force components N0, Nt, Nr at crown (row 5), bottom (7) and springline (10).
  SetColours(screen, kResultEmphasis);
  const struct {
    int row;
    const char* place;
    float n0, nt, nr;
  } components[] = {{5, "F", r.n0F, r.ntF, r.nrF},
                    {7, "S", r.n0S, r.ntS, r.nrS},
                    {10, "U", r.n0U, r.ntU, r.nrU}};
  for (const auto& c : components) {
    const std::string place = c.place;
    // A label such as " N0-F = " has eight characters, so the number starts in column 13 and has
    // 17 columns; the Nt label at 30 would overwrite a longer one. WriteAtCursor continues where
    // Write stopped, so no other write may come between the two.
    screen.Write(c.row, 5, " N0-" + place + " = ");
    screen.WriteAtCursor(FreeFormat(c.n0));
    screen.Write(c.row, 30, " Nt-" + place + " = ");
    screen.WriteAtCursor(FreeFormat(c.nt));
    screen.Write(c.row, 55, " Nr-" + place + " = ");
    screen.WriteAtCursor(FreeFormat(c.nr));
  }
  SetColours(screen, kResultColours);

  // p (First/Ulme) > 0 makes the minimum springline moment govern, otherwise the maximum.
  const bool minimum = r.mUIsMin;
  // clang-format off
  const ResultRow rows[] = {
      {.row = 11, .picture = kCoefficient, .value = r.alphaF, .label = "alpha-F",
       .equation = AlphaEquation(r.alphaF), .textEntry = 112},
      {.row = 12, .picture = kCoefficient, .value = p.pFirstUlme, .unit = newtonPerMm2,
       .label = "p", .equation = " 3", .textEntry = 113},
      {.row = 13, .picture = kForce, .value = r.mF, .unit = "Nmm/mm", .label = "M-F",
       .equation = " 8", .textEntry = 114},
      {.row = 14, .picture = kForce, .value = r.nF, .unit = "N/mm", .label = "N-F",
       .equation = " 9", .textEntry = 115},
      {.row = 15, .picture = kCoefficient, .value = r.alphaS, .label = "alpha-S",
       .equation = AlphaEquation(r.alphaS), .textEntry = 116},
      {.row = 16, .picture = kCoefficient, .value = p.pSohle, .unit = newtonPerMm2,
       .label = "p", .equation = "17", .textEntry = 117},
      {.row = 17, .picture = kForce, .value = r.mS, .unit = "Nmm/mm", .label = "M-S",
       .equation = " 8", .textEntry = 118},
      {.row = 18, .picture = kForce, .value = r.nS, .unit = "N/mm", .label = "N-S",
       .equation = " 9", .textEntry = 119},
      {.row = 19, .picture = "########", .value = static_cast<float>(r.fiMU), .unit = "\xF8",
       .label = minimum ? "fi-min-M-U" : "fi-max-M-U", .textEntry = minimum ? 120 : 121},
      {.row = 20, .picture = kCoefficient, .value = r.alphaU, .label = "alpha-U",
       .equation = AlphaEquation(r.alphaU), .textEntry = 122},
      {.row = 21, .picture = kCoefficient, .value = p.pFirstUlme, .unit = newtonPerMm2,
       .label = "p", .equation = " 3", .textEntry = 123},
      {.row = 22, .picture = kForce, .value = r.mU, .unit = "Nmm/mm",
       .label = minimum ? "min-M-U" : "max-M-U", .equation = " 8",
       .textEntry = minimum ? 124 : 125},
      {.row = 23, .picture = kForce, .value = r.zugehNU, .unit = "N/mm", .label = "zugeh-N-U",
       .equation = " 9", .textEntry = 126},
  };
  // clang-format on
  for (const ResultRow& row : rows) WriteResultRow(screen, texts, row);
}

}  // namespace mulvorak
