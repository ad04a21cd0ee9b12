/*
 * Prints the uplift results as a table with a verdict below. The fixed list kRows sets the order
 * and the explanations, while values, units and pictures come from the output fields of the uplift
 * stage, joined by label. The verdict is taken directly from the two ratios and does not depend on
 * which rows were found.
 */
#include "screens/uplift_screen.hpp"

#include <optional>
#include <string>

#include "screens/screen_rows.hpp"
#include "screens/verification_screen.hpp"
#include "study/judgement.hpp"
#include "study/verification_quantities.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

// The rows of the table from row 11 on: the field's label and its explanation (code page 437).
struct Row {
  std::string_view label;
  std::string_view explanation;
};
// Each label must equal an output field's label exactly. By these formulas B = 90 and G-stb = 130
// give eta 1.44, alpha-Auftrieb 0.90 and alpha-UPL 0.77. The literal is split after \x81 because
// the b that follows would be read as another hex digit.
constexpr Row kRows[] = {
    {"B", "Auftrieb (eingetaucht)"},
    {"G-St", "Mantel mit Abrostung"},
    {"G-Boden",
     "Boden \x81"
     "ber dem Tank"},
    {"G-Beton", "Betonplatte"},
    {"G-stb", "haltend, Summe"},
    {"eta", "G-stb / B"},
    {"alpha-Auftrieb", "1,3 B / G-stb"},
    {"alpha-UPL", "B / (0,9 G-stb)"},
    {"R-erf", "fehlende Verankerung"},
};
constexpr int kFirstRow = 11;

}  // namespace

void DrawUpliftScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                      const WorkingValues& values, const CalculationResults& results) {
  BeginResultScreen(screen, texts, "Auftrieb", 18, 44, fileName);
  WriteHintRow(screen, kUpliftHint);
  screen.Write(6, 19, std::string(kUpliftScreenName) + " des leeren Tanks je mm Mantell\x84nge");
  int row = kFirstRow;
  for (const Row& r : kRows) {
    for (const OutputField* f : OutputFieldsOf(OutputStage::kUplift, std::nullopt)) {
      if (f->label != r.label) continue;
      const std::string unit(f->unit);
      // A field without a value prints as 0, and one without a picture gets two decimals. The
      // picture is passed on as a plain C string, so it must end in NUL.
      WriteResultRow(screen, texts,
                     {.row = row,
                      .picture = f->picture.empty() ? "#####.##" : f->picture.data(),
                      .value = f->value(values, results).value_or(0),
                      .unit = unit,
                      .label = f->label,
                      .equation = r.label == "alpha-Auftrieb" ? RatioEquation(kAlphaAuftrieb)
                                  : r.label == "alpha-UPL"    ? RatioEquation(kAlphaUpl)
                                                              : std::string_view(),
                      .equationColumn = 42});
      screen.Write(row, kResultTextColumn, r.explanation);
    }
    // Counted per entry of kRows, not per match, so a label without a field leaves its line
    // unwritten and the later rows keep their places.
    ++row;
  }
  // The verdict of the uplift alone, in the colours of the verdict line.
  const bool holds = results.uplift && RatioPasses(results.uplift->alphaAuftrieb) &&
                     RatioPasses(results.uplift->alphaUpl);
  SetColours(screen, holds ? kResultEmphasis : kInputEmphasis);
  screen.Write(kVerdictRow, kVerdictColumn,
               holds ? " Auftriebssicherheit erf\x81llt "
                     : " Auftriebssicherheit NICHT erf\x81llt: Verankerung R-erf erforderlich ");
  SetColours(screen, kResultColours);
}

}  // namespace mulvorak
