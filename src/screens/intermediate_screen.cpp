#include "screens/intermediate_screen.hpp"

#include <string>

#include "data/number_format.hpp"
#include "screens/screen_rows.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

// A value of the emphasised rows 5, 7 and 10: " label =" and ten blanks, the value written
// over the blanks from the second.
void WriteEmphasised(Screen& screen, int row, int column, std::string_view label,
                     std::string_view picture, float value) {
  screen.Write(row, column, " " + std::string(label) + " =" + std::string(10, ' '));
  screen.Write(row, column + static_cast<int>(label.size()) + 4, FormatPicture(picture, value));
}
void WriteEmphasised(Screen& screen, int row, int column, const FlatField& field, float value) {
  WriteEmphasised(screen, row, column, field.label, field.picture, value);
}

}  // namespace

void DrawIntermediateScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                            const WorkingValues& values, const LoadCaseResult& normal) {
  const Pressures& p = normal.pressures;

  BeginResultScreen(screen, texts, "Menü W-4", 20, 41, fileName);
  WriteHintRow(screen, kAnyKeyHint);
  screen.Write(6, 21, texts[90]);  // "Zwischen-Ergebnisse und Beanspruchungen"

  SetColours(screen, kResultEmphasis);
  WriteEmphasised(screen, 5, 3, Field("p-r0-FU"), p.pR0FU);
  WriteEmphasised(screen, 5, 30, Field("p-r1-FU"), p.pR1FU);
  WriteEmphasised(screen, 5, 57, Field("p-EG"), p.pEG);
  WriteEmphasised(screen, 7, 3, Field("p-r0-SU"), p.pR0SU);
  WriteEmphasised(screen, 7, 30, Field("p-r1-SU"), p.pR1SU);
  WriteEmphasised(screen, 7, 57, Field("p-Erd"), p.pErd);
  WriteEmphasised(screen, 10, 6, Field("p-t1"), p.pT1);
  // The crown deflection of normal operation, a field of its load case ("NB w-F").
  WriteEmphasised(screen, 10, 32, "w-F", "###.####", normal.wF);
  SetColours(screen, kResultColours);

  // lambda-Betr. and E-S only when mask W-3 derived them from the earth cover; p-Gw-S only
  // with ground water; p-a-P only under a test vacuum. The pressure rows carry the equation
  // of their ground-water situation, from column 42.
  if (values.jnLambdaBetr == 0)
    WriteFieldRow(screen, texts, {Field("lambda-Betr."), 11, values.lambdaBetr}, values);
  if (values.jnES == 0) WriteFieldRow(screen, texts, {Field("E-S"), 12, values.eS}, values);
  WriteFieldRow(screen, texts, {Field("I-Tank"), 13, p.iTank, 14}, values);
  WriteFieldRow(screen, texts, {Field("beta"), 14, p.beta}, values);
  WriteFieldRow(screen, texts, {Field("alpha-grenz"), 15, p.alphaGrenz}, values);
  const FieldRow pressures[] = {
      {Field("p-F"), 16, p.pF, 15, 42}, {Field("p-S"), 17, p.pS, 15, 42},
      {Field("p-U"), 18, p.pU, 15, 42}, {Field("p-v"), 19, p.pV, 15, 42},
      {Field("p-h"), 20, p.pH, 15, 42}, {Field("p-Gw-S"), 21, p.pGwS, 15, 42},
  };
  for (const FieldRow& row : pressures)
    if (row.row != 21 || values.hGw > 0) WriteFieldRow(screen, texts, row, values);
  WriteFieldRow(screen, texts, {Field("p-a-B"), 22, p.pAB}, values);
  if (values.pP < 0) WriteFieldRow(screen, texts, {Field("p-a-P"), 23, p.pAP}, values);
}

}  // namespace mulvorak
