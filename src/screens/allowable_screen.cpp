#include "screens/allowable_screen.hpp"

#include <string>

#include "platform/cp437.hpp"
#include "screens/screen_rows.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

constexpr const char* kStress = "######.#";

// A value shown in a larger unit (10^4 mm^4 = cm^4, 10^3 mm^3, 10^3 Nmm), rounded once.
float Scaled(float value, double divisor) {
  return static_cast<float>(static_cast<double>(value) / divisor);
}

}  // namespace

void DrawAllowableScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                         const WorkingValues& values, const AllowableResult& a,
                         const LongitudinalResult& l, float wFnB, std::optional<float> wFdB) {
  const std::string stressUnit = Utf8ToCp437("N/mm²");

  BeginResultScreen(screen, texts, "Menü W-9", 21, 40, fileName);
  WriteHintRow(screen, kAnyKeyHint);
  screen.Write(6, 22, texts[140]);  // "Zulässige Spannungen und Zwischenwerte"

  // clang-format off
  const ResultRow rows[] = {
      {.row = 11, .picture = kStress, .value = a.zulSigmaMB, .unit = stressUnit,
       .label = "zul-Sigma-m-B", .equation = "42", .textEntry = 141},
      {.row = 12, .picture = kStress, .value = a.zulSigmaMbB, .unit = stressUnit,
       .label = "zul-Sigma-mb-B", .equation = "43", .textEntry = 142},
      {.row = 13, .picture = kStress, .value = a.zulSigmaME, .unit = stressUnit,
       .label = "zul-Sigma-m-E", .equation = "44", .textEntry = 143},
      {.row = 14, .picture = kStress, .value = a.zulSigmaMbE, .unit = stressUnit,
       .label = "zul-Sigma-mb-E", .equation = "45", .textEntry = 144},
      {.row = 15, .picture = kStress, .value = a.zulSigmaMP, .unit = stressUnit,
       .label = "zul-Sigma-m-P", .equation = "46", .textEntry = 145},
      {.row = 16, .picture = kStress, .value = a.zulSigmaMbP, .unit = stressUnit,
       .label = "zul-Sigma-mb-P", .equation = "47", .textEntry = 147},
      {.row = 17, .picture = "#####.##", .value = wFnB, .unit = "mm", .label = "w-F-nB",
       .equation = "10", .textEntry = 149},
  };
  for (const ResultRow& row : rows) WriteResultRow(screen, texts, row);
  if (values.pB != 0.0f && wFdB) {
    WriteResultRow(screen, texts,
                   {.row = 18, .picture = "#####.##", .value = *wFdB, .unit = "mm",
                    .label = "w-F-dB", .equation = "10", .textEntry = 150});
  }
  // "\xFC" is the exponent 3 of code page 437: mm^3/mm, 10^3 mm^3, 10^3 Nmm.
  WriteResultRow(screen, texts,
                 {.row = 19, .picture = "###.####", .value = a.aTank, .unit = Utf8ToCp437("mm²/mm"),
                  .label = "A-Tank", .equation = "48", .textEntry = 151});
  WriteResultRow(screen, texts,
                 {.row = 20, .picture = "###.####", .value = a.wTank, .unit = "mm\xFC/mm",
                  .label = "W-Tank", .equation = "49", .textEntry = 153});
  if (values.fMax != 0.0f && l.maxML) {
    WriteResultRow(screen, texts,
                   {.row = 21, .picture = "########", .value = Scaled(l.iLTank, 1e4),
                    .unit = "cm^4", .label = "I-L-Tank", .equation = "22", .textEntry = 154});
    WriteResultRow(screen, texts,
                   {.row = 22, .picture = "########", .value = Scaled(l.wLTank, 1e3),
                    .unit = "10\xFC mm\xFC", .label = "W-L-Tank", .equation = "56",
                    .textEntry = 156, .unitColumn = 14});
    WriteResultRow(screen, texts,
                   {.row = 23, .picture = "#########", .value = Scaled(*l.maxML, 1e3),
                    .unit = "10\xFC Nmm", .label = "max-M-L",
                    .equation = values.fSetz == 1.0f ? "21" : "24", .textEntry = 158,
                    .valueColumn = 2, .unitColumn = 14});
  }
  // clang-format on
}

}  // namespace mulvorak
