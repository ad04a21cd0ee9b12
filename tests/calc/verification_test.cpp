// The stress verification: hoop stresses, governing locations and their tie rules, the
// settlement comparison of the operating cases and the utilisation ratios.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/allowable.hpp"
#include "calc/verification.hpp"
#include "common/example_tank.hpp"
#include "common/passed.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTank;
using testing::Passed;

// A-Tank = W-Tank = 6, so every hoop stress is (N +/- M) / 6; distinct limits per safety
// level show which limit each case is measured against.
AllowableResult SixBySix() {
  AllowableResult a;
  a.zulSigmaMB = 100;
  a.zulSigmaMbB = 150;
  a.zulSigmaME = 200;
  a.zulSigmaMbE = 300;
  a.zulSigmaMP = 400;
  a.zulSigmaMbP = 600;
  a.aTank = 6;
  a.wTank = 6;
  return a;
}

LoadCaseResult Operating(const SectionForceSet& s) {
  LoadCaseResult r;
  r.mF = s.mF;
  r.nF = s.nF;
  r.mS = s.mS;
  r.nS = s.nS;
  r.mU = s.mU;
  r.zugehNU = s.zugehNU;
  return r;
}

// The operating cases of a verification: normal operation only, or every one with the same
// section forces.
PerCase<LoadCaseResult> Cases(const LoadCaseResult& op, bool all) {
  PerCase<LoadCaseResult> cases;
  for (const LoadCaseRow& row : kLoadCases)
    if (row.operating && (all || row.id == LoadCase::NB)) cases[row.id] = op;
  return cases;
}

CaseVerification VerifyNormal(const SectionForceSet& s, const AllowableResult& al = SixBySix()) {
  const WorkingValues in = ExampleTank();  // no p-B, p-P, sand bed or settlement
  AssemblyResult as;
  return *Passed(ComputeVerification(in, Cases(Operating(s), false), as, al, LongitudinalResult{}))
              .cases[LoadCase::NB];
}

struct GoverningCase {
  const char* name;
  SectionForceSet set;
  float sMbF;  // the chosen edge at the crown
  StressWithLocation m, mb;
};

// Stresses by hand: N / 6 and N / 6 +/- M / 6.
const GoverningCase kGoverningCases[] = {
    // No moments: sigma+ = sigma-, the governing values are the membrane stresses.
    {"NoMoments",
     {.mF = 0, .nF = -12, .mS = 0, .nS = -6, .mU = 0, .zugehNU = 6},
     -2,
     {-2, Location::First},
     {-2, Location::First}},
    // Equal edge magnitudes (N 0, M 6: +1 and -1): the minus edge is taken, with its sign.
    {"EdgeTieTakesMinus",
     {.mF = 6, .nF = 0, .mS = 0, .nS = 0, .mU = 0, .zugehNU = 0},
     -1,
     {0, Location::Ulme},
     {-1, Location::First}},
    // The plus edge when it is strictly larger: (-12 + (-30)) / 6 = -7 against
    // (-12 - (-30)) / 6 = 3.
    {"PlusEdge",
     {.mF = -30, .nF = -12, .mS = 0, .nS = 0, .mU = 0, .zugehNU = 0},
     -7,
     {-2, Location::First},
     {-7, Location::First}},
    // Crown and springline of equal magnitude: the springline; an equal bottom keeps it.
    {"CrownSpringlineTie",
     {.mF = 0, .nF = -12, .mS = 0, .nS = -12, .mU = 0, .zugehNU = 12},
     -2,
     {2, Location::Ulme},
     {2, Location::Ulme}},
    // A strictly larger bottom replaces the value taken.
    {"BottomLarger",
     {.mF = 0, .nF = -12, .mS = 0, .nS = -18, .mU = 0, .zugehNU = 12},
     -2,
     {-3, Location::Sohle},
     {-3, Location::Sohle}},
    // Membrane and bending governed at different places: membrane at the crown (-4), edge
    // at the springline ((-3 - 30) / 6 = -5.5 beats the crown's -4 - 0.5).
    {"DifferentPlaces",
     {.mF = 3, .nF = -24, .mS = 0, .nS = 6, .mU = 30, .zugehNU = -3},
     -4.5f,
     {-4, Location::First},
     {-5.5f, Location::Ulme}},
};

TEST(Verification, HoopStressesAndGoverningLocations) {
  for (const GoverningCase& c : kGoverningCases) {
    SCOPED_TRACE(c.name);
    const CaseVerification v = VerifyNormal(c.set);
    EXPECT_FLOAT_EQ(v.sMF, c.set.nF / 6);
    EXPECT_FLOAT_EQ(v.sMbF, c.sMbF);
    // Both edges at each point, (N + M) / 6 and (N - M) / 6, the springline with zugeh-N-U.
    const float n[3] = {c.set.nF, c.set.nS, c.set.zugehNU}, m[3] = {c.set.mF, c.set.mS, c.set.mU};
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(v.sMPb[i], (n[i] + m[i]) / 6) << i;
      EXPECT_FLOAT_EQ(v.sMMb[i], (n[i] - m[i]) / 6) << i;
    }
    EXPECT_FLOAT_EQ(v.governingM.value, c.m.value);
    EXPECT_EQ(v.governingM.loc, c.m.loc);
    EXPECT_FLOAT_EQ(v.governingMb.value, c.mb.value);
    EXPECT_EQ(v.governingMb.loc, c.mb.loc);
    // Without settlement the ratios rest on the hoop stresses only; compression gives a
    // positive ratio.
    EXPECT_FALSE(v.comparison.has_value());
    EXPECT_FLOAT_EQ(v.alphaM, std::fabs(c.m.value) / 100);
    EXPECT_FLOAT_EQ(v.alphaMb, std::fabs(c.mb.value) / 150);
  }
}

TEST(Verification, MembraneStressEqualToTheLimitGivesExactlyOne) {
  // S-B 1 and f-y-k-I 240: zul-Sigma-m-B = 240; N-F -1440 over t 6 is -240 N/mm^2.
  WorkingValues in = ExampleTank();
  in.fYkI = 240;
  in.sB = 1;
  in.tEffI = 6;
  const CaseVerification v =
      VerifyNormal({.mF = 0, .nF = -1440, .mS = 0, .nS = 0, .mU = 0, .zugehNU = 0},
                   Passed(ComputeAllowable(in)));
  EXPECT_EQ(v.governingM.value, -240.0f);
  EXPECT_EQ(v.alphaM, 1.0f);
}

TEST(Verification, EachCaseAgainstItsSafetyLevel) {
  // The same forces in every case (governing membrane and bending stress 60 N/mm^2): the
  // ratios show the limit used. ED and WD: test limits 400 / 600; EZ: installation 200 /
  // 300; NB and DB: operating 100 / 150.
  const SectionForceSet s{.mF = 0, .nF = -360, .mS = 0, .nS = 0, .mU = 0, .zugehNU = 0};
  WorkingValues in = ExampleTank();
  in.jnSandbett = 1;
  in.pB = 0.01f;
  in.pP = 0.02f;
  AssemblyResult as;
  as.states[LoadCase::ED] = s;
  as.states[LoadCase::EZ] = s;
  const LoadCaseResult op = Operating(s);
  const VerificationResult v =
      Passed(ComputeVerification(in, Cases(op, true), as, SixBySix(), LongitudinalResult{}));
  ASSERT_TRUE(v.cases[LoadCase::ED] && v.cases[LoadCase::DB] && v.cases[LoadCase::WD]);
  struct Expect {
    const char* name;
    const CaseVerification& c;
    float m, mb;
  };
  const Expect expects[] = {{"ED", *v.cases[LoadCase::ED], 0.15f, 0.1f},
                            {"EZ", *v.cases[LoadCase::EZ], 0.3f, 0.2f},
                            {"NB", *v.cases[LoadCase::NB], 0.6f, 0.4f},
                            {"DB", *v.cases[LoadCase::DB], 0.6f, 0.4f},
                            {"WD", *v.cases[LoadCase::WD], 0.15f, 0.1f}};
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.name);
    EXPECT_FLOAT_EQ(e.c.alphaM, e.m);
    EXPECT_FLOAT_EQ(e.c.alphaMb, e.mb);
  }
  EXPECT_FALSE(v.buckling.has_value());
}

TEST(Verification, CasesExistOnlyUnderTheirConditions) {
  const SectionForceSet s{.mF = 6, .nF = -36, .mS = 6, .nS = -36, .mU = 6, .zugehNU = -36};
  const LoadCaseResult op = Operating(s);
  AssemblyResult as;
  as.states[LoadCase::EZ] = s;
  const VerificationResult v = Passed(ComputeVerification(ExampleTank(), Cases(op, false), as,
                                                          SixBySix(), LongitudinalResult{}));
  EXPECT_FALSE(v.cases[LoadCase::ED].has_value());
  EXPECT_FALSE(v.cases[LoadCase::DB].has_value());
  EXPECT_FALSE(v.cases[LoadCase::WD].has_value());
  EXPECT_FALSE(v.buckling.has_value());
  EXPECT_FALSE(v.cases[LoadCase::NB]->comparison.has_value());
}

// Settlement: crown and bottom without stress give comparison stresses |sigma-L| (membrane
// at "Sohle", membrane plus bending at "First"); the springline carries 30 N/mm^2.
struct SettlementCase {
  const char* name;
  float sigmaL;
  StressWithLocation m, mb;
};

TEST(Verification, SettlementReplacesOnlyWhenStrictlyLarger) {
  const SettlementCase cases[] = {
      // Equal to the hoop stress: the hoop stress and its location stay.
      {"Equal", 30, {30, Location::Ulme}, {30, Location::Ulme}},
      // Larger: the comparison stress and its location (never "Ulme") take over.
      {"Larger", 30.5f, {30.5f, Location::Sohle}, {30.5f, Location::First}},
      {"LargerNegative", -31, {31, Location::Sohle}, {31, Location::First}},
  };
  const SectionForceSet s{.mF = 0, .nF = 0, .mS = 0, .nS = 0, .mU = 0, .zugehNU = 180};
  for (const SettlementCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkingValues in = ExampleTank();
    in.pB = 0.01f;
    in.pP = 0.02f;
    in.jnSandbett = 1;
    in.lA = 12000;
    in.fMax = 10;
    LongitudinalResult l;
    l.sigmaML = c.sigmaL;
    l.maxML = 1;
    AssemblyResult as;
    as.states[LoadCase::ED] = s;
    as.states[LoadCase::EZ] = s;
    const LoadCaseResult op = Operating(s);
    const VerificationResult v =
        Passed(ComputeVerification(in, Cases(op, true), as, SixBySix(), l));
    for (const CaseVerification* cv :
         {&*v.cases[LoadCase::NB], &*v.cases[LoadCase::DB], &*v.cases[LoadCase::WD]}) {
      ASSERT_TRUE(cv->comparison.has_value());
      EXPECT_FLOAT_EQ(cv->comparison->m.value, std::fabs(c.sigmaL));
      EXPECT_FLOAT_EQ(cv->governingM.value, c.m.value);
      EXPECT_EQ(cv->governingM.loc, c.m.loc);
      EXPECT_FLOAT_EQ(cv->governingMb.value, c.mb.value);
      EXPECT_EQ(cv->governingMb.loc, c.mb.loc);
    }
    EXPECT_FLOAT_EQ(v.cases[LoadCase::NB]->alphaM, c.m.value / 100);
    // The assembly states take no part in the settlement comparison.
    EXPECT_FALSE(v.cases[LoadCase::ED]->comparison.has_value());
    EXPECT_FALSE(v.cases[LoadCase::EZ]->comparison.has_value());
    EXPECT_EQ(v.cases[LoadCase::EZ]->governingM.loc, Location::Ulme);
    EXPECT_TRUE(v.buckling.has_value());
  }
}

TEST(Verification, LocationTexts) {
  EXPECT_STREQ(LocationText(Location::First), "First");
  EXPECT_STREQ(LocationText(Location::Sohle), "Sohle");
  EXPECT_STREQ(LocationText(Location::Ulme), "Ulme");
}

}  // namespace
}  // namespace mulvorak
