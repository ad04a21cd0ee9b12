/*
 * Computes the points of a grid on several threads and collects their judgements. RunSweep sizes
 * the result once, then its threads draw batches of point numbers from a shared counter;
 * ComputePoint turns a number into one index per axis, sets those fields in its own copy of the
 * lines and runs the chain. Threads share the lines and axes for reading only.
 */
#include "study/sweep.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace mulvorak {
namespace {

// Points a thread takes at a time: large enough that taking them costs nothing, small enough
// that the threads finish together.
constexpr std::size_t kBatch = 16;

SweepPoint ComputePoint(const LineArray& lines, const std::vector<StudyAxis>& axes,
                        std::size_t point) {
  LineArray variant = lines;
  const std::vector<std::size_t> at = GridIndices(axes, point);
  for (std::size_t a = 0; a < axes.size(); ++a) SetInputField(variant, axes[a].label, axes[a].texts[at[a]]);
  const InputChainResult run = RunInputChain(variant, LoadCaseThreads::kOne);
  SweepPoint p;
  p.judgement = Judge(run);
  if (run.results) p.ratios = RatiosOf(run.results->verification);
  return p;
}

}  // namespace

// hardware_concurrency may return 0 when the number is unknown.
int StudyThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::variant<std::size_t, std::string> SweepSize(const std::vector<StudyAxis>& axes) {
  std::size_t n = 1;
  for (std::size_t a = 0; a < axes.size(); ++a) {
    for (std::size_t b = 0; b < a; ++b)
      if (axes[a].label == axes[b].label) return axes[a].label + " wird zweimal variiert";
    // Dividing the limit before multiplying keeps n from overflowing; the test for an empty axis
    // comes first to avoid a division by zero.
    if (axes[a].size() == 0 || n > kMaxStudyPoints / axes[a].size())
      return "zu viele Rechenpunkte (h\x94" "chstens " + std::to_string(kMaxStudyPoints) + ")";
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
               const SweepProgress& progress) {
  Sweep sweep;
  sweep.axes = std::move(axes);
  const std::size_t total = std::get<std::size_t>(SweepSize(sweep.axes));
  sweep.points.resize(total);

  std::atomic<std::size_t> next{0}, done{0};
  auto work = [&] {
    for (;;) {
      // Each fetch_add hands out a different range, so no two threads write the same point and the
      // vector needs no lock.
      const std::size_t first = next.fetch_add(kBatch);
      if (first >= total) return;
      const std::size_t last = std::min(total, first + kBatch);
      for (std::size_t i = first; i < last; ++i) sweep.points[i] = ComputePoint(lines, sweep.axes, i);
      done.fetch_add(last - first);
    }
  };
  std::vector<std::thread> pool;
  const int count = std::max(1, threads);
  pool.reserve(static_cast<std::size_t>(count));
  for (int t = 0; t < count; ++t) pool.emplace_back(work);
  if (progress) {
    for (int tick = 0; done.load() < total; ++tick) {
      if (tick % 10 == 0) progress(done.load(), total);  // five times a second
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    progress(total, total);
  }
  // The threads refer to local variables of this function, so all must end before it returns.
  for (std::thread& t : pool) t.join();
  return sweep;
}

}  // namespace mulvorak
