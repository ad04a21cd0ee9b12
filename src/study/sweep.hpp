// A sweep: the grid of every combination of the values of one or more axes, each point the
// file's lines with those fields set, computed through the input chain and judged. The points
// are in grid order (the last axis changes fastest) and each is computed on its own, so the
// result is the same whatever the number of threads that share the work.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "data/data_file.hpp"
#include "study/judgement.hpp"
#include "study/study_axis.hpp"

namespace mulvorak {

struct SweepPoint {
  Judgement judgement;
  RatioColumns ratios;  // of the verification, when the calculation ran through
};

struct Sweep {
  std::vector<StudyAxis> axes;
  std::vector<SweepPoint> points;  // in grid order
};

// The number of grid points of the axes, or the refusal's words (code page 437) when they
// are more than kMaxStudyPoints or an input is varied twice.
std::variant<std::size_t, std::string> SweepSize(const std::vector<StudyAxis>& axes);

// The index of each axis' value at a grid point.
std::vector<std::size_t> GridIndices(const std::vector<StudyAxis>& axes, std::size_t point);

// Called now and then from the calling thread while the threads work: points done, total.
using SweepProgress = std::function<void(std::size_t done, std::size_t total)>;

// One thread per core (at least 1).
int StudyThreads();

// Computes the grid on `threads` threads (at least 1), the calling thread waiting; the axes
// must have passed SweepSize.
Sweep RunSweep(const LineArray& lines, std::vector<StudyAxis> axes, int threads,
               const SweepProgress& progress = {});

}  // namespace mulvorak
