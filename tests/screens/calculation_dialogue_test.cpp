// The calculation dialogue driven through the headless terminal: the example tank typed into
// a new calculation and walked through every screen, the key bars with what each key does,
// leaving, saving, and the computation's return to W-1.
#include "screens/calculation_dialogue.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/assembly.hpp"
#include "study/staged_run.hpp"
#include "calc/load_case.hpp"
#include "data/number_format.hpp"
#include "data/parameter_table.hpp"
#include "platform/cp437.hpp"
#include "common/passed.hpp"
#include "screen_test_support.hpp"
#include "study/failure_notice.hpp"

namespace mulvorak::test {
namespace {

using mulvorak::testing::Passed;
using Trace = std::vector<std::string>;

// The key bars of the example tank, each with the keys that reach it.
Keys ToW1Bar() { return Keys().Field(3, "1250").Field(4, "8").Accept(); }
Keys ToW2Bar() { return ToW1Bar().Enter().Accept(); }
Keys ToW3Bar() {
  return ToW2Bar()
      .Enter()
      .Field(7, "N")
      .Accept()
      .Add(keys::Char('N'))
      .Accept()
      .Add(keys::Char('N'))
      .Accept();
}
Keys ToW8Bar() { return ExampleTankToComputation().Enter().Enter(); }
Keys ToW10Bar() { return ExampleTankToComputation().Add(ExampleTankToW10()); }

// A number shown on the screen, read back.
double Shown(const Screen& screen, int row, int col, int width) {
  return std::stod(Text(screen, row, col, width));
}

// ---------------------------------------------------------------------------------------
// The example tank walked to W10

TEST(ExampleTank, WalksEveryScreenInOrder) {
  auto d = Walk(ToW10Bar());
  EXPECT_EQ(d->terminal.trace, (Trace{"Menü W-1", "Menü W-2", "Menü W-3", "Menü W-4", "Menü W-5",
                                      "Menü W-8", "Menü W-9", "Menü W10"}));
  // The working values the masks produced: t-eff-I = 8 - 0.3 - 1.0, D = 2 r-I, and the
  // derived soil values for an earth cover of 1000 mm.
  const WorkingValues& v = d->state.values;
  EXPECT_FLOAT_EQ(v.tEffI, 6.7f);
  EXPECT_EQ(v.d, 2500.0f);
  EXPECT_EQ(v.lambdaBetr, 0.3f);
  EXPECT_EQ(v.eS, 5.5f);
  EXPECT_EQ(v.gammaBErd, static_cast<float>(20.0 / 1e6));
}

TEST(ExampleTank, EveryScreenHintsAtTheKeysThatGoOnOnItsEmptySecondRow) {
  auto d = Walk(ToW10Bar());
  const std::string mask = " weiter: PgDn", anyKey = " weiter: beliebige Taste";
  EXPECT_EQ(d->terminal.hints, (Trace{mask, mask, mask, anyKey, anyKey + " · F10 Ringschnittgrößen",
                                      anyKey, anyKey, " F10 Bemessung der Wanddicke t-I"}));
  EXPECT_TRUE(d->terminal.hintsInClearColours);
}

TEST(ExampleTank, IntermediateResultsScreen) {
  auto d = Walk(ExampleTankToComputation());
  const Screen& s = d->console.screen;
  ASSERT_EQ(d->terminal.trace.back(), "Menü W-4");
  const LoadCaseOutcome normal = ComputeLoadCase(d->state.values, 0.0f);
  ASSERT_TRUE(normal.has_value());
  const Pressures& p = normal.value().pressures;

  // Each key row shows the computed value in its picture.
  // clang-format off
  const struct {
    int row, col;
    const char* picture;
    float value;
  } rows[] = {{5, 14, "#.######", p.pR0FU},    {5, 41, "#.######", p.pR1FU},
              {5, 65, "#.######", p.pEG},      {7, 66, "#.######", p.pErd},
              {10, 14, "#.######", p.pT1},     {10, 39, "###.####", normal.value().wF},
              {13, 3, "###.####", p.iTank},    {14, 3, "#####.##", p.beta},
              {15, 3, "###.####", p.alphaGrenz}, {16, 3, "#.######", p.pF},
              {17, 3, "#.######", p.pS},       {18, 3, "#.######", p.pU},
              {19, 3, "#.######", p.pV},       {20, 3, "#.######", p.pH}};
  // clang-format on
  for (const auto& r : rows) {
    EXPECT_EQ(Text(s, r.row, r.col, 8), FormatPicture(r.picture, r.value)) << "row " << r.row;
  }
  // The worked example of the intermediate results (no ground water) gives approximately
  // these numbers; the tolerance is half a unit of the last digit given there.
  EXPECT_NEAR(Shown(s, 5, 65, 8), 0.001648, 5e-7);   // p-EG
  EXPECT_NEAR(Shown(s, 7, 66, 8), 0.02, 5e-7);       // p-Erd
  EXPECT_NEAR(Shown(s, 10, 14, 8), 0.010388, 5e-7);  // p-t1
  EXPECT_NEAR(Shown(s, 10, 39, 8), 16.05, 5e-3);     // w-F of normal operation
  EXPECT_NEAR(Shown(s, 13, 3, 8), 25.064, 5e-4);     // I-Tank
  EXPECT_NEAR(Shown(s, 15, 3, 8), 28.041, 5e-4);     // alpha-grenz
  EXPECT_NEAR(Shown(s, 16, 3, 8), 0.021648, 5e-7);   // p-F
  EXPECT_NEAR(Shown(s, 17, 3, 8), 0.021648, 5e-7);   // p-S = p-F with F-Setz 1, no water
  EXPECT_NEAR(Shown(s, 18, 3, 8), 0.0135, 5e-7);     // p-U
  EXPECT_NEAR(Shown(s, 19, 3, 8), 0.028973, 5e-7);   // p-v
  EXPECT_NEAR(Shown(s, 20, 3, 8), 0.0081975, 1e-6);  // p-h (the picture keeps 6 places)

  // The derived soil values with their equations; the case-A equations of the pressures.
  EXPECT_EQ(Row(s, 11),
            "│   0.3000 ││       ││ lambda-Betrieb  ││ 40 ││ Erddruckbeiwert Betriebszust.  │");
  EXPECT_EQ(Text(s, 12, 3, 45), "  5.5000 ││ N/mm² ││ E-S             ││ 41 ││");
  EXPECT_EQ(Text(s, 16, 42, 4), "7- 3");
  EXPECT_EQ(Text(s, 17, 42, 4), "7- 4");
  EXPECT_EQ(Text(s, 18, 42, 4), "7- 5");
  // No ground water and no test vacuum: rows 21 and 23 stay empty.
  EXPECT_EQ(Text(s, 21, 3, 8), "        ");
  EXPECT_EQ(Text(s, 23, 3, 8), "        ");
  // p-a-B = p-U = 0.0135 N/mm^2 without vacuum and traffic, shown in bar.
  EXPECT_EQ(Text(s, 22, 3, 45), " 0.13500 ││  bar  ││ p-a-B           ││ 64 ││");
}

TEST(ExampleTank, NormalOperationScreen) {
  auto d = Walk(ExampleTankToComputation().Enter());
  const Screen& s = d->console.screen;
  ASSERT_EQ(d->terminal.trace.back(), "Menü W-5");
  EXPECT_EQ(Text(s, 6, 63, 18), " Normaler Betrieb ");
  const LoadCaseResult r = ComputeLoadCase(d->state.values, 0.0f).value();
  const struct {
    int row;
    const char* picture;
    float value;
    // The worked example of normal operation (p-B 0, N-variabel " "); the tolerance is half
    // a unit of its last digit plus half a unit of the picture's last place. M-S with
    // n = m'' (the example, made with the original curvature, prints 27.2).
    double example, tolerance;
  } rows[] = {
      {11, "###.####", r.alphaF, 11.05, 0.00505}, {13, "#####.##", r.mF, 462, 0.505},
      {14, "#####.##", r.nF, -24.8, 0.055},       {15, "###.####", r.alphaS, 11.00, 0.00505},
      {17, "#####.##", r.mS, 27.1, 0.055},        {18, "#####.##", r.nS, -24.7, 0.055},
      {19, "########", float(r.fiMU), 37, 0},     {20, "###.####", r.alphaU, 13.34, 0.00505},
      {22, "#####.##", r.mU, -399, 0.505},        {23, "#####.##", r.zugehNU, -30.0, 0.055}};
  for (const auto& row : rows) {
    EXPECT_EQ(Text(s, row.row, 3, 8), FormatPicture(row.picture, row.value)) << "row " << row.row;
    EXPECT_NEAR(Shown(s, row.row, 3, 8), row.example, row.tolerance) << "row " << row.row;
  }
  // p (First/Ulme) > 0: the minimum springline moment governs.
  EXPECT_EQ(Text(s, 19, 15, 66),
            "°     ││ fi-min-M-U      ││    ││ Winkel zum min. Biegemoment    │");
  EXPECT_EQ(Text(s, 22, 24, 10), "min-M-U   ");
  EXPECT_EQ(Text(s, 11, 43, 2), " 4");  // alpha > 0
  const std::string n0F = " N0-F = " + FreeFormat(r.n0F);
  EXPECT_EQ(Text(s, 5, 5, static_cast<int>(n0F.size())), n0F);
  EXPECT_EQ(AttrLetters(s, 5, 5, static_cast<int>(n0F.size())), std::string(n0F.size(), 'R'));
}

TEST(ExampleTank, AssemblyScreen) {
  auto d = Walk(ExampleTankToComputation().Enter().Enter());
  const Screen& s = d->console.screen;
  ASSERT_EQ(d->terminal.trace.back(), "Menü W-8");
  const AssemblyResult a = Passed(ComputeAssembly(d->state.values));
  // By hand: G-T = gamma-St 2 pi r t = 7.85E-5 * 2 pi * 1250 * 6.7 = 4.1308 N/mm,
  // Q-E = lambda-Einbau gamma-B-Hin pi r^2 / 2 = 0.3 * 2E-5 * pi * 1250^2 / 2 = 14.726 N/mm,
  // M-F of the installation state = (0.0452 G-T - 0.0947 Q-E) r = -1509.8 Nmm/mm.
  EXPECT_EQ(Text(s, 5, 9, 10), FreeFormat(a.gT));
  EXPECT_NEAR(std::stod(Text(s, 5, 9, 10)), 4.1308, 5e-4);
  EXPECT_EQ(Text(s, 5, 30, 9), " G-W = 0 ");  // no sand bed; the value starts on the last blank
  EXPECT_NEAR(std::stod(Text(s, 5, 63, 10)), 14.726, 5e-3);
  EXPECT_NEAR(Shown(s, 18, 3, 8), -1509.8, 0.5);
  ASSERT_TRUE(a.states[LoadCase::EZ].has_value());
  const SectionForceSet& ez = *a.states[LoadCase::EZ];
  const float installation[] = {ez.mF, ez.nF, ez.mS, ez.nS, ez.mU, ez.zugehNU};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Text(s, 18 + i, 3, 8), FormatPicture("#####.##", installation[i]))
        << "row " << 18 + i;
  }
  // Without a sand-bed test the first-test heading and rows 11 to 16 are not drawn.
  EXPECT_EQ(Row(s, 10).find("Erstmalige"), std::string::npos);
  EXPECT_EQ(Text(s, 11, 3, 8), "        ");
  EXPECT_EQ(Text(s, 17, 24, 15), " Einbauzustand ");
  EXPECT_EQ(AttrLetters(s, 17, 24, 15), std::string(15, 'R'));
}

TEST(ExampleTank, AllowableStressesScreen) {
  auto d = Walk(ExampleTankToComputation().Enter().Enter().Enter());
  const Screen& s = d->console.screen;
  ASSERT_EQ(d->terminal.trace.back(), "Menü W-9");
  // Closed forms: f-y-k-I / S with S-B 1.5, S-E 1.25, S-P 1.1, times 1.5 for membrane plus
  // bending; A-Tank = t = 6.7 and W-Tank = t^2 / 6 = 7.48167.
  const char* expected[] = {"   156.7", "   235.0", "   188.0", "   282.0", "   213.6", "   320.5"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Text(s, 11 + i, 3, 8), expected[i]) << "row " << 11 + i;
  EXPECT_EQ(Text(s, 17, 3, 8),
            FormatPicture("#####.##", ComputeLoadCase(d->state.values, 0).value().wF));
  EXPECT_EQ(Text(s, 19, 3, 8), "  6.7000");
  EXPECT_EQ(Text(s, 20, 3, 20), "  7.4817 ││ mmⁿ/mm││");
  // p-B = 0 and f-max = 0: rows 18 and 21 to 23 stay empty.
  for (int row : {18, 21, 22, 23}) EXPECT_EQ(Text(s, row, 2, 9), "         ") << "row " << row;
}

TEST(ExampleTank, VerificationScreen) {
  auto d = Walk(ToW10Bar());
  const Screen& s = d->console.screen;
  ASSERT_EQ(d->terminal.trace.back(), "Menü W10");
  const CalculationOutcome outcome = RunCalculation(d->state.values);
  ASSERT_TRUE(std::holds_alternative<CalculationResults>(outcome));
  const VerificationResult& v = std::get<CalculationResults>(outcome).verification;
  const struct {
    int row;
    float ratio;
    Location loc;
  } rows[] = {{14, v.cases[LoadCase::EZ]->alphaM, v.cases[LoadCase::EZ]->governingM.loc},
              {15, v.cases[LoadCase::EZ]->alphaMb, v.cases[LoadCase::EZ]->governingMb.loc},
              {16, v.cases[LoadCase::NB]->alphaM, v.cases[LoadCase::NB]->governingM.loc},
              {17, v.cases[LoadCase::NB]->alphaMb, v.cases[LoadCase::NB]->governingMb.loc}};
  for (const auto& r : rows) {
    EXPECT_EQ(Text(s, r.row, 3, 8), FormatPicture("####.###", r.ratio)) << "row " << r.row;
    EXPECT_EQ(Text(s, r.row, 15, 6),
              std::string(LocationText(r.loc)) +
                  std::string(6 - std::string(LocationText(r.loc)).size(), ' '))
        << "row " << r.row;
  }
  // The governing membrane stress of normal operation is the springline's N / A-Tank:
  // |-30.0 N/mm| / 6.7 mm = 4.48 N/mm^2 against 235 / 1.5, a ratio of about 0.029.
  EXPECT_EQ(Text(s, 16, 3, 39), "   0.029 ││ Ulme  ││ alpha-NB-m      ││");
  EXPECT_EQ(Text(s, 9, 13, 9), "│  Ort  │");  // " Ort  " from column 15 over "Dimen."
  // No sand bed, p-B = p-P = 0, no settlement: rows 12, 13 and 18 to 23 stay empty.
  for (int row : {12, 13, 18, 19, 20, 21, 22, 23}) {
    EXPECT_EQ(Text(s, row, 3, 8), "        ") << "row " << row;
  }
  EXPECT_EQ(Row(s, 1),
            "F1Anfang F2Geo-Werk F3Ein-Ken F4Bodenw F5Zwisch F6Spann F7Speich F8Druck F9Ende");
  EXPECT_EQ(AttrLetters(s, 1, 1, 9), "rrRRRRRR.");
}

TEST(ExampleTank, StoresTheResultsOfTheWholeCalculation) {
  auto d = Walk(ToW10Bar());
  ASSERT_TRUE(d->state.results);
  const CalculationResults expected = std::get<CalculationResults>(RunCalculation(d->state.values));
  const CalculationResults& got = *d->state.results;
  // Bit for bit the same as the whole-sequence entry point that the batch mode uses.
  EXPECT_EQ(got.operating[LoadCase::NB]->mF, expected.operating[LoadCase::NB]->mF);
  EXPECT_EQ(got.operating[LoadCase::NB]->alphaU, expected.operating[LoadCase::NB]->alphaU);
  EXPECT_EQ(got.assembly.states[LoadCase::EZ]->mU, expected.assembly.states[LoadCase::EZ]->mU);
  EXPECT_EQ(got.allowable.wTank, expected.allowable.wTank);
  EXPECT_EQ(got.verification.cases[LoadCase::NB]->alphaMb,
            expected.verification.cases[LoadCase::NB]->alphaMb);
  EXPECT_FALSE(got.operating[LoadCase::DB]);
  EXPECT_FALSE(got.operating[LoadCase::WD]);
}

TEST(ExampleTank, SaveAtTheW10BarWritesTheFieldsAndKeepsTheLineArray) {
  auto d = Walk(ToW10Bar().Add(keys::F(7)));
  EXPECT_EQ(d->terminal.trace.back(), "Menü W10");  // the same bar again
  EXPECT_EQ(d->state.lines, LineArray{});           // saving goes through the output lines
  LineArray file;
  ASSERT_TRUE(d->ReadSavedFile(file));
  EXPECT_EQ(file[1], "Halle 3");
  EXPECT_EQ(file[2], "Pos. 7");
  EXPECT_EQ(file[3], "W");
  EXPECT_EQ(file[13], "1250    ");
  EXPECT_EQ(file[14], "8       ");
  EXPECT_EQ(file[57], "N");
  EXPECT_EQ(file[31], "  1000  ");  // W-2 default, untouched
  // The file reads back to the fields as typed: a calculation that ends now copies the same
  // fields into its line array.
  auto ended = Walk(ToW10Bar().Add(keys::F(9)).Add(keys::Char('n')));
  ASSERT_EQ(ended->code, ResultCode::kEnd);
  EXPECT_EQ(FieldGroupsFromLines(file), FieldGroupsFromLines(ended->state.lines));
  EXPECT_EQ(file, ended->state.lines);
}

// ---------------------------------------------------------------------------------------
// Key bars

struct BarCase {
  const char* name;
  Keys (*toBar)();
  Key key;
  const char* next;  // the screen shown after the key, or nullptr when the calculation ends
  ResultCode code = ResultCode::kNone;  // the result code when it ends
};

class KeyBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(KeyBar, KeyLeadsWhereTheTableSays) {
  const BarCase& c = GetParam();
  // A way out (not the print) asks about the typed values first: n leaves without saving.
  const bool wayOut = c.code == ResultCode::kStart || c.code == ResultCode::kEnd;
  auto d = Walk(wayOut ? c.toBar().Add(c.key).Add(keys::Char('n')) : c.toBar().Add(c.key));
  if (c.next == nullptr) {
    EXPECT_EQ(d->code, c.code);
    EXPECT_EQ(d->state.resultCode, c.code);
    EXPECT_EQ(d->terminal.Remaining(), 0u);
  } else {
    EXPECT_FALSE(d->code.has_value()) << "the calculation ended";
    EXPECT_EQ(d->terminal.trace.back(), c.next);
    // A screen drawn anew: row 1 is clear until its own key bar, if any, is drawn (this
    // tells F2 at the W-1 bar, which draws W-1 again, from the bar staying).
    EXPECT_EQ(Row(d->console.screen, 1), "");
  }
}

const BarCase kBarCases[] = {
    {"W1_F1", ToW1Bar, keys::F(1), nullptr, ResultCode::kStart},
    {"W1_F2", ToW1Bar, keys::F(2), "Menü W-1"},
    {"W1_F3_IsAnyOtherKey", ToW1Bar, keys::F(3), "Menü W-2"},
    {"W1_F9_IsAnyOtherKey", ToW1Bar, keys::F(9), "Menü W-2"},
    {"W1_Enter", ToW1Bar, keys::kEnter, "Menü W-2"},
    {"W2_F1", ToW2Bar, keys::F(1), nullptr, ResultCode::kStart},
    {"W2_F2", ToW2Bar, keys::F(2), "Menü W-1"},
    {"W2_F3", ToW2Bar, keys::F(3), "Menü W-2"},
    {"W2_F4_IsAnyOtherKey", ToW2Bar, keys::F(4), "Menü W-3"},
    {"W2_Letter", ToW2Bar, keys::Char('x'), "Menü W-3"},
    {"W3_F1", ToW3Bar, keys::F(1), nullptr, ResultCode::kStart},
    {"W3_F2", ToW3Bar, keys::F(2), "Menü W-1"},
    {"W3_F3", ToW3Bar, keys::F(3), "Menü W-2"},
    {"W3_F4", ToW3Bar, keys::F(4), "Menü W-3"},
    {"W3_F5_IsAnyOtherKey", ToW3Bar, keys::F(5), "Menü W-4"},
    {"W3_Esc_IsAnyOtherKey", ToW3Bar, keys::kEsc, "Menü W-4"},
    {"W8_F1", ToW8Bar, keys::F(1), nullptr, ResultCode::kStart},
    {"W8_F2", ToW8Bar, keys::F(2), "Menü W-1"},
    {"W8_F3", ToW8Bar, keys::F(3), "Menü W-2"},
    {"W8_F4", ToW8Bar, keys::F(4), "Menü W-3"},
    {"W8_F5", ToW8Bar, keys::F(5), "Menü W-4"},
    {"W8_F6_IsAnyOtherKey", ToW8Bar, keys::F(6), "Menü W-9"},
    {"W8_F9_IsAnyOtherKey", ToW8Bar, keys::F(9), "Menü W-9"},
    {"W10_F1", ToW10Bar, keys::F(1), nullptr, ResultCode::kStart},
    {"W10_F2", ToW10Bar, keys::F(2), "Menü W-1"},
    {"W10_F3", ToW10Bar, keys::F(3), "Menü W-2"},
    {"W10_F4", ToW10Bar, keys::F(4), "Menü W-3"},
    {"W10_F5", ToW10Bar, keys::F(5), "Menü W-4"},
    {"W10_F6", ToW10Bar, keys::F(6), "Menü W-9"},
    {"W10_F8", ToW10Bar, keys::F(8), nullptr, ResultCode::kPrint},
    {"W10_F9", ToW10Bar, keys::F(9), nullptr, ResultCode::kEnd},
};
INSTANTIATE_TEST_SUITE_P(Table, KeyBar, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyBarW10, KeyWithoutLabelKeepsTheBar) {
  for (Key key : {keys::kEnter, keys::Char('x'), keys::kEsc, keys::kPgDn}) {
    auto d = Walk(ToW10Bar().Add(key).Add(key));
    EXPECT_FALSE(d->code.has_value());
    EXPECT_EQ(d->terminal.trace.back(), "Menü W10") << "key " << key.ch << "/" << key.ext;
    EXPECT_EQ(d->terminal.trace.size(), 8u) << "nothing else was shown";
  }
}

TEST(KeyBarW8, F5RepeatsTheComputationWithTheSameValues) {
  auto once = Walk(ExampleTankToComputation());
  auto again = Walk(ToW8Bar().Add(keys::F(5)));
  const Trace& t = again->terminal.trace;
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(Trace(t.end() - 2, t.end()), (Trace{"Menü W-8", "Menü W-4"}));
  EXPECT_EQ(ScreenPicture(again->console.screen), ScreenPicture(once->console.screen));
  auto w5 = Walk(ExampleTankToComputation().Enter());
  auto w5again = Walk(ToW8Bar().Add(keys::F(5)).Enter());
  EXPECT_EQ(ScreenPicture(w5again->console.screen), ScreenPicture(w5->console.screen));
}

TEST(KeyBar, SaveAtEveryBarShowsTheSameBarAgain) {
  for (Keys (*toBar)() : {ToW1Bar, ToW2Bar, ToW3Bar, ToW8Bar, ToW10Bar}) {
    auto before = Walk(toBar());
    auto d = Walk(toBar().Add(keys::F(7)));
    EXPECT_EQ(d->terminal.trace, before->terminal.trace);
    LineArray file;
    EXPECT_TRUE(d->ReadSavedFile(file)) << before->terminal.trace.back();
    EXPECT_EQ(file[13], "1250    ");
    EXPECT_EQ(d->state.lines, LineArray{});
  }
}

TEST(KeyBar, SaveAtTheW1BarOfANewFileWritesTheDefaultsOfW2AndW3) {
  auto d = Walk(ToW1Bar().Add(keys::F(7)));
  LineArray file;
  ASSERT_TRUE(d->ReadSavedFile(file));
  LineArray defaults;
  FieldGroupsToLines(DefaultFieldGroups(), defaults);
  for (int line = 31; line <= 63; ++line) {
    EXPECT_EQ(file[line], defaults[line]) << "line " << line;
  }
  EXPECT_EQ(file[39], "   24.0 ");
}

TEST(KeyBar, AFailedSaveIsReportedAndLosesNothing) {
  // The data file's folder does not exist: the save fails, the message waits for a key, and
  // the same bar comes back with every value kept.
  Dialogue waiting(ToW3Bar().Add(keys::F(7)));
  waiting.state.directory = waiting.folder / "missing";
  EXPECT_FALSE(waiting.Run());
  EXPECT_NE(Row(waiting.console.screen, 21).find(" Speichern nicht möglich: "), std::string::npos);

  Dialogue d(ToW3Bar().Add(keys::F(7)).Enter().Add(keys::F(4)));
  d.state.directory = d.folder / "missing";
  EXPECT_FALSE(d.Run());
  // The key after the message belongs to the message; F4 then acts at the W-3 bar again.
  EXPECT_EQ(d.terminal.trace, (Trace{"Menü W-1", "Menü W-2", "Menü W-3"}));
  EXPECT_EQ(d.console.screen.CursorRow(), 11) << "W-3 from group 1";
  EXPECT_EQ(Text(d.console.screen, 17, 10, 1), "N") << "the fields as typed";
  LineArray file;
  EXPECT_FALSE(d.ReadSavedFile(file));
}

// ---------------------------------------------------------------------------------------
// Leaving and starting

struct EscCase {
  const char* name;
  Keys keys;  // ends inside the editor of the group named
  int line;   // a line of a group accepted before, which the leaving copies
  const char* accepted;
};

TEST(Leaving, EscInAnyMaskEditorEndsWithCode9AndCopiesTheFields) {
  const Keys toW3 = ToW1Bar().Enter().Field(1, "1500").Accept().Enter();
  const EscCase cases[] = {
      {"W-1", Keys(), 11, "210000  "},  // the defaults of a new file
      {"W-2", ToW1Bar().Enter(), 13, "1250    "},
      {"W-3 group 1", toW3, 31, "1500    "},
      {"W-3 group 2", Keys(toW3).Field(7, "j").Accept(), 57, "J"},
      {"W-3 group 3", Keys(toW3).Field(7, "J").Accept().Field(1, "0.45").Accept(), 58, "0.45    "},
      {"W-3 group 4", Keys(toW3).Field(7, "N").Accept().Add(keys::Char('j')).Accept(), 59, "J"},
      {"W-3 group 5",
       Keys(toW3).Field(7, "N").Accept().Add(keys::Char('J')).Accept().Field(1, "12").Accept(), 60,
       "12      "},
  };
  for (const EscCase& c : cases) {
    auto d = Walk(Keys(c.keys).Add(keys::kEsc).Add(keys::Char('n')));
    EXPECT_EQ(d->code, ResultCode::kEnd) << c.name;
    EXPECT_EQ(d->state.lines[c.line], c.accepted) << c.name;
    EXPECT_EQ(d->state.lines[1], "Halle 3") << c.name;
    EXPECT_EQ(d->state.lines[3], "W") << c.name;
    LineArray file;
    EXPECT_FALSE(d->ReadSavedFile(file)) << c.name << ": nothing is written";
  }
}

// Esc in an editor with a value typed and not accepted: the question, and each answer.
TEST(Leaving, EscWithTypedValuesAsksAndEachAnswerKeepsOrDropsThemOnPurpose) {
  const Keys typed = Keys().Field(3, "1250");
  // Nothing typed: Esc ends at once.
  auto plain = Walk(Keys().Add(keys::kEsc));
  EXPECT_EQ(plain->code, ResultCode::kEnd);
  // The question stands at row 21 and waits; other keys sound the bell.
  auto asked = Walk(Keys(typed).Add(keys::kEsc).Add(keys::Char('x')));
  EXPECT_FALSE(asked->code.has_value());
  EXPECT_EQ(Text(asked->console.screen, 21, 7, 64),
            " Eingaben geändert: speichern (j), verwerfen (n), zurück (Esc)? ");
  EXPECT_EQ(asked->terminal.bells, 1);
  // Esc: back in W-1 with the value still typed.
  auto back = Walk(Keys(typed).Add(keys::kEsc).Add(keys::kEsc));
  EXPECT_FALSE(back->code.has_value());
  EXPECT_EQ(back->terminal.trace.back(), "Menü W-1");
  EXPECT_EQ(Text(back->console.screen, 13, 3, 8), "1250    ");
  EXPECT_EQ(Row(back->console.screen, 21), Row(Walk(typed)->console.screen, 21))
      << "the question is gone";
  // n: ended, nothing written, the value handed back with the lines.
  auto dropped = Walk(Keys(typed).Add(keys::kEsc).Add(keys::Char('N')));
  EXPECT_EQ(dropped->code, ResultCode::kEnd);
  EXPECT_EQ(dropped->state.lines[13], "1250    ");
  LineArray file;
  EXPECT_FALSE(dropped->ReadSavedFile(file));
  // j: saved as F7 saves, then ended.
  auto saved = Walk(Keys(typed).Add(keys::kEsc).Add(keys::Char('j')));
  EXPECT_EQ(saved->code, ResultCode::kEnd);
  ASSERT_TRUE(saved->ReadSavedFile(file));
  EXPECT_EQ(file[13], "1250    ");
  EXPECT_EQ(file[1], "Halle 3");
}

TEST(Starting, FromTheLinesOrFromTheDefaultsByTheResultCode) {
  LineArray lines;
  lines[11] = "200000  ";
  lines[13] = "2000    ";
  for (ResultCode code : {ResultCode::kNone, ResultCode::kStart, ResultCode::kAgain}) {
    Dialogue d;
    d.state.lines = lines;
    d.state.resultCode = code;
    EXPECT_FALSE(d.Run());
    const bool defaults = code == ResultCode::kNone;
    EXPECT_EQ(Text(d.console.screen, 11, 3, 8), defaults ? "210000  " : "200000  ")
        << "code " << static_cast<int>(code);
    EXPECT_EQ(Text(d.console.screen, 13, 3, 8), defaults ? "        " : "2000    ")
        << "code " << static_cast<int>(code);
  }
}

TEST(Starting, AfterAReportTheCalculationShowsTheValuesTypedBeforePrinting) {
  Dialogue d(ToW10Bar().Add(keys::F(8)));
  ASSERT_TRUE(d.Run());
  ASSERT_EQ(d.code, ResultCode::kPrint);
  d.state.resultCode = ResultCode::kAgain;  // the report's "calculation again"
  d.terminal.Push({keys::kEsc, keys::Char('n')});
  ASSERT_TRUE(d.Run());
  EXPECT_EQ(Text(d.console.screen, 13, 3, 8), "1250    ");
  EXPECT_EQ(Text(d.console.screen, 14, 3, 8), "8       ");
}

// ---------------------------------------------------------------------------------------
// The operating load cases and the computation's return to W-1

TEST(LoadCases, PressureLessAndRecurringTestFollowUnderTheirConditions) {
  const struct {
    const char* pB;
    const char* pP;
    Trace after;  // the screens between W-3 and the W-8 bar
  } cases[] = {
      {"0.05", "0.05", {"Menü W-4", "Menü W-5", "Menü W-6", "Menü W-7", "Menü W-8"}},
      {"-0.005", "-0.005", {"Menü W-4", "Menü W-5", "Menü W-6", "Menü W-7", "Menü W-8"}},
      {"", "0.05", {"Menü W-4", "Menü W-5", "Menü W-7", "Menü W-8"}},
      {"", "", {"Menü W-4", "Menü W-5", "Menü W-8"}},
  };
  for (const auto& c : cases) {
    Keys k = ToW1Bar()
                 .Enter()
                 .Field(2, c.pB)
                 .Field(3, c.pP)
                 .Accept()
                 .Enter()
                 .Field(7, "N")
                 .Accept()
                 .Add(keys::Char('N'))
                 .Accept()
                 .Add(keys::Char('N'))
                 .Accept()
                 .Enter();
    for (std::size_t i = 1; i < c.after.size(); ++i) k.Enter();
    auto d = Walk(k);
    const Trace& t = d->terminal.trace;
    ASSERT_GE(t.size(), c.after.size());
    EXPECT_EQ(Trace(t.end() - static_cast<long>(c.after.size()), t.end()), c.after)
        << "p-B " << c.pB << ", p-P " << c.pP;
  }
}

TEST(LoadCases, TheirScreensCarryTheirHeadings) {
  Keys k = ToW1Bar()
               .Enter()
               .Field(2, "0.05")
               .Field(3, "0.05")
               .Accept()
               .Enter()
               .Field(7, "N")
               .Accept()
               .Add(keys::Char('N'))
               .Accept()
               .Add(keys::Char('N'))
               .Accept()
               .Enter();
  auto w6 = Walk(Keys(k).Enter().Enter());
  EXPECT_EQ(Text(w6->console.screen, 6, 61, 20), " Druckloser Betrieb ");
  EXPECT_EQ(Text(w6->console.screen, 6, 34, 13), "Schnittkräfte");
  const LoadCaseResult pressureLess = ComputeLoadCase(w6->state.values, 0.0f).value();
  EXPECT_EQ(Text(w6->console.screen, 13, 3, 8), FormatPicture("#####.##", pressureLess.mF));
  auto w7 = Walk(Keys(k).Enter().Enter().Enter());
  EXPECT_EQ(Text(w7->console.screen, 6, 52, 29), " Wiederkehrende Druckprüfung ");
  // The pressure test's ring is in tension: alpha is 0 and its equation is "19".
  const LoadCaseResult test = ComputeLoadCase(w7->state.values, 0.05f).value();
  EXPECT_EQ(test.alphaF, 0.0f);
  EXPECT_EQ(Text(w7->console.screen, 11, 3, 43), "  0.0000 ││       ││ alpha-F         ││ 19 ");
  EXPECT_EQ(Text(w7->console.screen, 14, 3, 8), FormatPicture("#####.##", test.nF));
}

TEST(GeometryFailure, ThinWallReturnsToW1WithTheAlphaMessage) {
  // t-I 6 gives t-eff-I 4.7: the springline search stops with the alpha limit check.
  Keys k = Keys()
               .Field(3, "1250")
               .Field(4, "6")
               .Accept()
               .Enter()
               .Accept()
               .Enter()
               .Field(7, "N")
               .Accept()
               .Add(keys::Char('N'))
               .Accept()
               .Add(keys::Char('N'))
               .Accept()
               .Enter();
  auto d = Walk(k);
  EXPECT_EQ(d->terminal.trace, (Trace{"Menü W-1", "Menü W-2", "Menü W-3", "Menü W-1"}));
  const LoadCaseOutcome outcome = ComputeLoadCase(d->state.values, 0.0f);
  ASSERT_FALSE(outcome.has_value());
  ASSERT_EQ(outcome.error().kind, FailureKind::Alpha);
  const Screen& s = d->console.screen;
  const FailureNotice notice = NoticeOf(outcome.error());
  const std::string message = Cp437ToUtf8(notice.message);
  EXPECT_EQ(message.rfind(" alpha > alphagr (", 0), 0u);
  EXPECT_EQ(Text(s, 14, 11, static_cast<int>(notice.message.size())), message);
  EXPECT_EQ(AttrLetters(s, 14, 11, static_cast<int>(notice.message.size())),
            std::string(notice.message.size(), 'I'));
  EXPECT_EQ(d->state.results, std::nullopt);

  // The message stays while W-1 is edited and passed again, up to the next computation ...
  auto back = Walk(Keys(k)
                       .Accept()
                       .Enter()
                       .Accept()
                       .Enter()
                       .Field(7, "N")
                       .Accept()
                       .Add(keys::Char('N'))
                       .Accept()
                       .Add(keys::Char('N'))
                       .Accept()
                       .Add(keys::F(2)));
  EXPECT_EQ(Text(back->console.screen, 14, 11, 18), " alpha > alphagr (");
  // ... and is gone once a computation passes its checks.
  auto fixed = Walk(Keys(k)
                        .Field(4, "8")
                        .Accept()
                        .Enter()
                        .Accept()
                        .Enter()
                        .Field(7, "N")
                        .Accept()
                        .Add(keys::Char('N'))
                        .Accept()
                        .Add(keys::Char('N'))
                        .Accept()
                        .Enter()
                        .Add(ExampleTankToW10())
                        .Add(keys::F(2)));
  EXPECT_EQ(fixed->terminal.trace.back(), "Menü W-1");
  auto fresh = Walk(Keys());
  EXPECT_EQ(Text(fixed->console.screen, 14, 11, 70), Text(fresh->console.screen, 14, 11, 70));
  EXPECT_EQ(AttrLetters(fixed->console.screen, 14, 11, 70),
            AttrLetters(fresh->console.screen, 14, 11, 70));
}

TEST(GeometryFailure, AFailureInALaterLoadCaseShowsNothingFurther) {
  // p-B 0.05 keeps the thin ring of normal operation in tension (alpha 0, no check fails);
  // the pressure-less case then fails the alpha check after W-4 and W-5 were shown.
  Keys k = Keys()
               .Field(3, "1250")
               .Field(4, "6")
               .Accept()
               .Enter()
               .Field(2, "0.05")
               .Field(3, "0.05")
               .Accept()
               .Enter()
               .Field(7, "N")
               .Accept()
               .Add(keys::Char('N'))
               .Accept()
               .Add(keys::Char('N'))
               .Accept()
               .Enter()
               .Enter()
               .Enter();
  Dialogue d(k);
  d.Run();
  ASSERT_TRUE(ComputeLoadCase(d.state.values, 0.05f).has_value());
  const LoadCaseOutcome pressureLess = ComputeLoadCase(d.state.values, 0.0f);
  ASSERT_FALSE(pressureLess.has_value());
  EXPECT_EQ(d.terminal.trace,
            (Trace{"Menü W-1", "Menü W-2", "Menü W-3", "Menü W-4", "Menü W-5", "Menü W-1"}));
  EXPECT_EQ(Text(d.console.screen, 14, 11, 18), " alpha > alphagr (");
}

}  // namespace
}  // namespace mulvorak::test
