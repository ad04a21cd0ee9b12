// The one path from an input file's lines to the results: the mask checks first, then the
// checked stages of the calculation; the first failure of either ends it. Variants of one
// file are runs on changed copies of its lines and leave nothing behind.
#include "study/input_chain.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "study/staged_run.hpp"
#include "common/example_tank.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTankLines;

// A value of every stage of two calculations, compared exactly.
void ExpectSameResults(const CalculationResults& a, const CalculationResults& b) {
  EXPECT_EQ(a.operating[LoadCase::NB]->mU, b.operating[LoadCase::NB]->mU);
  EXPECT_EQ(a.operating[LoadCase::NB]->fiMU, b.operating[LoadCase::NB]->fiMU);
  EXPECT_EQ(a.operating[LoadCase::NB]->pressures.beta, b.operating[LoadCase::NB]->pressures.beta);
  ASSERT_EQ(a.operating[LoadCase::DB].has_value(), b.operating[LoadCase::DB].has_value());
  if (a.operating[LoadCase::DB]) {
    EXPECT_EQ(a.operating[LoadCase::DB]->mF, b.operating[LoadCase::DB]->mF);
  }
  ASSERT_EQ(a.operating[LoadCase::WD].has_value(), b.operating[LoadCase::WD].has_value());
  if (a.operating[LoadCase::WD]) {
    EXPECT_EQ(a.operating[LoadCase::WD]->nS, b.operating[LoadCase::WD]->nS);
  }
  EXPECT_EQ(a.assembly.states[LoadCase::EZ]->mU, b.assembly.states[LoadCase::EZ]->mU);
  EXPECT_EQ(a.allowable.zulSigmaMbE, b.allowable.zulSigmaMbE);
  EXPECT_EQ(a.longitudinal.sigmaML, b.longitudinal.sigmaML);
  EXPECT_EQ(a.verification.cases[LoadCase::NB]->alphaMb,
            b.verification.cases[LoadCase::NB]->alphaMb);
  ASSERT_EQ(a.verification.buckling.has_value(), b.verification.buckling.has_value());
  if (a.verification.buckling) {
    EXPECT_EQ(a.verification.buckling->alphaAxial, b.verification.buckling->alphaAxial);
  }
}

TEST(InputChain, ExampleTankGivesTheWorkingValuesOfTheMasksAndTheWholeCalculation) {
  const LineArray lines = ExampleTankLines();
  const InputChainResult run = RunInputChain(lines);
  ASSERT_TRUE(run.Passed());
  EXPECT_FALSE(run.maskFailure());
  EXPECT_FALSE(run.calcFailure());

  WorkingValues masks;
  ASSERT_FALSE(ConfirmAllMasks(lines, masks));
  EXPECT_EQ(run.values.tEffI, masks.tEffI);
  EXPECT_EQ(run.values.eS, masks.eS);
  EXPECT_EQ(run.values.jnSandbett, 1);
  const CalculationOutcome direct = RunCalculation(masks);
  ASSERT_TRUE(std::holds_alternative<CalculationResults>(direct));
  ExpectSameResults(*run.results(), std::get<CalculationResults>(direct));
  // Every case of the example: p-B and p-P, the sand bed, the settlement.
  EXPECT_TRUE(run.results()->operating[LoadCase::DB] && run.results()->operating[LoadCase::WD] &&
              run.results()->assembly.states[LoadCase::ED] && run.results()->verification.buckling);
}

TEST(InputChain, TheFirstFailureEndsIt) {
  struct Case {
    const char* what;
    const char* label;
    const char* text;
    bool mask;         // a mask check fails (else the computation)
    FailureKind kind;  // the computation's failure
  };
  const Case cases[] = {
      {"r-I 0 fails W-1", "r-I", "0", true, {}},
      {"F-Setz 0.5 with a settlement fails W-3", "F-Setz", "0.5", true, {}},
      {"t-I 6 fails the alpha check of NB", "t-I", "6", false, FailureKind::Alpha},
      {"t-I 2 fails the beta check", "t-I", "2", false, FailureKind::Beta},
      {"f-y-k-I 3E+38 overflows the allowable stresses", "f-y-k-I", "3E+38", false,
       FailureKind::DivisionByZero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineArray lines = ExampleTankLines();
    SetInputField(lines, c.label, c.text);
    const InputChainResult run = RunInputChain(lines);
    EXPECT_FALSE(run.Passed());
    EXPECT_FALSE(run.results());
    EXPECT_EQ(run.maskFailure() != nullptr, c.mask);
    ASSERT_EQ(run.calcFailure() != nullptr, !c.mask);
    if (!c.mask) {
      EXPECT_EQ(run.calcFailure()->kind, c.kind);
    }
  }
}

TEST(InputChain, VariantsOfOneFileLeaveNothingBehind) {
  // A variant is a copy of the lines with one field changed; running the original again
  // afterwards gives the same results bit for bit.
  const LineArray lines = ExampleTankLines();
  const InputChainResult first = RunInputChain(lines);
  ASSERT_TRUE(first.Passed());
  float previous = first.results()->verification.cases[LoadCase::NB]->alphaMb;
  for (const char* wall : {"9", "10", "12"}) {
    LineArray variant = lines;
    SetInputField(variant, "t-I", wall);
    EXPECT_EQ(variant[14], wall);
    const InputChainResult run = RunInputChain(variant);
    ASSERT_TRUE(run.Passed()) << wall;
    // A thicker wall is used less.
    EXPECT_LT(run.results()->verification.cases[LoadCase::NB]->alphaMb, previous) << wall;
    previous = run.results()->verification.cases[LoadCase::NB]->alphaMb;
  }
  const InputChainResult again = RunInputChain(lines);
  ASSERT_TRUE(again.Passed());
  ExpectSameResults(*again.results(), *first.results());
}

}  // namespace
}  // namespace mulvorak
