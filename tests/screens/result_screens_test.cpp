// The result screens W-4 to W10 drawn from hand-built results: the conditional rows, the
// labels and equations that follow the results, the emphasised rows, and a value too wide
// for its picture. Whole screens are compared with reviewed golden files.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include <optional>
#include <string>
#include <variant>

#include "common/example_tank.hpp"
#include "data/mask_checks.hpp"
#include "data/number_format.hpp"
#include "data/text_table.hpp"
#include "screen_test_support.hpp"
#include "screens/allowable_screen.hpp"
#include "screens/assembly_screen.hpp"
#include "screens/intermediate_screen.hpp"
#include "screens/section_force_screen.hpp"
#include "screens/verification_screen.hpp"
#include "study/staged_run.hpp"
#include "study/verification_quantities.hpp"

namespace mulvorak::test {
namespace {

constexpr const char* kFile = "TANK1.ZUB";

// The example tank's working values as the masks leave them (every answer N).
WorkingValues ExampleValues() { return testing::ExampleTank(); }

// True when every one of the cells holds a space. Only the text is compared, not the colours, so
// an emphasised but empty field still counts as blank.
bool Blank(const Screen& s, int row, int col, int width) {
  return s.TextAt(row, col, width) == std::string(static_cast<std::size_t>(width), ' ');
}

// A screen with its own text table for one drawing. The section-force test reads the menu name
// back from the table after drawing, so a table shared between drawings could carry one screen's
// text into the next.
struct Drawn {
  Screen screen;
  TextTable texts = MakeTextTable();
};

// ---------------------------------------------------------------------------------------
// W-4

TEST(IntermediateScreen, ConditionalRows) {
  // An answer of 0 means the value was derived and its row is shown; 1 means it was typed and the
  // row stays empty. Row 23 depends on the sign of p-P: -0.01 shows it, +0.05 does not.
  const struct {
    const char* name;
    int jnLambdaBetr, jnES;
    float hGw, pP;
    bool lambdaRow, eSRow, waterRow, testVacuumRow;
  } cases[] = {
      {"both derived, dry, no test vacuum", 0, 0, 0, 0, true, true, false, false},
      {"both typed", 1, 1, 0, 0, false, false, false, false},
      {"lambda typed, E-S derived", 1, 0, 0, 0, false, true, false, false},
      {"ground water, test vacuum", 0, 0, 500, -0.01f, true, true, true, true},
      {"test overpressure", 0, 0, 0, 0.05f, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkingValues v = ExampleValues();
    v.jnLambdaBetr = c.jnLambdaBetr;
    v.jnES = c.jnES;
    v.hGw = c.hGw;
    v.pP = c.pP;
    // Both pressures are set in every case, also where their rows must be empty, so a blank row
    // comes from the condition and not from a result of zero.
    LoadCaseResult r;
    r.pressures.pGwS = 0.005f;
    r.pressures.pAP = 0.0235f;
    Drawn d;
    DrawIntermediateScreen(d.screen, d.texts, kFile, v, r);
    EXPECT_EQ(!Blank(d.screen, 11, 3, 8), c.lambdaRow);
    // The label has to come and go with the value; checking column 3 alone would let a label
    // without a number pass.
    EXPECT_EQ(!Blank(d.screen, 11, 24, 14), c.lambdaRow);
    EXPECT_EQ(!Blank(d.screen, 12, 3, 8), c.eSRow);
    EXPECT_EQ(!Blank(d.screen, 21, 3, 8), c.waterRow);
    EXPECT_EQ(!Blank(d.screen, 23, 3, 8), c.testVacuumRow);
    if (c.waterRow) {
      EXPECT_EQ(Text(d.screen, 21, 3, 45), "0.005000 ││ N/mm² ││ p-Gw-S          ││7- 8││");
    }
    // p-a-P in bar: 0.0235 N/mm^2 times 10.
    if (c.testVacuumRow) {
      EXPECT_EQ(Text(d.screen, 23, 3, 8), " 0.23500");
    }
  }
}

TEST(IntermediateScreen, PressureEquationsFollowTheGroundWater) {
  // r = 1250, D = 2500: at the springline, above the 45 deg points, at the crown.
  const struct {
    // The rows switch one after another as the water rises. At 1250, exactly r, only the second
    // equation changes. The 45 deg points lie at 1250 + 1250 * 0.7071 = 2134 mm, so 2200 changes
    // the third and fourth as well. At 2500, exactly D, all four are different.
    float hGw;
    const char* pF;
    const char* pS;
    const char* pU;
    const char* pV;
  } cases[] = {{0, "7- 3", "7- 4", "7- 5", "7- 6"},
               {1250, "7- 3", "7- 9", "7- 5", "7- 6"},
               {2200, "7- 3", "7- 9", "7-11", "7-12"},
               {2500, "7-17", "7-18", "7-19", "7-20"}};
  for (const auto& c : cases) {
    WorkingValues v = ExampleValues();
    v.hGw = c.hGw;
    Drawn d;
    // An empty result is enough here: the equation numbers have to follow from the working values
    // alone.
    DrawIntermediateScreen(d.screen, d.texts, kFile, v, LoadCaseResult{});
    EXPECT_EQ(Text(d.screen, 16, 42, 4), c.pF) << c.hGw;
    EXPECT_EQ(Text(d.screen, 17, 42, 4), c.pS) << c.hGw;
    EXPECT_EQ(Text(d.screen, 18, 42, 4), c.pU) << c.hGw;
    EXPECT_EQ(Text(d.screen, 19, 42, 4), c.pV) << c.hGw;
  }
}

TEST(IntermediateScreen, ExampleTankGolden) {
  // Unlike the hand-built cases, this goes through the dialogue, so the numbers in the golden file
  // are those of a real computation. The comparison returns an empty text when the screen matches.
  auto d = Walk(ExampleTankToComputation());
  EXPECT_EQ(CompareWithGolden(d->console.screen, "w4_example"), "");
}

// ---------------------------------------------------------------------------------------
// W-5 to W-7

TEST(SectionForceScreen, LabelsFollowTheGoverningMomentAndAlpha) {
  LoadCaseResult r;
  r.alphaF = 0;  // a ring in tension at the crown: equation "19"
  r.alphaS = 2.5f;
  r.alphaU = 0;
  // This flag, not the sign of the moment, is what the test varies to get the max labels on rows
  // 19 and 22; the golden test below sets it to true.
  r.mUIsMin = false;  // p (First/Ulme) <= 0: the maximum governs
  r.fiMU = 52;
  // 88.125 is exact in binary, a true tie at two decimals. The expected 88.13 therefore pins
  // rounding away from zero; rounding to even would give 88.12.
  r.mU = 88.125f;
  Drawn d;
  DrawSectionForceScreen(d.screen, d.texts, kFile, HeadingOf(LoadCase::DB), r);
  // The table holds CP437 bytes, so the ü is written as \x81 here, while Text returns UTF-8.
  EXPECT_EQ(d.texts[1], "Men\x81 W-6");
  EXPECT_EQ(Text(d.screen, 11, 43, 2), "19");
  EXPECT_EQ(Text(d.screen, 15, 43, 2), " 4");
  EXPECT_EQ(Text(d.screen, 20, 43, 2), "19");
  EXPECT_EQ(Text(d.screen, 19, 3, 78),
            "      52 ││ °     ││ fi-max-M-U      ││    ││ Winkel zum max. Biegemoment    │");
  EXPECT_EQ(Text(d.screen, 22, 3, 78),
            "   88.13 ││ Nmm/mm││ max-M-U         ││  8 ││ max. Biegemoment an der Ulme   │");
}

TEST(SectionForceScreen, AValueTooWideForItsPictureIsShownAfterPercent) {
  LoadCaseResult r;
  // A float still holds this integer exactly, so the decimals shown are 00. The picture has eight
  // places and the number needs ten; with the percent sign in front that makes the eleven cells
  // read below.
  r.mF = 1234567.0f;  // seven integer digits in "#####.##"
  Drawn d;
  DrawSectionForceScreen(d.screen, d.texts, kFile, HeadingOf(LoadCase::NB), r);
  EXPECT_EQ(Text(d.screen, 13, 3, 11), "%1234567.00");
}

TEST(SectionForceScreen, ComponentsAndSubtitleGolden) {
  LoadCaseResult r;
  // The components of each section add up to its normal force further down: -21.5 + 3.25 - 6.5 =
  // -24.75 for n-F, -21.5 + 3.25 - 6.4 = -24.65 for n-S and -21.5 - 1.125 - 7.375 = -30 for
  // zugeh-N-U. Change them together, and the golden file with them.
  r.n0F = -21.5f, r.ntF = 3.25f, r.nrF = -6.5f;
  r.n0S = -21.5f, r.ntS = 3.25f, r.nrS = -6.4f;
  r.n0U = -21.5f, r.ntU = -1.125f, r.nrU = -7.375f;
  r.alphaF = 11.0469f, r.alphaS = 11.0012f, r.alphaU = 13.3398f;
  r.pressures.pFirstUlme = 0.018536f, r.pressures.pSohle = 0.018536f;
  r.mF = 461.87f, r.nF = -24.75f, r.mS = 27.15f, r.nS = -24.65f;
  r.mUIsMin = true, r.fiMU = 37, r.mU = -399.2f, r.zugehNU = -30.0f;
  Drawn d;
  DrawSectionForceScreen(d.screen, d.texts, kFile, HeadingOf(LoadCase::WD), r);
  EXPECT_EQ(CompareWithGolden(d.screen, "w7_hand_built"), "");
}

// ---------------------------------------------------------------------------------------
// W-8

TEST(AssemblyScreen, FirstPressureTestOnlyWithASandBed) {
  AssemblyResult a;
  a.gT = 4.130802f, a.gW = 49.08739f, a.qE = 14.72622f;
  a.states[LoadCase::ED] = SectionForceSet{4201.5f, 10.9f, 6056.25f, -21.51f, -5118.875f, -16.45f};
  a.states[LoadCase::EZ] = SectionForceSet{-1509.75f, -6.7f, -1527.25f, -9.34f, 1357.25f, -5.7f};
  Drawn with;
  DrawAssemblyScreen(with.screen, with.texts, kFile, a);
  EXPECT_EQ(CompareWithGolden(with.screen, "w8_sand_bed"), "");

  // The same result is drawn again with just these two values removed, so rows 17 to 23 can be
  // compared with the first drawing and must not move up or change.
  a.states[LoadCase::ED].reset();
  a.gW.reset();
  Drawn without;
  DrawAssemblyScreen(without.screen, without.texts, kFile, a);
  for (int row = 11; row <= 16; ++row) EXPECT_TRUE(Blank(without.screen, row, 3, 8)) << row;
  EXPECT_EQ(Row(without.screen, 10).find("Erstmalige"), std::string::npos);
  // A missing water weight is written as 0 in the subtitle, not left out.
  EXPECT_EQ(Text(without.screen, 5, 30, 9), " G-W = 0 ");
  for (int row = 17; row <= 23; ++row) {
    EXPECT_EQ(without.screen.RowText(row), with.screen.RowText(row)) << row;
  }
}

// ---------------------------------------------------------------------------------------
// W-9

AllowableResult Allowable() {
  AllowableResult a;
  // Each membrane value is two thirds of its partner with bending, for example 235 / 1.5 =
  // 156.6667. The section values belong to a wall of 6.7 mm: the area per mm is 6.7 and the
  // modulus 6.7^2 / 6 = 7.481667.
  a.zulSigmaMB = 156.6667f, a.zulSigmaMbB = 235.0f;
  a.zulSigmaME = 188.0f, a.zulSigmaMbE = 282.0f;
  a.zulSigmaMP = 213.6364f, a.zulSigmaMbP = 320.4545f;
  a.aTank = 6.7f, a.wTank = 7.481667f;
  return a;
}

TEST(AllowableScreen, SettlementAndPressureLessRows) {
  WorkingValues v = ExampleValues();
  v.pB = 0.05f;
  v.fMax = 10;
  v.fSetz = 1.2f;
  LongitudinalResult l;
  l.iLTank = 4.1116e10f;  // r^3 pi t with r 1250, t 6.7: 4.1116E10 mm^4 = 4111600 cm^4
  l.wLTank = 3.28931e7f;  // r^2 pi t: 32893 * 10^3 mm^3
  l.maxML = 5.0e11f;      // 500000000 * 10^3 Nmm, nine digits at column 2
  l.sigmaML = 15.2f;
  Drawn d;
  // The last two arguments are the deflections without and with operating pressure; the second is
  // optional.
  DrawAllowableScreen(d.screen, d.texts, kFile, v, Allowable(), l, 16.05f, 3.5f);
  EXPECT_EQ(CompareWithGolden(d.screen, "w9_settlement"), "");
  EXPECT_EQ(Text(d.screen, 23, 43, 2), "24");  // F-Setz 1.2: equation 24

  // Only the factor changes, so the different equation number on row 23 can come from nothing
  // else.
  v.fSetz = 1.0f;
  Drawn crown;
  DrawAllowableScreen(crown.screen, crown.texts, kFile, v, Allowable(), l, 16.05f, 3.5f);
  EXPECT_EQ(Text(crown.screen, 23, 43, 2), "21");

  v.pB = 0;
  v.fMax = 0;
  // The optional results are cleared along with the inputs they depend on, to match a run without
  // settlement.
  l.maxML.reset();
  l.sigmaML.reset();
  Drawn plain;
  DrawAllowableScreen(plain.screen, plain.texts, kFile, v, Allowable(), l, 16.05f, std::nullopt);
  // The check starts at column 2 because a nine-digit moment begins there, one cell left of the
  // usual value column.
  for (int row : {18, 21, 22, 23}) EXPECT_TRUE(Blank(plain.screen, row, 2, 9)) << row;
  EXPECT_EQ(Text(plain.screen, 17, 3, 8), "   16.05");
}

// ---------------------------------------------------------------------------------------
// W10

CaseVerification Case(float m, Location mLoc, float mb, Location mbLoc) {
  // The membrane ratio and its location come first, then the pair with bending. Both pairs have
  // the same types, so swapping them compiles without a message.
  CaseVerification c;
  c.alphaM = m, c.governingM.loc = mLoc;
  c.alphaMb = mb, c.governingMb.loc = mbLoc;
  return c;
}

TEST(VerificationScreen, EveryRowWhenEveryCaseRan) {
  WorkingValues v = ExampleValues();
  v.pB = 0.05f, v.pP = 0.05f, v.fMax = 10, v.fSetz = 1.0f, v.jnSandbett = 1;
  VerificationResult r;
  // Each load case fills two rows from row 12 on, membrane first: ED 12 and 13, EZ 14 and 15, and
  // so on to WD on 20 and 21. The exact 1 of WD is therefore looked up on row 20.
  r.cases[LoadCase::ED] = Case(0.0125f, Location::Sohle, 0.9125f, Location::Sohle);
  r.cases[LoadCase::EZ] = Case(0.007f, Location::Sohle, 0.729f, Location::Sohle);
  r.cases[LoadCase::NB] = Case(0.0286f, Location::Ulme, 0.2784f, Location::First);
  r.cases[LoadCase::DB] = Case(0.0286f, Location::First, 0.2784f, Location::Sohle);
  r.cases[LoadCase::WD] = Case(1.0f, Location::Sohle, 12.3456f, Location::First);
  BucklingResult b;
  b.alphaAxial = 0.0815f;
  b.loc = Location::First;
  r.buckling = b;
  Drawn d;
  DrawVerificationScreen(d.screen, d.texts, kFile, v, r, std::nullopt);
  EXPECT_EQ(CompareWithGolden(d.screen, "w10_all_rows"), "");
  // A ratio of exactly 1 is shown as 1.000, right-aligned.
  EXPECT_EQ(Text(d.screen, 20, 3, 8), "   1.000");

  // Without settlement the buckling heading and row 23 disappear.
  v.fMax = 0;
  // The case results stay in place, so the heading on row 11 must survive while the buckling part
  // goes.
  r.buckling.reset();
  Drawn plain;
  DrawVerificationScreen(plain.screen, plain.texts, kFile, v, r, std::nullopt);
  EXPECT_EQ(Row(plain.screen, 22).find("Beulsicherheitsnachweis"), std::string::npos);
  EXPECT_TRUE(Blank(plain.screen, 23, 3, 8));
  EXPECT_EQ(Text(plain.screen, 11, 22, 25), " Tragsicherheitsnachweis ");
  EXPECT_EQ(AttrLetters(plain.screen, 11, 22, 25), std::string(25, 'R'));
}

// ---------------------------------------------------------------------------------------
// The output-field table: a field's picture is the one its result screen shows it with.

TEST(OutputFieldPictures, AreThoseOfTheResultScreens) {
  WorkingValues v;
  // The confirmation returns a failure if a check does not pass, hence the expected false; it also
  // fills v, which the computation needs.
  ASSERT_FALSE(ConfirmAllMasks(testing::ExampleTankLines(), v));
  const CalculationOutcome outcome = RunCalculation(v);
  // Must come before std::get, which throws when the outcome holds a failure.
  ASSERT_TRUE(std::holds_alternative<CalculationResults>(outcome));
  const CalculationResults& r = std::get<CalculationResults>(outcome);
  const LoadCaseResult& normal = r.Normal();
  // The cells below need a run with operating pressure, sand bed and settlement. This stops the
  // test before the missing optional is dereferenced for w-F-dB.
  ASSERT_TRUE(r.operating[LoadCase::DB] && r.assembly.states[LoadCase::ED] &&
              r.verification.buckling);

  Drawn w4, w5, w8, w9, w10;
  DrawIntermediateScreen(w4.screen, w4.texts, kFile, v, normal);
  DrawSectionForceScreen(w5.screen, w5.texts, kFile, HeadingOf(LoadCase::NB), normal);
  DrawAssemblyScreen(w8.screen, w8.texts, kFile, r.assembly);
  DrawAllowableScreen(w9.screen, w9.texts, kFile, v, r.allowable, r.longitudinal, normal.wF,
                      r.operating[LoadCase::DB]->wF);
  DrawVerificationScreen(w10.screen, w10.texts, kFile, v, r.verification, r.uplift);

  // The label follows the computed sign of the governing moment, so the lookup works whichever way
  // the run turns out.
  const std::string moment = normal.mUIsMin ? "min-M-U" : "max-M-U";
  const struct {
    // Refers to the screens drawn above, which live until the end of the test.
    const Screen& screen;
    int row, column;
    std::string label;
  } cells[] = {
      {w4.screen, 5, 14, "p-r0-FU"},         {w4.screen, 5, 65, "p-EG"},
      {w4.screen, 10, 14, "p-t1"},           {w4.screen, 12, 3, "E-S"},
      {w4.screen, 13, 3, "I-Tank"},          {w4.screen, 14, 3, "beta"},
      {w4.screen, 15, 3, "alpha-grenz"},     {w4.screen, 16, 3, "p-F"},
      {w5.screen, 11, 3, "NB alpha-F"},      {w5.screen, 12, 3, "p (First/Ulme)"},
      {w5.screen, 16, 3, "p (Sohle)"},       {w5.screen, 18, 3, "NB N-S"},
      {w5.screen, 19, 3, "NB fi-" + moment}, {w5.screen, 22, 3, "NB " + moment},
      {w5.screen, 23, 3, "NB zugeh-N-U"},    {w8.screen, 11, 3, "ED M-F"},
      {w8.screen, 15, 3, "ED min-M-U"},      {w8.screen, 22, 3, "EZ max-M-U"},
      {w9.screen, 11, 3, "zul-Sigma-m-B"},   {w9.screen, 16, 3, "zul-Sigma-mb-P"},
      {w9.screen, 17, 3, "w-F-nB"},          {w9.screen, 18, 3, "w-F-dB"},
      {w9.screen, 19, 3, "A-Tank"},          {w9.screen, 20, 3, "W-Tank"},
      {w10.screen, 12, 3, "alpha-ED-m"},     {w10.screen, 17, 3, "alpha-NB-mb"},
      {w10.screen, 23, 3, "alpha-axial"},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.label);
    const OutputField* field = nullptr;
    for (const OutputField& f : OutputFields())
      if (f.label == c.label) field = &f;
    // An ASSERT leaves the whole test, so one unknown label also ends the check of the cells after
    // it.
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->picture.empty());
    const std::optional<double> value = field->value(v, r);
    ASSERT_TRUE(value);
    const std::string shown = FormatPicture(field->picture, *value);
    // The width comes from the formatted text, so the comparison covers the full picture including
    // its leading blanks.
    EXPECT_EQ(Text(c.screen, c.row, c.column, static_cast<int>(shown.size())), shown);
  }
}

}  // namespace
}  // namespace mulvorak::test
