/*
 * Hands out each load case as a future, filled by a worker from a first-in, first-out queue or,
 * when deferred, by the thread that waits for it. One mutex guards queue and stop flag.
 */
#include "calc/load_case_executor.hpp"

#include <system_error>
#include <utility>

namespace mulvorak {

std::future<LoadCaseOutcome> InTurnLoadCases::Start(Task task) {
  return std::async(std::launch::deferred, std::move(task));
}

LoadCaseExecutor& InTurn() {
  static InTurnLoadCases inTurn;
  return inTurn;
}

LoadCaseWorkers::LoadCaseWorkers(int threads) {
  // A count of 0 means unknown and also leaves no threads, so Start defers.
  if (std::thread::hardware_concurrency() <= 1) return;
  for (int i = 0; i < threads; ++i) {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

LoadCaseWorkers::~LoadCaseWorkers() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, or a worker between its test and its sleep could miss the wake-up.
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

std::future<LoadCaseOutcome> LoadCaseWorkers::Start(Task task) {
  if (threads_.empty()) return std::async(std::launch::deferred, std::move(task));
  std::packaged_task<LoadCaseOutcome()> packaged(std::move(task));
  std::future<LoadCaseOutcome> result = packaged.get_future();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(packaged));
  }
  ready_.notify_one();
  return result;
}

// Takes the queued cases one by one; once the owner stops the workers, the cases already
// queued are still computed (their futures are waited for).
void LoadCaseWorkers::Work() {
  for (;;) {
    std::packaged_task<LoadCaseOutcome()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs unlocked so that other workers can take cases; an exception lands in the future, not in
    // this thread.
    task();
  }
}

}  // namespace mulvorak
