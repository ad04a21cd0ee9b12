// The staged run of the calculation: through (RunCalculation) the example tank, the
// conditions that decide which load cases and checks exist, failures from any stage, and
// random inputs over what the mask checks allow; a stage at a time, the order of the stages,
// the results so far, the stop after a failure and a stage computed again.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "calc/load_case.hpp"
#include "common/example_tank.hpp"
#include "data/mask_checks.hpp"
#include "study/staged_run.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTank;
using testing::ExampleTankLines;

const CalculationResults& Results(const CalculationOutcome& o) {
  if (const CalcFailure* f = std::get_if<CalcFailure>(&o)) {
    ADD_FAILURE() << "calculation failed, kind " << static_cast<int>(f->kind);
    static const CalculationResults kEmpty;
    return kEmpty;
  }
  return std::get<CalculationResults>(o);
}

TEST(RunCalculation, ExampleTankInNormalOperationOnly) {
  // The worked example with p-B 0 and N-variabel blank, to the digits it gives: alpha-U
  // 13.34, alpha-F 11.05, alpha-S 11.00, M-F 462, N-F -24.8, M-S 27.2, N-S -24.7, min-M-U
  // -399 at 37 degrees, zugeh-N-U -30.0, w-F 16.05; M-S with n = m'' 27.1 (the example,
  // made with the original curvature, prints 27.2).
  const CalculationOutcome o = RunCalculation(ExampleTank());
  const CalculationResults& r = Results(o);
  EXPECT_NEAR(r.operating[LoadCase::NB]->alphaU, 13.34, 0.005);
  EXPECT_NEAR(r.operating[LoadCase::NB]->alphaF, 11.05, 0.005);
  EXPECT_NEAR(r.operating[LoadCase::NB]->alphaS, 11.00, 0.005);
  EXPECT_NEAR(r.operating[LoadCase::NB]->mF, 462, 0.5);
  EXPECT_NEAR(r.operating[LoadCase::NB]->nF, -24.8, 0.05);
  EXPECT_NEAR(r.operating[LoadCase::NB]->mS, 27.1, 0.05);
  EXPECT_NEAR(r.operating[LoadCase::NB]->nS, -24.7, 0.05);
  EXPECT_TRUE(r.operating[LoadCase::NB]->mUIsMin);
  EXPECT_NEAR(r.operating[LoadCase::NB]->mU, -399, 0.5);
  EXPECT_EQ(r.operating[LoadCase::NB]->fiMU, 37);
  EXPECT_NEAR(r.operating[LoadCase::NB]->zugehNU, -30.0, 0.05);
  EXPECT_NEAR(r.operating[LoadCase::NB]->wF, 16.05, 0.005);
  // Neither pressure, sand bed nor settlement: only EZ and NB are verified.
  EXPECT_FALSE(r.operating[LoadCase::DB] || r.operating[LoadCase::WD] ||
               r.assembly.states[LoadCase::ED] || r.longitudinal.maxML);
  EXPECT_FALSE(r.verification.cases[LoadCase::ED] || r.verification.cases[LoadCase::DB] ||
               r.verification.cases[LoadCase::WD] || r.verification.buckling ||
               r.verification.cases[LoadCase::NB]->comparison);
  // The verification works on the stored NB set: S-m-F = N-F / t-eff.
  EXPECT_EQ(r.verification.cases[LoadCase::NB]->sMF,
            static_cast<float>(double{r.operating[LoadCase::NB]->nF} / r.allowable.aTank));
}

TEST(RunCalculation, ExampleTankWithAllFiveCasesAndSettlement) {
  WorkingValues in;
  ASSERT_FALSE(ConfirmAllMasks(ExampleTankLines(), in).has_value());
  const CalculationOutcome o = RunCalculation(in);
  const CalculationResults& r = Results(o);
  ASSERT_TRUE(r.operating[LoadCase::DB] && r.operating[LoadCase::WD] &&
              r.assembly.states[LoadCase::ED]);
  EXPECT_EQ(r.operating[LoadCase::NB]->pI, 0.01f);
  EXPECT_EQ(r.operating[LoadCase::DB]->pI, 0.0f);
  EXPECT_EQ(r.operating[LoadCase::WD]->pI, 0.015f);

  // The pressure-less case is computed with p-i 0: it is the normal operation of the same
  // tank without operating pressure, bit for bit.
  WorkingValues noPressure = in;
  noPressure.pB = 0;
  noPressure.pP = 0;
  const CalculationOutcome plain = RunCalculation(noPressure);
  const LoadCaseResult& ref = *Results(plain).operating[LoadCase::NB];
  EXPECT_EQ(r.operating[LoadCase::DB]->mF, ref.mF);
  EXPECT_EQ(r.operating[LoadCase::DB]->nF, ref.nF);
  EXPECT_EQ(r.operating[LoadCase::DB]->mU, ref.mU);
  EXPECT_EQ(r.operating[LoadCase::DB]->zugehNU, ref.zugehNU);
  EXPECT_EQ(r.operating[LoadCase::DB]->wF, ref.wF);

  // Closed form of the settlement stress: f-max 9.6 E r / L-A^2 = 175 N/mm^2; the buckling
  // check of the example (hand calculation in the buckling tests) gives alpha-axial 2.55455.
  ASSERT_TRUE(r.longitudinal.sigmaML && r.verification.buckling);
  EXPECT_NEAR(*r.longitudinal.sigmaML, 175.0, 175.0 * 2e-6);
  EXPECT_NEAR(r.verification.buckling->alphaAxial, 2.5545492, 2.5545492 * 4e-6);

  // Every verified case rests on its own set, and every operating case has its comparison.
  const VerificationResult& v = r.verification;
  ASSERT_TRUE(v.cases[LoadCase::ED] && v.cases[LoadCase::DB] && v.cases[LoadCase::WD]);
  const float t = r.allowable.aTank;
  EXPECT_EQ(v.cases[LoadCase::ED]->sMS,
            static_cast<float>(double{r.assembly.states[LoadCase::ED]->nS} / t));
  EXPECT_EQ(v.cases[LoadCase::EZ]->sMS,
            static_cast<float>(double{r.assembly.states[LoadCase::EZ]->nS} / t));
  EXPECT_EQ(v.cases[LoadCase::NB]->sMS,
            static_cast<float>(double{r.operating[LoadCase::NB]->nS} / t));
  EXPECT_EQ(v.cases[LoadCase::DB]->sMS,
            static_cast<float>(double{r.operating[LoadCase::DB]->nS} / t));
  EXPECT_EQ(v.cases[LoadCase::WD]->sMS,
            static_cast<float>(double{r.operating[LoadCase::WD]->nS} / t));
  EXPECT_TRUE(v.cases[LoadCase::NB]->comparison && v.cases[LoadCase::DB]->comparison &&
              v.cases[LoadCase::WD]->comparison);
  EXPECT_FALSE(v.cases[LoadCase::ED]->comparison || v.cases[LoadCase::EZ]->comparison);
  // With a settlement stress of 175 the comparison stresses govern the operating cases, at
  // crown or bottom only.
  for (const CaseVerification* c :
       {&*v.cases[LoadCase::NB], &*v.cases[LoadCase::DB], &*v.cases[LoadCase::WD]}) {
    EXPECT_NE(c->governingM.loc, Location::Ulme);
    EXPECT_NE(c->governingMb.loc, Location::Ulme);
  }
}

struct ConditionCase {
  const char* name;
  float pB, pP;
  int sandBed;
  float fMax, fSetz;
};

TEST(RunCalculation, WhichCasesAndChecksExist) {
  const ConditionCase cases[] = {
      {"Nothing", 0, 0, 0, 0, 1},
      {"Everything", 0.01f, 0.015f, 1, 10, 1},
      {"VacuumAndSettlementAtTheBottom", -0.005f, -0.01f, 0, 10, 1.2f},
      {"TestPressureOnly", 0, 0.02f, 1, 0, 1},
      {"NegativeSettlement", 0.01f, 0.01f, 0, -5, 1},
  };
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkingValues in = ExampleTank();
    in.pB = c.pB;
    in.pP = c.pP;
    in.jnSandbett = c.sandBed;
    in.fMax = c.fMax;
    in.fSetz = c.fSetz;
    in.lA = 12000;
    const CalculationOutcome o = RunCalculation(in);
    const CalculationResults& r = Results(o);
    const bool settled = c.fMax != 0;
    EXPECT_EQ(r.operating[LoadCase::DB].has_value(), c.pB != 0);
    EXPECT_EQ(r.operating[LoadCase::WD].has_value(), c.pP != 0);
    EXPECT_EQ(r.assembly.states[LoadCase::ED].has_value(), c.sandBed == 1);
    EXPECT_EQ(r.verification.cases[LoadCase::DB].has_value(), c.pB != 0);
    EXPECT_EQ(r.verification.cases[LoadCase::WD].has_value(), c.pP != 0);
    EXPECT_EQ(r.verification.cases[LoadCase::ED].has_value(), c.sandBed == 1);
    EXPECT_EQ(r.longitudinal.sigmaML.has_value(), settled);
    EXPECT_EQ(r.verification.buckling.has_value(), settled);
    EXPECT_EQ(r.verification.cases[LoadCase::NB]->comparison.has_value(), settled);
    if (settled) {
      EXPECT_EQ(r.verification.buckling->loc, c.fSetz == 1 ? Location::First : Location::Sohle);
      // A negative settlement keeps its sign up to alpha-axial.
      EXPECT_EQ(r.verification.buckling->alphaAxial < 0, c.fMax < 0);
    }
  }
}

TEST(RunCalculation, AFailureOfAnyStageEndsTheSequence) {
  // t-eff-I 4.7 stops the springline search of normal operation at the alpha limit.
  WorkingValues thin = ExampleTank();
  thin.tI = 6;
  thin.tEffI = 4.7f;
  const CalculationOutcome a = RunCalculation(thin);
  ASSERT_TRUE(std::holds_alternative<CalcFailure>(a));
  EXPECT_EQ(std::get<CalcFailure>(a).kind, FailureKind::Alpha);

  // With p-B 0.05 the ring of normal operation is in tension and passes; the pressure-less
  // case then fails the same check.
  thin.pB = 0.05f;
  thin.pP = 0.05f;
  ASSERT_TRUE(std::holds_alternative<CalcFailure>(RunCalculation(thin)));
  EXPECT_EQ(std::get<CalcFailure>(RunCalculation(thin)).kind, FailureKind::Alpha);
  thin.pB = 0;
  thin.pP = 0.05f;  // the recurring test alone passes, but normal operation fails first
  EXPECT_TRUE(std::holds_alternative<CalcFailure>(RunCalculation(thin)));

  // A settlement on a shell of 1e-8 mm overflows max-M-L (about 8e38 Nmm): the division
  // failure, not an infinite moment.
  WorkingValues shortShell = ExampleTank();
  shortShell.fMax = 1e6f;
  shortShell.lA = 1e-8f;
  const CalculationOutcome b = RunCalculation(shortShell);
  ASSERT_TRUE(std::holds_alternative<CalcFailure>(b));
  EXPECT_EQ(std::get<CalcFailure>(b).kind, FailureKind::DivisionByZero);
}

// Every float of a successful calculation.
std::vector<float> AllFloats(const CalculationResults& r) {
  std::vector<float> v;
  auto pressures = [&](const Pressures& p) {
    v.insert(v.end(), {p.pEG,        p.pErd,   p.pWF, p.pWU, p.pW45,  p.pGwS,  p.pF,        p.pS,
                       p.pU,         p.pV,     p.pH,  p.pT1, p.pR0FU, p.pR1FU, p.pR0SU,     p.pR1SU,
                       p.pFirstUlme, p.pSohle, p.pAB, p.pAP, p.iTank, p.beta,  p.alphaGrenz});
  };
  auto operating = [&](const LoadCaseResult& c) {
    pressures(c.pressures);
    v.insert(v.end(),
             {c.pI, c.alphaF, c.alphaS, c.alphaU, c.mF, c.nF,      c.n0F, c.ntF, c.nrF, c.mS,
              c.nS, c.n0S,    c.ntS,    c.nrS,    c.mU, c.zugehNU, c.n0U, c.ntU, c.nrU, c.wF});
  };
  auto set = [&](const SectionForceSet& s) {
    v.insert(v.end(), {s.mF, s.nF, s.mS, s.nS, s.mU, s.zugehNU});
  };
  auto verified = [&](const CaseVerification& c) {
    v.insert(v.end(), {c.sMF, c.sMbF, c.sMS, c.sMbS, c.sMU, c.sMbU, c.governingM.value,
                       c.governingMb.value, c.alphaM, c.alphaMb});
    if (c.comparison) v.insert(v.end(), {c.comparison->m.value, c.comparison->mb.value});
  };
  operating(r.Normal());
  if (r.operating[LoadCase::DB]) operating(*r.operating[LoadCase::DB]);
  if (r.operating[LoadCase::WD]) operating(*r.operating[LoadCase::WD]);
  v.insert(v.end(), {r.assembly.gT, r.assembly.gW.value_or(0.0f), r.assembly.qE});
  for (const auto& state : r.assembly.states.slots)
    if (state) set(*state);
  const AllowableResult& a = r.allowable;
  v.insert(v.end(), {a.zulSigmaMB, a.zulSigmaMbB, a.zulSigmaME, a.zulSigmaMbE, a.zulSigmaMP,
                     a.zulSigmaMbP, a.aTank, a.wTank});
  v.insert(v.end(), {r.longitudinal.wLTank, r.longitudinal.iLTank});
  if (r.longitudinal.maxML) v.push_back(*r.longitudinal.maxML);
  if (r.longitudinal.sigmaML) v.push_back(*r.longitudinal.sigmaML);
  const VerificationResult& ver = r.verification;
  if (ver.cases[LoadCase::ED]) verified(*ver.cases[LoadCase::ED]);
  verified(*ver.cases[LoadCase::EZ]);
  verified(*ver.cases[LoadCase::NB]);
  if (ver.cases[LoadCase::DB]) verified(*ver.cases[LoadCase::DB]);
  if (ver.cases[LoadCase::WD]) verified(*ver.cases[LoadCase::WD]);
  if (ver.buckling) {
    const BucklingResult& b = *ver.buckling;
    v.insert(v.end(), {b.c, b.sigmaI, b.lambda, b.kappa, b.sigmaK, b.gammaM, b.sigmaXSRd, b.sigmaXd,
                       b.alphaAxial});
  }
  return v;
}

// A number as it could be typed into an 8-character field.
std::string Field(double value) {
  char buf[32];
  for (int digits = 7; digits >= 1; --digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    if (std::string(buf).size() <= 8) return buf;
  }
  return "0";
}

// Random input files over the masks' whole range: wide logarithmic spreads for the
// geometry and material, signed pressures and settlements, every N-variabel mode and
// answer, and one value in eight taken at an extreme of its range.
class RandomTank {
 public:
  explicit RandomTank(unsigned seed) : gen_(seed) {}

  LineArray Next() {
    LineArray l;
    l[11] = Field(Log(1, 1e7));                    // E-I
    l[12] = Field(Log(1, 1e4));                    // f-y-k-I
    l[13] = Field(Log(1, 1e6));                    // r-I
    l[14] = Field(Log(0.5, 1e4));                  // t-I
    l[15] = Field(Uniform(0, 2));                  // c-1-I
    l[16] = Field(Uniform(0, 3));                  // c-2-I
    l[17] = Field(Chance(0.2) ? 0 : Log(1, 1e7));  // L-A
    l[31] = Field(Log(1000, 1e6));                 // h-F
    const double pB = Chance(0.3) ? 0 : Signed(1e-4, 1);
    l[32] = Field(pB);
    // The test pressure at least as large (or as negative) as p-B, sometimes unrelated.
    const double pP = Chance(0.2) ? 0 : Chance(0.1) ? Signed(1e-4, 1) : pB * Uniform(1, 3);
    l[33] = Field(pP);
    l[34] = Field(Chance(0.5) ? 0 : Log(1e-4, 1));  // p-Ver
    l[35] = Field(Uniform(1, 3));                   // psi
    l[38] = Field(Chance(0.5) ? 0 : Log(1, 2000));  // d-Beton
    l[39] = Field(Log(1, 100));                     // gamma-Beton
    l[40] = std::string(1, " FUS"[Pick(4)]);        // N-variabel
    l[41] = Field(Uniform(1, 3));                   // S-E
    l[42] = Field(Uniform(1, 3));                   // S-B
    l[43] = Field(Uniform(1, 3));                   // S-P
    l[51] = Field(Chance(0.4) ? 0 : Log(1, 1e6));   // h-Gw (too high ones fail W-3)
    for (int line = 52; line <= 55; ++line) l[line] = Field(Log(0.1, 100));
    l[56] = Field(Log(1e-3, 2));  // lambda-Einbau
    l[57] = Chance(0.5) ? "J" : "N";
    l[58] = Field(Log(1e-3, 2));  // lambda-Betr.
    l[59] = Chance(0.5) ? "J" : "N";
    l[60] = Field(Log(1e-2, 1e5));  // E-S
    l[61] = Chance(0.5) ? "J" : "N";
    l[62] = Field(Chance(0.4) ? 0 : Signed(1e-3, 1000));  // f-max
    l[63] = Field(Chance(0.3) ? 1 : Uniform(1, 3));       // F-Setz
    return l;
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(gen_) < p; }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }
  // A value in [lo, hi]; one in eight is lo or hi itself.
  double Uniform(double lo, double hi) {
    if (Chance(0.125)) return Chance(0.5) ? lo : hi;
    return std::uniform_real_distribution<double>(lo, hi)(gen_);
  }
  double Log(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }
  double Signed(double lo, double hi) { return (Chance(0.5) ? -1 : 1) * Log(lo, hi); }

  std::mt19937 gen_;
};

TEST(RunCalculation, RandomInputsGiveFiniteResultsOrAReportedFailure) {
  RandomTank random(20070305);
  int accepted = 0, computed = 0;
  for (int i = 0; i < 12000 && accepted < 3000; ++i) {
    const LineArray lines = random.Next();
    WorkingValues in;
    if (ConfirmAllMasks(lines, in)) continue;  // the masks would not let these through
    ++accepted;
    const CalculationOutcome o = RunCalculation(in);
    if (const CalcFailure* f = std::get_if<CalcFailure>(&o)) {
      // An alpha failure carries the alpha above its limit.
      EXPECT_TRUE(f->kind != FailureKind::Alpha || f->value > f->limit);
      continue;
    }
    ++computed;
    const CalculationResults& r = std::get<CalculationResults>(o);
    for (float x : AllFloats(r)) {
      ASSERT_TRUE(std::isfinite(x))
          << "input " << i << " r-I " << lines[13] << " t-I " << lines[14] << " E-I " << lines[11];
    }
    // An iteration that reached the step bound must have been reported as a failure.
    for (const LoadCaseResult* c :
         {&r.Normal(), r.operating[LoadCase::DB] ? &*r.operating[LoadCase::DB] : nullptr,
          r.operating[LoadCase::WD] ? &*r.operating[LoadCase::WD] : nullptr}) {
      if (c) {
        EXPECT_LT(c->maxSteps, kMaxIterationSteps);
      }
    }
  }
  // The generator must reach both outcomes often enough for the test to mean something.
  EXPECT_GE(accepted, 3000);
  EXPECT_GE(computed, accepted / 10);
  EXPECT_LT(computed, accepted);
}

// The operating load cases side by side give the bits of each computed on its own, and the
// failure that counts is the first in the order NB, DB, WD: random tanks the masks let
// through, many with all three cases, some failing in more than one of them.
TEST(RunCalculation, LoadCasesSideBySideAreEachOnItsOwn) {
  RandomTank random(1439);
  int compared = 0, failedSeveral = 0, failedDifferently = 0;
  for (int i = 0; i < 6000 && compared < 600; ++i) {
    const LineArray lines = random.Next();
    WorkingValues in;
    if (ConfirmAllMasks(lines, in)) continue;
    ++compared;
    SCOPED_TRACE(::testing::Message() << "input " << i);
    const CalculationOutcome inTurn = RunCalculation(in);
    if (const CalcFailure* f = std::get_if<CalcFailure>(&inTurn)) {
      // Where several cases fail, the order decides which failure is reported: the first of
      // NB (p-B), DB (no pressure) and WD (p-P), each computed on its own here. (p-B lies
      // between 0 and p-P, so these tanks fail in DB and WD only where NB fails too.)
      std::vector<CalcFailure> failures;
      for (const auto& [exists, pI] :
           {std::pair{true, in.pB}, std::pair{in.pB != 0, 0.0f}, std::pair{in.pP != 0, in.pP}}) {
        if (!exists) continue;
        const LoadCaseOutcome c = ComputeLoadCase(in, pI);
        if (!c.has_value()) failures.push_back(c.error());
      }
      if (failures.empty()) continue;  // a later stage failed
      EXPECT_EQ(f->kind, failures.front().kind);
      EXPECT_EQ(std::memcmp(&f->value, &failures.front().value, sizeof(float)), 0);
      if (failures.size() > 1) ++failedSeveral;
      if (failures.size() > 1 &&
          (failures[1].kind != failures[0].kind || failures[1].value != failures[0].value))
        ++failedDifferently;
      continue;
    }
    // Every stored value, with each operating case in place of the one computed on its own.
    const CalculationResults& results = std::get<CalculationResults>(inTurn);
    CalculationResults alone = results;
    for (const auto& [id, pI] : {std::pair{LoadCase::NB, in.pB}, std::pair{LoadCase::DB, 0.0f},
                                 std::pair{LoadCase::WD, in.pP}}) {
      if (!results.operating[id]) continue;
      const LoadCaseOutcome c = ComputeLoadCase(in, pI);
      ASSERT_TRUE(c.has_value());
      alone.operating[id] = c.value();
    }
    const std::vector<float> a = AllFloats(results), b = AllFloats(alone);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  }
  EXPECT_GE(compared, 600);
  EXPECT_GT(failedSeveral, 50);
  EXPECT_GT(failedDifferently, 10);  // else the order would not show
}

// A stage at a time: the stages the tank has, in their order, each adding its results to
// those so far, and at the end the bits of the run through. A tank without p-B and p-P
// skips pressure-less operation and the pressure test.
TEST(StagedRun, ReportsEachStageInOrderWithTheResultsSoFar) {
  WorkingValues all = ExampleTank();
  all.pB = 0.01f;
  all.pP = 0.015f;
  const WorkingValues plain = ExampleTank();
  using Step = std::pair<Stage, std::optional<LoadCase>>;
  const Step nb{Stage::kOperatingCase, LoadCase::NB}, db{Stage::kOperatingCase, LoadCase::DB},
      wd{Stage::kOperatingCase, LoadCase::WD};
  const std::vector<Step> rest = {{Stage::kAssembly, {}},
                                  {Stage::kAllowable, {}},
                                  {Stage::kLongitudinal, {}},
                                  {Stage::kVerification, {}}};
  std::vector<Step> withAll = {nb, db, wd}, withNormal = {nb};
  withAll.insert(withAll.end(), rest.begin(), rest.end());
  withNormal.insert(withNormal.end(), rest.begin(), rest.end());
  for (const auto& [in, expected] : {std::pair{all, withAll}, std::pair{plain, withNormal}}) {
    StagedRun run(in);
    std::vector<Step> steps;
    while (run.Next() != Stage::kDone) {
      steps.emplace_back(run.Next(), run.Next() == Stage::kOperatingCase
                                         ? std::optional<LoadCase>(run.NextCase())
                                         : std::nullopt);
      ASSERT_FALSE(run.Advance());
      if (run.Next() == Stage::kAssembly) {
        EXPECT_NE(run.Results().Normal().wF, LoadCaseResult{}.wF);
        EXPECT_EQ(run.Results().operating[LoadCase::DB].has_value(), in.pB != 0);
        EXPECT_EQ(run.Results().allowable.zulSigmaMB, AllowableResult{}.zulSigmaMB);
      }
    }
    EXPECT_EQ(steps, expected);
    EXPECT_FALSE(run.Failure());
    // Every stored value, bit for bit (a struct's padding bytes are no values).
    const CalculationOutcome through = RunCalculation(in);
    const std::vector<float> got = AllFloats(run.Results()), want = AllFloats(Results(through));
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(float)), 0);
  }
}

// A failed stage ends the run there: Next stays at it and its failure is kept, the earlier
// stages' results stay. Rewound to a passed stage, the run computes it and the later ones
// again to the same bits.
TEST(StagedRun, StopsAtAFailureAndComputesAStageAgain) {
  // The ring of normal operation under p-B 0.05 is in tension and passes; the pressure-less
  // case of the thin wall fails at the alpha limit.
  WorkingValues thin = ExampleTank();
  thin.tI = 6;
  thin.tEffI = 4.7f;
  thin.pB = 0.05f;
  thin.pP = 0.05f;
  StagedRun failing(thin);
  ASSERT_FALSE(failing.Advance());
  const std::optional<CalcFailure> failure = failing.Advance();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, FailureKind::Alpha);
  EXPECT_EQ(failing.Next(), Stage::kOperatingCase);
  EXPECT_EQ(failing.NextCase(), LoadCase::DB);
  EXPECT_EQ(failing.Failure(), failure);
  EXPECT_NE(failing.Results().Normal().wF, LoadCaseResult{}.wF);
  EXPECT_FALSE(failing.Results().operating[LoadCase::DB]);
  EXPECT_EQ(std::get<CalcFailure>(RunCalculation(thin)), *failure);

  const WorkingValues in = ExampleTank();
  StagedRun run(in);
  while (run.Next() != Stage::kDone) ASSERT_FALSE(run.Advance());
  const CalculationResults first = run.Results();
  for (const Stage again : {Stage::kAllowable, Stage::kOperatingCase}) {
    run.Rewind(again);
    EXPECT_EQ(run.Next(), again);
    while (run.Next() != Stage::kDone) ASSERT_FALSE(run.Advance());
    const std::vector<float> got = AllFloats(run.Results()), want = AllFloats(first);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(float)), 0);
  }
}

}  // namespace
}  // namespace mulvorak
