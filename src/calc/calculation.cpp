// The stages of one tank calculation in a row; the first failure ends it, nothing is kept
// between calls.
#include "calc/calculation.hpp"

#include <future>
#include <system_error>
#include <thread>

#include "calc/allowable.hpp"
#include "calc/assembly.hpp"
#include "calc/load_case.hpp"
#include "calc/longitudinal.hpp"
#include "calc/verification.hpp"

namespace mulvorak {

namespace {

// The load case with case pressure pI, started on a thread of its own when `parallel` is set
// and a thread can be had, otherwise computed when its result is asked for.
std::future<LoadCaseOutcome> Start(const WorkingValues& in, float pI, bool parallel) {
  const auto compute = [&in, pI] { return ComputeLoadCase(in, pI); };
  if (parallel) {
    try {
      return std::async(std::launch::async, compute);
    } catch (const std::system_error&) {
      // No thread to be had: one after the other.
    }
  }
  return std::async(std::launch::deferred, compute);
}

}  // namespace

OperatingLoadCases ComputeOperatingLoadCases(const WorkingValues& in, LoadCaseThreads threads) {
  const bool parallel =
      threads == LoadCaseThreads::kWhereCores && std::thread::hardware_concurrency() > 1;
  std::future<LoadCaseOutcome> db, wd;
  if (HasPressurelessCase(in)) db = Start(in, 0.0f, parallel);
  if (HasRecurringTestCase(in)) wd = Start(in, in.pP, parallel);
  OperatingLoadCases cases;
  cases.nb = ComputeLoadCase(in, in.pB);
  if (db.valid()) cases.db = db.get();
  if (wd.valid()) cases.wd = wd.get();
  return cases;
}

CalculationOutcome RunCalculation(const WorkingValues& in, LoadCaseThreads threads) {
  CalculationResults res;
  OperatingLoadCases cases = ComputeOperatingLoadCases(in, threads);
  for (const auto* c : {&cases.nb, cases.db ? &*cases.db : nullptr, cases.wd ? &*cases.wd : nullptr}) {
    if (c && c->failure) return *c->failure;
  }
  res.nb = cases.nb.result;
  if (cases.db) res.db = cases.db->result;
  if (cases.wd) res.wd = cases.wd->result;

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
