#include "study/sweep.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace mulvorak {
namespace {

// Points a thread takes at a time: large enough that taking them costs nothing, small enough
// that the threads finish together (a design search of 97 values shares them out one by one).
std::size_t ChunkSize(std::size_t count, int threads) {
  return std::clamp<std::size_t>(count / (static_cast<std::size_t>(threads) * 8), 1, 32);
}

// Chunks a thread may compute ahead of the one the writer waits for: enough that no thread
// waits for a slow chunk, few enough that memory stays flat.
constexpr std::size_t kAheadPerThread = 4;

// How often the progress is reported.
constexpr auto kProgressInterval = std::chrono::milliseconds(200);

SweepPoint ComputePoint(const LineArray& lines, const std::vector<StudyAxis>& axes,
                        std::size_t point, ChainOptions options) {
  LineArray variant = lines;
  const std::vector<std::size_t> at = GridIndices(axes, point);
  for (std::size_t a = 0; a < axes.size(); ++a)
    SetInputField(variant, axes[a].label, axes[a].texts[at[a]]);
  const InputChainResult run = RunInputChain(variant, options);
  SweepPoint p;
  p.judgement = Judge(run);
  if (run.results()) p.ratios = RatiosOf(*run.results());
  else p.ratios = RatiosOf(VerificationResult{}, run.uplift);  // a failed ring keeps its uplift
  return p;
}

}  // namespace

std::variant<std::size_t, StudyRefusal> SweepSize(const std::vector<StudyAxis>& axes) {
  std::size_t n = 1;
  for (std::size_t a = 0; a < axes.size(); ++a) {
    for (std::size_t b = 0; b < a; ++b)
      if (axes[a].label == axes[b].label)
        return StudyRefusal{.kind = StudyRefusalKind::kVariedTwice, .label = axes[a].label};
    if (axes[a].size() == 0 || n > kMaxSweepPoints / axes[a].size())
      return StudyRefusal{.kind = StudyRefusalKind::kTooManyPoints, .most = kMaxSweepPoints};
    n *= axes[a].size();
  }
  return n;
}

std::vector<std::size_t> GridIndices(const std::vector<StudyAxis>& axes, std::size_t point) {
  std::vector<std::size_t> at(axes.size());
  // Peels off the last axis first: with axes of 3 and 4 values, point 7 gives 7 % 4 = 3 and then 7
  // / 4 = 1, so the indices are {1, 3}.
  for (std::size_t a = axes.size(); a-- > 0;) {
    at[a] = point % axes[a].size();
    point /= axes[a].size();
  }
  return at;
}

Sweep RunSweep(const LineArray& lines, std::vector<StudyAxis> axes, int threads,
               const SweepProgress& progress, ChainOptions options) {
  Sweep sweep;
  sweep.axes = std::move(axes);
  const std::size_t total = std::get<std::size_t>(SweepSize(sweep.axes));
  sweep.points.reserve(total);
  StreamSweep(
      lines, sweep.axes, {0, total}, threads,
      [&](std::size_t, std::span<const SweepPoint> points) {
        sweep.points.insert(sweep.points.end(), points.begin(), points.end());
        return true;
      },
      progress, options);
  return sweep;
}

bool StreamSweep(const LineArray& lines, const std::vector<StudyAxis>& axes, SweepSlice slice,
                 int threads, const SweepChunkSink& sink, const SweepProgress& progress,
                 ChainOptions options) {
  const int workers = std::max(1, threads);
  const std::size_t chunk = ChunkSize(slice.count, workers);
  const std::size_t chunks = (slice.count + chunk - 1) / chunk;
  const std::size_t window =
      std::max<std::size_t>(1,
                            std::min(chunks, static_cast<std::size_t>(workers) * kAheadPerThread));

  // A chunk's points, computed by a worker into the slot (chunk number % window) once the
  // writer has taken the chunk that held it before.
  struct Slot {
    std::vector<SweepPoint> points;
    bool ready = false;
  };
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable done, room;  // a chunk is ready; a slot is free
  std::size_t next = 0, written = 0;
  bool stop = false;
  std::exception_ptr failure;

  auto work = [&] {
    for (;;) {
      std::size_t c;
      {
        std::unique_lock lock(mutex);
        room.wait(lock, [&] { return stop || next >= chunks || next < written + window; });
        if (stop || next >= chunks) return;
        c = next++;
      }
      std::vector<SweepPoint> points;
      try {
        const std::size_t from = slice.first + c * chunk;
        const std::size_t to = slice.first + std::min(slice.count, (c + 1) * chunk);
        points.reserve(to - from);
        for (std::size_t i = from; i < to; ++i)
          points.push_back(ComputePoint(lines, axes, i, options));
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
        stop = true;
        done.notify_all();
        room.notify_all();
        return;
      }
      {
        std::lock_guard lock(mutex);
        slots[c % window].points = std::move(points);
        slots[c % window].ready = true;
      }
      done.notify_all();
    }
  };
  std::vector<std::thread> pool;
  const std::size_t started = std::min(static_cast<std::size_t>(workers), chunks);
  pool.reserve(started);
  for (std::size_t t = 0; t < started; ++t) pool.emplace_back(work);

  auto lastReport = std::chrono::steady_clock::now();
  bool sinkStopped = false;
  for (std::size_t c = 0; c < chunks; ++c) {
    Slot& slot = slots[c % window];
    {
      std::unique_lock lock(mutex);
      while (!slot.ready && !stop) {
        if (done.wait_until(lock, lastReport + kProgressInterval) == std::cv_status::timeout) {
          lastReport = std::chrono::steady_clock::now();
          if (progress) {
            lock.unlock();
            progress(std::min(slice.count, c * chunk), slice.count);
            lock.lock();
          }
        }
      }
      if (stop) break;
    }
    // The slot is the writer's until it is marked free: no worker fills it before that.
    const bool more = sink(slice.first + c * chunk, slot.points);
    {
      std::lock_guard lock(mutex);
      slot.ready = false;
      slot.points.clear();
      ++written;
      if (!more) stop = sinkStopped = true;
    }
    room.notify_all();
    if (sinkStopped) break;
    if (progress && std::chrono::steady_clock::now() - lastReport >= kProgressInterval) {
      progress(std::min(slice.count, (c + 1) * chunk), slice.count);
      lastReport = std::chrono::steady_clock::now();
    }
  }
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
  if (progress && !sinkStopped) progress(slice.count, slice.count);
  return !sinkStopped;
}

}  // namespace mulvorak
