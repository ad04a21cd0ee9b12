#include "screens/verification_screen.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/load_cases.hpp"
#include "screens/case_places.hpp"
#include "screens/screen_rows.hpp"
#include "screens/uplift_screen.hpp"
#include "study/judgement.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

// One ratio row: the ratio, the location in the unit column, label, equation from column 42.
void WriteRatio(Screen& screen, const TextTable& texts, int row, float ratio, Location loc,
                std::string_view label, std::string_view equation, int entry) {
  WriteResultRow(screen, texts,
                 {.row = row,
                  .picture = "####.###",
                  .value = ratio,
                  .unit = LocationText(loc),
                  .label = label,
                  .equation = equation,
                  .textEntry = entry,
                  .equationColumn = 42});
}

// The two rows (membrane, membrane plus bending) of one load case of the table, at its row,
// with the labels, equations and explanations of its two ratios.
void WriteCase(Screen& screen, const TextTable& texts, const CaseVerification& v,
               const LoadCaseRow& row) {
  const int first = 2 * static_cast<int>(CaseIndex(row.id));
  const int screenRow = PlaceOf(row.id).w10Row;
  for (int k = 0; k < 2; ++k) {
    const int ratio = first + k;
    const StressWithLocation& governing = k == 0 ? v.governingM : v.governingMb;
    WriteRatio(screen, texts, screenRow + k, k == 0 ? v.alphaM : v.alphaMb, governing.loc,
               kRatioLabels[static_cast<std::size_t>(ratio)], RatioEquation(ratio),
               RatioTextEntry(ratio));
  }
}

}  // namespace

void DrawVerificationScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                            const WorkingValues& values, const VerificationResult& v,
                            const std::optional<UpliftResult>& uplift) {
  BeginResultScreen(screen, texts, "Menü W10", 32, 18, fileName);
  // F11 shows the uplift of a tank in ground water.
  WriteHintRow(screen, uplift ? kVerificationUpliftHint : kVerificationHint);
  screen.Write(6, 33, texts[160]);  // "Ausnutzungsgrade"
  screen.Write(9, 15, " Ort  ");    // column 15 holds the location in this table

  const bool settlement = values.fMax != 0.0f;
  SetColours(screen, kResultEmphasis);
  screen.Write(kW10CasesHeadingRow, 22, " Tragsicherheitsnachweis ");
  if (settlement)
    screen.Write(kW10BucklingHeadingRow, 22, " " + texts[172] + " ");  // "Beulsicherheitsnachweis"
  SetColours(screen, kResultColours);

  for (const LoadCaseRow& row : kLoadCases) {
    const CaseVerification* c = v.cases.Get(row.id);
    if (c && row.computed(values)) WriteCase(screen, texts, *c, row);
  }
  if (settlement && v.buckling) {
    WriteFieldRow(screen, texts,
                  {.field = Field("alpha-axial"),
                   .row = kW10BucklingRow,
                   .value = v.buckling->alphaAxial,
                   .equationColumn = 42,
                   .note = LocationText(v.buckling->loc)},
                  values);
  }
  // The verdict counts the uplift, which has a screen of its own.
  DrawVerdictLine(screen, JudgeColumns(RatiosOf(v, uplift)));
}

void DrawVerdictLine(Screen& screen, const Judgement& judgement) {
  SetColours(screen, judgement.passes ? kResultEmphasis : kInputEmphasis);
  screen.Write(kVerdictRow, kVerdictColumn, " " + VerdictWords(judgement) + " ");
  SetColours(screen, kResultColours);
}

}  // namespace mulvorak
