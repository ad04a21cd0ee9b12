// The stages of one tank calculation in a row; the first failure ends it, nothing is kept
// between calls.
#include "calc/calculation.hpp"

#include "calc/allowable.hpp"
#include "calc/assembly.hpp"
#include "calc/load_case.hpp"
#include "calc/longitudinal.hpp"
#include "calc/verification.hpp"

namespace mulvorak {

CalculationOutcome RunCalculation(const WorkingValues& in) {
  CalculationResults res;
  LoadCaseOutcome nb = ComputeLoadCase(in, in.pB);
  if (nb.failure) return *nb.failure;
  res.nb = nb.result;
  if (HasPressurelessCase(in)) {
    LoadCaseOutcome db = ComputeLoadCase(in, 0.0f);
    if (db.failure) return *db.failure;
    res.db = db.result;
  }
  if (HasRecurringTestCase(in)) {
    LoadCaseOutcome wd = ComputeLoadCase(in, in.pP);
    if (wd.failure) return *wd.failure;
    res.wd = wd.result;
  }

  const auto assembly = ComputeAssembly(in);
  if (assembly.failure) return *assembly.failure;
  res.assembly = assembly.result;
  const auto allowable = ComputeAllowable(in);
  if (allowable.failure) return *allowable.failure;
  res.allowable = allowable.result;
  const auto longitudinal = ComputeLongitudinal(in);
  if (longitudinal.failure) return *longitudinal.failure;
  res.longitudinal = longitudinal.result;
  const auto verification =
      ComputeVerification(in, res.nb, res.db ? &*res.db : nullptr, res.wd ? &*res.wd : nullptr,
                          res.assembly, res.allowable, res.longitudinal);
  if (verification.failure) return *verification.failure;
  res.verification = verification.result;
  return res;
}

}  // namespace mulvorak
