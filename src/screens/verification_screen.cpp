#include "screens/verification_screen.hpp"

#include <optional>
#include <string>

#include "screens/screen_rows.hpp"
#include "study/judgement.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

// One ratio row: the ratio, the location in the unit column, label, equation from column 42.
void WriteRatio(Screen& screen, const TextTable& texts, int row, float ratio, Location loc,
                const char* label, const char* equation, int entry) {
  WriteResultRow(screen, texts,
                 {.row = row, .picture = "####.###", .value = ratio, .unit = LocationText(loc),
                  .label = label, .equation = equation, .textEntry = entry,
                  .equationColumn = 42});
}

// The two rows (membrane, membrane plus bending) of one load case.
struct CaseRows {
  int row;
  const char* labelM;
  const char* labelMb;
  const char* equationM;
  const char* equationMb;
  int entryM;
};

void WriteCase(Screen& screen, const TextTable& texts, const CaseVerification& v,
               const CaseRows& rows) {
  WriteRatio(screen, texts, rows.row, v.alphaM, v.governingM.loc, rows.labelM, rows.equationM,
             rows.entryM);
  WriteRatio(screen, texts, rows.row + 1, v.alphaMb, v.governingMb.loc, rows.labelMb,
             rows.equationMb, rows.entryM + 1);
}

}  // namespace

void DrawVerificationScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                            const WorkingValues& values, const VerificationResult& v) {
  BeginResultScreen(screen, texts, "Menü W10", 32, 18, fileName);
  WriteHintRow(screen, kVerificationHint);
  screen.Write(6, 33, texts[160]);  // "Ausnutzungsgrade"
  screen.Write(9, 15, " Ort  ");    // column 15 holds the location in this table

  const bool settlement = values.fMax != 0.0f;
  SetColours(screen, kResultEmphasis);
  screen.Write(11, 22, " Tragsicherheitsnachweis ");
  if (settlement) screen.Write(22, 22, " " + texts[172] + " ");  // "Beulsicherheitsnachweis"
  SetColours(screen, kResultColours);

  if (v.ed) WriteCase(screen, texts, *v.ed, {12, "alpha-ED-m", "alpha-ED-mb", "7-22", "7-23", 161});
  WriteCase(screen, texts, v.ez, {14, "alpha-EZ-m", "alpha-EZ-mb", "7-24", "7-25", 163});
  WriteCase(screen, texts, v.nb, {16, "alpha-NB-m", "alpha-NB-mb", "7-26", "7-27", 165});
  if (values.pB != 0.0f && v.db) {
    WriteCase(screen, texts, *v.db, {18, "alpha-DB-m", "alpha-DB-mb", "7-28", "7-29", 167});
  }
  if (values.pP != 0.0f && v.wd) {
    WriteCase(screen, texts, *v.wd, {20, "alpha-WD-m", "alpha-WD-mb", "7-30", "7-31", 169});
  }
  if (settlement && v.buckling) {
    WriteRatio(screen, texts, 23, v.buckling->alphaAxial, v.buckling->loc, "alpha-axial", "(14)",
               171);
  }
  DrawVerdictLine(screen, JudgeVerification(v));
}

void DrawVerdictLine(Screen& screen, const Judgement& judgement) {
  SetColours(screen, judgement.passes ? kResultEmphasis : kInputEmphasis);
  screen.Write(kVerdictRow, kVerdictColumn, " " + VerdictWords(judgement) + " ");
  SetColours(screen, kResultColours);
}

}  // namespace mulvorak
