/*
 * Draws the W-8 screen from a finished assembly result. The load-case table is walked twice, first
 * for the headings of the states present and then for their force sets, with the line loads
 * written in between. Both passes skip the operating cases and take the position of a state from
 * PlaceOf, so a heading and its set stay together.
 */
#include "screens/assembly_screen.hpp"

#include <string>

#include "data/load_cases.hpp"
#include "data/number_format.hpp"
#include "platform/cp437.hpp"
#include "screens/case_places.hpp"
#include "screens/screen_rows.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

// The six rows of an assembly state's set from its row of the load-case table on, the
// springline moment under the state's label, the equations counting on from the first.
void WriteSet(Screen& screen, const TextTable& texts, const LoadCaseRow& state,
              const SectionForceSet& set) {
  const CasePlace& place = PlaceOf(state.id);
  // The set fills six rows from here on, and its heading stands in the row above: with setRow 9
  // the heading is in row 8 and the forces are in rows 9 to 14.
  const int first = place.setRow;
  // Any springline label other than min-M-U gets text entry 125.
  const int momentUText = state.springlineMoment == "min-M-U" ? 124 : 125;
  // Numbered in the order of the rows below, so a first equation of 40 gives 40 for M-F and 45 for
  // zugeh-N-U. Reordering the rows would change which number each force carries.
  const std::string equations[6] = {
      std::to_string(place.firstEquation),     std::to_string(place.firstEquation + 1),
      std::to_string(place.firstEquation + 2), std::to_string(place.firstEquation + 3),
      std::to_string(place.firstEquation + 4), std::to_string(place.firstEquation + 5)};
  // clang-format off
  const ResultRow rows[] = {
      {.row = first, .picture = "#####.##", .value = set.mF, .unit = "Nmm/mm", .label = "M-F",
       .equation = equations[0], .textEntry = 114},
      {.row = first + 1, .picture = "#####.##", .value = set.nF, .unit = "N/mm", .label = "N-F",
       .equation = equations[1], .textEntry = 115},
      {.row = first + 2, .picture = "#####.##", .value = set.mS, .unit = "Nmm/mm",
       .label = "M-S", .equation = equations[2], .textEntry = 118},
      {.row = first + 3, .picture = "#####.##", .value = set.nS, .unit = "N/mm", .label = "N-S",
       .equation = equations[3], .textEntry = 119},
      {.row = first + 4, .picture = "#####.##", .value = set.mU, .unit = "Nmm/mm",
       .label = state.springlineMoment, .equation = equations[4], .textEntry = momentUText},
      {.row = first + 5, .picture = "#####.##", .value = set.zugehNU, .unit = "N/mm",
       .label = "zugeh-N-U", .equation = equations[5], .textEntry = 126},
  };
  // clang-format on
  for (const ResultRow& row : rows) WriteResultRow(screen, texts, row);
}

}  // namespace

void DrawAssemblyScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                        const AssemblyResult& a) {
  BeginResultScreen(screen, texts, "Menü W-8", 23, 35, fileName);
  WriteHintRow(screen, kAnyKeyHint);
  screen.Write(6, 24, texts[130]);  // "Schnittkräfte für Montagezustände"

  // Each assembly state the tank has: its heading over its set.
  SetColours(screen, kResultEmphasis);
  for (const LoadCaseRow& state : kLoadCases) {
    // A state without a result gets no heading here and no rows in the second pass.
    if (!state.operating && a.states[state.id])
      screen.Write(PlaceOf(state.id).setRow - 1, PlaceOf(state.id).subtitleColumn,
                   Utf8ToCp437(state.screenSubtitle));
  }
  // The line loads G-T, G-W (0 without a sand-bed test) and Q-E, N/mm.
  const struct {
    const FlatField& field;
    int column;
    float value;
  } lineLoads[] = {{Field("G-T"), 3, a.gT},
                   {Field("G-W"), 30, a.gW.value_or(0.0f)},
                   {Field("Q-E"), 57, a.qE}};
  for (const auto& l : lineLoads) {
    // The value starts on the last blank of the text before it. For G-T at column 3 the text " G-T
    // = " covers columns 3 to 9 and the number is written from column 9, where its own leading
    // blank falls.
    const int width = static_cast<int>(l.field.label.size());
    screen.Write(5, l.column, " " + std::string(l.field.label) + " = ");
    screen.Write(5, l.column + width + 3, FreeFormat(l.value));
  }
  // Ends the emphasis colours, so headings and line loads have to be written before this.
  SetColours(screen, kResultColours);

  for (const LoadCaseRow& state : kLoadCases) {
    if (state.operating) continue;
    // Get returns a pointer that is null for a state the tank does not have.
    if (const SectionForceSet* set = a.states.Get(state.id)) WriteSet(screen, texts, state, *set);
  }
}

}  // namespace mulvorak
