// The stages of one tank calculation in a row; the first failure ends it, nothing is kept
// between calls.
#include "calc/calculation.hpp"

#include <array>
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
  // The first operating case is computed here, those after it are handed to the workers.
  const LoadCaseRow* first = nullptr;
  std::array<std::future<LoadCaseOutcome>, kLoadCaseCount> later;
  for (const LoadCaseRow& row : kLoadCases) {
    if (!row.operating || !row.computed(in)) continue;
    if (!first) {
      first = &row;
      continue;
    }
    later[CaseIndex(row.id)] = Start(in, row.pressure(in), parallel);
  }
  OperatingLoadCases cases;
  try {
    if (first) cases[first->id] = ComputeLoadCase(in, first->pressure(in));
  } catch (...) {
    // The workers read `in`: they must be done before it may go.
    for (std::future<LoadCaseOutcome>& f : later)
      if (f.valid()) f.wait();
    throw;
  }
  for (const LoadCaseRow& row : kLoadCases) {
    std::future<LoadCaseOutcome>& f = later[CaseIndex(row.id)];
    if (f.valid()) cases[row.id] = f.get();
  }
  return cases;
}

CalculationOutcome RunCalculation(const WorkingValues& in, LoadCaseThreads threads) {
  CalculationResults res;
  OperatingLoadCases cases = ComputeOperatingLoadCases(in, threads);
  for (const std::optional<LoadCaseOutcome>& c : cases.slots) {
    if (c && c->failure) return *c->failure;
  }
  for (const LoadCaseRow& row : kLoadCases) {
    if (cases[row.id]) res.operating[row.id] = std::move(cases[row.id]->result);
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
      ComputeVerification(in, res.operating, res.assembly, res.allowable, res.longitudinal);
  if (verification.failure) return *verification.failure;
  res.verification = verification.result;
  return res;
}

}  // namespace mulvorak
