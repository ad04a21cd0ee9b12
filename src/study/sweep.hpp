// A sweep: the grid of every combination of the values of one or more axes, each point the
// file's lines with those fields set, computed through the input chain and judged. The points
// are in grid order (the last axis changes fastest) and each is computed on its own, so the
// result is the same whatever the number of threads that share the work. A sweep streams: the
// threads compute chunks of consecutive points, and the calling thread receives the chunks in
// grid order as they are done, so a sweep of any size holds only a few chunks in memory. A
// slice (first point, count) of the grid's point numbers gives exactly those points of the
// whole sweep, so slices computed apart (on the machines of a cluster) add up to it.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "data/data_file.hpp"
#include "study/input_chain.hpp"
#include "study/judgement.hpp"
#include "study/study_axis.hpp"
#include "study/study_refusal.hpp"

namespace mulvorak {

struct SweepPoint {
  Judgement judgement;
  RatioColumns ratios;  // of the verification, when the calculation ran through; the uplift's
                        // also when the ring's computation failed
};

struct Sweep {
  std::vector<StudyAxis> axes;
  std::vector<SweepPoint> points;  // in grid order
};

// Most points one sweep grid may have: a type catalogue runs to 10^8; 10^9 points are days
// of computing on a cluster.
inline constexpr std::size_t kMaxSweepPoints = 1'000'000'000;

// The number of grid points of the axes, or the refusal when they are more than
// kMaxSweepPoints or an input is varied twice.
std::variant<std::size_t, StudyRefusal> SweepSize(const std::vector<StudyAxis>& axes);

// The index of each axis' value at a grid point.
std::vector<std::size_t> GridIndices(const std::vector<StudyAxis>& axes, std::size_t point);

// Called now and then from the calling thread while the threads work: points done, total.
using SweepProgress = std::function<void(std::size_t done, std::size_t total)>;

// Computes the grid on `threads` threads (at least 1), the calling thread waiting; the axes
// must have passed SweepSize.
// `options`: how each point is calculated (a study makes no ring check unless asked).
Sweep RunSweep(const LineArray& lines, std::vector<StudyAxis> axes, int threads,
               const SweepProgress& progress = {}, ChainOptions options = {});

// The points first .. first + count - 1 of the grid (within SweepSize).
struct SweepSlice {
  std::size_t first = 0, count = 0;
};

// Receives consecutive points in grid order, `first` being the grid number of points[0];
// false stops the sweep (the output cannot be written).
using SweepChunkSink = std::function<bool(std::size_t first, std::span<const SweepPoint> points)>;

// Computes the slice on `threads` threads (at least 1) and hands its points to `sink` on the
// calling thread, in grid order, as they are done; progress counts the slice's points. False
// when the sink stopped it.
bool StreamSweep(const LineArray& lines, const std::vector<StudyAxis>& axes, SweepSlice slice,
                 int threads, const SweepChunkSink& sink, const SweepProgress& progress = {},
                 ChainOptions options = {});

}  // namespace mulvorak
