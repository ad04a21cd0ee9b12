// The whole sequence of one tank calculation: the operating load cases, then the assembly
// states, allowable stresses, longitudinal bending, verification and buckling. The first
// failure ends it; nothing is kept between calls.
#include "calc/calculation.hpp"

#include "calc/allowable.hpp"
#include "calc/assembly.hpp"
#include "calc/longitudinal.hpp"
#include "calc/verification.hpp"

namespace mulvorak {

CalculationOutcome RunCalculation(const WorkingValues& in) {
  CalculationResults res;

  // Normal operation with p-B; pressure-less operation only for a non-zero p-B, the
  // recurring pressure test only for a non-zero p-P.
  LoadCaseOutcome nb = ComputeLoadCase(in, in.pB);
  if (nb.failure) return *nb.failure;
  res.nb = nb.result;
  if (in.pB != 0) {
    LoadCaseOutcome db = ComputeLoadCase(in, 0.0f);
    if (db.failure) return *db.failure;
    res.db = db.result;
  }
  if (in.pP != 0) {
    LoadCaseOutcome wd = ComputeLoadCase(in, in.pP);
    if (wd.failure) return *wd.failure;
    res.wd = wd.result;
  }

  FiniteGuard guard;
  res.assembly = ComputeAssemblyChecked(in, guard);
  res.allowable = ComputeAllowableChecked(in, guard);
  res.longitudinal = ComputeLongitudinalChecked(in, guard);
  if (guard.Failed()) return DivisionByZeroFailure();
  res.verification = ComputeVerificationChecked(
      in, res.nb, res.db ? &*res.db : nullptr, res.wd ? &*res.wd : nullptr, res.assembly,
      res.allowable, res.longitudinal, guard);
  if (guard.Failed()) return DivisionByZeroFailure();
  return res;
}

}  // namespace mulvorak
