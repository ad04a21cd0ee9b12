// The stages of one tank calculation in a row; the first failure ends it, nothing is kept
// between calls.
#include "calc/calculation.hpp"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "calc/allowable.hpp"
#include "calc/assembly.hpp"
#include "calc/load_case.hpp"
#include "calc/longitudinal.hpp"
#include "calc/verification.hpp"

namespace mulvorak {

namespace {

// Two threads that compute the load cases handed to them, started by the first calculation
// that wants them and kept while the program runs: a thread started anew for every
// calculation costs about as much as a load case. Between calculations they hold nothing but
// an empty queue.
class LoadCaseWorkers {
 public:
  using Task = std::packaged_task<LoadCaseOutcome()>;

  // Null when not one thread could be started.
  static LoadCaseWorkers* Get() {
    static LoadCaseWorkers* const workers = Start();
    return workers;
  }

  std::future<LoadCaseOutcome> Submit(Task task) {
    std::future<LoadCaseOutcome> result = task.get_future();
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(task));
    }
    ready_.notify_one();
    return result;
  }

 private:
  static LoadCaseWorkers* Start() {
    // Never deleted: the threads wait on it until the program ends.
    auto* workers = new LoadCaseWorkers;
    int started = 0;
    for (int i = 0; i < 2; ++i) {
      try {
        std::thread([workers] { workers->Work(); }).detach();
        ++started;
      } catch (const std::system_error&) {
        break;
      }
    }
    if (started > 0) return workers;
    delete workers;
    return nullptr;
  }

  [[noreturn]] void Work() {
    for (;;) {
      Task task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !queue_.empty(); });
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Task> queue_;
};

// The load case with case pressure pI, handed to the workers when `parallel` is set and they
// are there, otherwise computed when its result is asked for.
std::future<LoadCaseOutcome> Start(const WorkingValues& in, float pI, bool parallel) {
  const auto compute = [&in, pI] { return ComputeLoadCase(in, pI); };
  LoadCaseWorkers* workers = parallel ? LoadCaseWorkers::Get() : nullptr;
  if (workers) return workers->Submit(LoadCaseWorkers::Task(compute));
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
  try {
    cases.nb = ComputeLoadCase(in, in.pB);
  } catch (...) {
    // The workers read `in`: they must be done before it may go.
    if (db.valid()) db.wait();
    if (wd.valid()) wd.wait();
    throw;
  }
  if (db.valid()) cases.db = db.get();
  if (wd.valid()) cases.wd = wd.get();
  return cases;
}

CalculationOutcome RunCalculation(const WorkingValues& in, LoadCaseThreads threads) {
  CalculationResults res;
  OperatingLoadCases cases = ComputeOperatingLoadCases(in, threads);
  for (const LoadCaseOutcome* c :
       {&cases.nb, cases.db ? &*cases.db : nullptr, cases.wd ? &*cases.wd : nullptr}) {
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
