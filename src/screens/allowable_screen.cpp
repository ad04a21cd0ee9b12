/*
 * Draws the W-9 screen in one pass from values already computed, without waiting for a key. Every
 * value has a fixed screen row, so one that does not apply leaves its row unwritten and the others
 * stay where they are.
 */
#include "screens/allowable_screen.hpp"

#include <string>

#include "screens/screen_rows.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {

void DrawAllowableScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                         const WorkingValues& values, const AllowableResult& a,
                         const LongitudinalResult& l, float wFnB, std::optional<float> wFdB) {
  BeginResultScreen(screen, texts, "Menü W-9", 21, 40, fileName);
  WriteHintRow(screen, kAnyKeyHint);
  screen.Write(6, 22, texts[140]);  // "Zulässige Spannungen und Zwischenwerte"

  const FieldRow rows[] = {
      {Field("zul-Sigma-m-B"), 11, a.zulSigmaMB},
      {Field("zul-Sigma-mb-B"), 12, a.zulSigmaMbB},
      {Field("zul-Sigma-m-E"), 13, a.zulSigmaME},
      {Field("zul-Sigma-mb-E"), 14, a.zulSigmaMbE},
      {Field("zul-Sigma-m-P"), 15, a.zulSigmaMP},
      {Field("zul-Sigma-mb-P"), 16, a.zulSigmaMbP},
      {Field("w-F-nB"), 17, wFnB},
  };
  for (const FieldRow& row : rows) WriteFieldRow(screen, texts, row, values);
  // w-F-dB only under a test pressure, the longitudinal bending only with a settlement.
  if (values.pB != 0.0f && wFdB) WriteFieldRow(screen, texts, {Field("w-F-dB"), 18, *wFdB}, values);
  // Rows 19 and 20 stay the same whether or not row 18 was written for w-F-dB.
  WriteFieldRow(screen, texts, {Field("A-Tank"), 19, a.aTank}, values);
  WriteFieldRow(screen, texts, {Field("W-Tank"), 20, a.wTank}, values);
  // The settlement alone is not enough: maxML is optional and is dereferenced for row 23, so it
  // has to be tested here as well.
  if (values.fMax != 0.0f && l.maxML) {
    WriteFieldRow(screen, texts, {Field("I-L-Tank"), 21, l.iLTank}, values);
    // This row and the next set their own unit column, and max-M-L its value column too; members
    // not named keep the defaults of FieldRow.
    WriteFieldRow(screen, texts,
                  {.field = Field("W-L-Tank"), .row = 22, .value = l.wLTank, .unitColumn = 14},
                  values);
    WriteFieldRow(screen, texts,
                  {.field = Field("max-M-L"),
                   .row = 23,
                   .value = *l.maxML,
                   .unitColumn = 14,
                   .valueColumn = 2},
                  values);
  }
}

}  // namespace mulvorak
