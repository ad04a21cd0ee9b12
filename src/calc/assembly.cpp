// Shell and water weights, the backfill load and the section forces of the two assembly
// states, the first pressure test in the sand bed and the installation. Each
// stored value is one formula evaluated in double, factors in the order of the equations,
// and rounded to float once.
#include "calc/assembly.hpp"

#include "calc/checked.hpp"
#include "calc/constants.hpp"
#include "data/load_cases.hpp"

namespace mulvorak {

namespace {

AssemblyResult Assembly(const WorkingValues& in, FiniteGuard& g) {
  AssemblyResult a;
  const double r = in.rI, t = in.tEffI, pP = in.pP;

  a.gT = g.Store(double{in.gammaSt} * 2 * kPi * r * t);

  // The first pressure test in the sand bed, where the tank has one.
  if (CaseRow(LoadCase::ED).computed(in)) {
    const float gW = g.Store(double{in.gammaW} * kPi * (r * r));
    a.gW = gW;
    // G = G-T + G-W enters every equation as one term; a test vacuum (p-P < 0) lowers the
    // normal forces through r * p-P.
    const double w = double{a.gT} + double{gW};
    SectionForceSet test;
    test.mF = g.Store(w * 0.0632 * r);             // 27
    test.nF = g.Store(w * 0.2047 + r * pP);        // 28
    test.mS = g.Store(w * 0.0911 * r);             // 29
    test.nS = g.Store(w * -0.4041 + r * pP);       // 30
    test.mU = g.Store(w * -0.077 * r);             // 31, min-M-U
    test.zugehNU = g.Store(w * -0.3091 + r * pP);  // 32
    a.states[LoadCase::ED] = test;
  }

  a.qE = g.Store(double{in.lambdaEinbau} * in.gammaBHin * 0.5 * kPi * (r * r));

  // The installation, which every tank has.
  const double gT = a.gT, qE = a.qE;
  SectionForceSet installation;
  installation.mF = g.Store((gT * 0.0452 - qE * 0.0947) * r);  // 34
  installation.nF = g.Store(gT * 0.161 - qE * 0.5);            // 35
  installation.mS = g.Store((gT * 0.0418 - qE * 0.0947) * r);  // 36
  installation.nS = g.Store(gT * -0.479 - qE * 0.5);           // 37
  installation.mU = g.Store((gT * -0.0474 + qE * 0.087) * r);  // 38, max-M-U
  installation.zugehNU = g.Store(gT * -0.25 - qE * 0.318);     // 39
  a.states[LoadCase::EZ] = installation;
  return a;
}

}  // namespace

StageOutcome<AssemblyResult> ComputeAssembly(const WorkingValues& in) {
  return Guarded([&](FiniteGuard& g) { return Assembly(in, g); });
}

}  // namespace mulvorak
