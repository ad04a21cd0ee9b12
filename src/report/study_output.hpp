// The studies as the batch mode writes them: the design search as a table with its answer
// (UTF-8 text) or as JSON, a sweep as CSV or JSON, one row per grid point. Numbers are the
// shortest texts that read back to the same float, as in the calculation's JSON.
#pragma once

#include <string>
#include <string_view>

#include "data/csv.hpp"
#include "study/design_search.hpp"
#include "study/sweep.hpp"

namespace mulvorak {

// The table of the candidates and the answer, for the named input file (code page 437).
std::string DesignTable(std::string_view fileName, const DesignSearch& search);

// {"vary": ..., "candidates": [{"value", "passes", "max-ratio", "governing"}, ...],
//  "answer": value or null}; a candidate whose check failed has "max-ratio": null and the
// check's field, mask and message under "governing".
std::string DesignJson(const DesignSearch& search);

// A header row, then per point: the varied values, passes, max-ratio, the governing check,
// its case and location, the eleven ratios (empty when not computed) and the message of a
// failed check; in the German dialect after its byte order mark. The header and one row
// (point `index` of the grid) are also written on their own.
std::string SweepCsv(const Sweep& sweep, CsvDialect dialect = CsvDialect::kPlain);
std::string SweepCsvHeader(const std::vector<StudyAxis>& axes, CsvDialect dialect);
std::string SweepCsvRow(const std::vector<StudyAxis>& axes, const SweepPoint& point,
                        std::size_t index, CsvDialect dialect);

// {"vary": [labels], "points": [{label: value, ..., "passes", "max-ratio", "governing",
//  "ratios": {the computed ratios}}, ...]}, one point to a line.
std::string SweepJson(const Sweep& sweep);

}  // namespace mulvorak
