// mulvorak --sweep NAME --vary NAME=A:B:S [--vary ...]: the sweep as the batch mode writes it
// (its row of the command table), the grid computed by the worker threads and written
// by the calling thread in grid order as it is done (CSV, a JSON document, or JSON Lines), the
// whole grid or a slice of its point numbers, with a progress line on a terminal.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "data/csv.hpp"
#include "data/data_file.hpp"
#include "report/study_output.hpp"
#include "shell/command_table.hpp"
#include "study/study_axis.hpp"
#include "study/sweep.hpp"

namespace mulvorak {

extern const BatchCommand kSweepCommand;

struct SweepRequest {
  SweepForm form = SweepForm::kCsv;
  CsvDialect csv = CsvDialect::kPlain;  // --csv or --csv=de
  std::optional<SweepSlice> points;     // --points FIRST:COUNT; the whole grid without
  bool countOnly = false;               // --count: the number of grid points, nothing computed
  int threads = 1;
  bool progress = false;  // a progress line on err
  ChainOptions chain;     // --original-curvature, --ring-check
};

// "FIRST:COUNT", both whole numbers, COUNT at least 1; nothing for any other text.
std::optional<SweepSlice> ParseSweepPoints(std::string_view text);

// Writes the sweep of the axes (which passed SweepSize) to out; messages to err. Returns the
// exit status: 0, 1 when out cannot be written, 64 for a slice beyond the grid.
int WriteSweep(const LineArray& lines, const std::vector<StudyAxis>& axes,
               const SweepRequest& request, std::ostream& out, std::ostream& err);

}  // namespace mulvorak
