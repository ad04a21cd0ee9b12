#include "screens/intermediate_screen.hpp"

#include <string>

#include "calc/pressures.hpp"
#include "data/number_format.hpp"
#include "platform/cp437.hpp"
#include "screens/screen_rows.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

constexpr const char* kPressure = "#.######";
constexpr const char* kCoefficient = "###.####";

// A text of the emphasised rows 5, 7 and 10 with its value written over its blanks.
struct DecompositionValue {
  int row;
  int textColumn;
  const char* text;
  int valueColumn;
  const char* picture;
  float value;
};

}  // namespace

void DrawIntermediateScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                            const WorkingValues& values, const LoadCaseResult& normal) {
  const Pressures& p = normal.pressures;
  const PressureEquations eq = PressureEquationNumbers(values);
  const std::string newtonPerMm2 = Utf8ToCp437("N/mm²");

  BeginResultScreen(screen, texts, "Menü W-4", 20, 41, fileName);
  WriteHintRow(screen, kAnyKeyHint);
  screen.Write(6, 21, texts[90]);  // "Zwischen-Ergebnisse und Beanspruchungen"

  SetColours(screen, kResultEmphasis);
  const DecompositionValue decomposition[] = {
      {5, 3, " p-r0-FU =          ", 14, kPressure, p.pR0FU},
      {5, 30, " p-r1-FU =          ", 41, kPressure, p.pR1FU},
      {5, 57, " p-EG =          ", 65, kPressure, p.pEG},
      {7, 3, " p-r0-SU =          ", 14, kPressure, p.pR0SU},
      {7, 30, " p-r1-SU =          ", 41, kPressure, p.pR1SU},
      {7, 57, " p-Erd =          ", 66, kPressure, p.pErd},
      {10, 6, " p-t1 =          ", 14, kPressure, p.pT1},
      {10, 32, " w-F =          ", 39, kCoefficient, normal.wF},  // crown deflection, mm
  };
  for (const DecompositionValue& d : decomposition) {
    screen.Write(d.row, d.textColumn, d.text);
    screen.Write(d.row, d.valueColumn, FormatPicture(d.picture, d.value));
  }
  SetColours(screen, kResultColours);

  // clang-format off
  // lambda-Betr. and E-S only when mask W-3 derived them from the earth cover.
  if (values.jnLambdaBetr == 0) {
    WriteResultRow(screen, texts,
                   {.row = 11, .picture = kCoefficient, .value = values.lambdaBetr,
                    .label = "lambda-Betrieb", .equation = "40", .textEntry = 91});
  }
  if (values.jnES == 0) {
    WriteResultRow(screen, texts,
                   {.row = 12, .picture = kCoefficient, .value = values.eS, .unit = newtonPerMm2,
                    .label = "E-S", .equation = "41", .textEntry = 82});
  }
  WriteResultRow(screen, texts,
                 {.row = 13, .picture = kCoefficient, .value = p.iTank, .unit = "mm^4/mm",
                  .label = "I-Tank", .equation = " 6", .textEntry = 92, .unitColumn = 14});
  WriteResultRow(screen, texts,
                 {.row = 14, .picture = "#####.##", .value = p.beta, .label = "beta",
                  .equation = " 5", .textEntry = 94});
  WriteResultRow(screen, texts,
                 {.row = 15, .picture = kCoefficient, .value = p.alphaGrenz,
                  .label = "alpha-grenz", .textEntry = 95});

  // The pressure rows carry the equation of their ground-water situation, from column 42.
  const auto pressureRow = [&](int row, float value, const char* label, const char* equation,
                               int entry) {
    WriteResultRow(screen, texts,
                   {.row = row, .picture = kPressure, .value = value, .unit = newtonPerMm2,
                    .label = label, .equation = equation, .textEntry = entry,
                    .equationColumn = 42});
  };
  // clang-format on
  pressureRow(16, p.pF, "p-F", eq.pF, 96);
  pressureRow(17, p.pS, "p-S", eq.pS, 97);
  pressureRow(18, p.pU, "p-U", eq.pU, 98);
  pressureRow(19, p.pV, "p-v", eq.pV, 99);
  pressureRow(20, p.pH, "p-h", eq.pH, 100);
  if (values.hGw > 0) pressureRow(21, p.pGwS, "p-Gw-S", "7- 8", 101);

  WriteResultRow(screen, texts,
                 {.row = 22,
                  .picture = "##.#####",
                  .value = InBar(p.pAB),
                  .unit = " bar",
                  .label = "p-a-B",
                  .equation = "64",
                  .textEntry = 102});
  if (values.pP < 0) {
    WriteResultRow(screen, texts,
                   {.row = 23,
                    .picture = "##.#####",
                    .value = InBar(p.pAP),
                    .unit = " bar",
                    .label = "p-a-P",
                    .equation = "65",
                    .textEntry = 104});
  }
}

}  // namespace mulvorak
