// Where the operating load cases of a calculation are computed: beside the caller on threads
// that its owner started (and keeps between calculations: a thread started anew for every
// calculation costs about as much as a load case), or one after the other on the caller's
// thread. The results are the same bits either way.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "calc/load_case.hpp"

namespace mulvorak {

class LoadCaseExecutor {
 public:
  using Task = std::function<LoadCaseOutcome()>;
  virtual ~LoadCaseExecutor() = default;
  // The outcome of `task`, computed on another thread or, where there is none, when it is
  // asked for. What the task reads must stay until the future is ready.
  virtual std::future<LoadCaseOutcome> Start(Task task) = 0;
};

// Every load case on the caller's thread, when its result is asked for. Holds nothing: a
// sweep, whose own workers keep every core busy, computes each point's cases so.
class InTurnLoadCases final : public LoadCaseExecutor {
 public:
  std::future<LoadCaseOutcome> Start(Task task) override;
};

// The one in-turn executor (it has no state to share).
LoadCaseExecutor& InTurn();

// A kept set of worker threads (by default the pair for the two cases beside normal
// operation), started by its owner and stopped when it goes. Where the machine has one core
// or not one thread could be started, the cases are computed in turn.
class LoadCaseWorkers final : public LoadCaseExecutor {
 public:
  explicit LoadCaseWorkers(int threads = 2);
  ~LoadCaseWorkers() override;
  LoadCaseWorkers(const LoadCaseWorkers&) = delete;
  LoadCaseWorkers& operator=(const LoadCaseWorkers&) = delete;

  std::future<LoadCaseOutcome> Start(Task task) override;

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::packaged_task<LoadCaseOutcome()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace mulvorak
