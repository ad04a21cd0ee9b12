// The studies as the batch mode writes them: the design search as a table with its answer
// (UTF-8 text) or as JSON, a sweep as CSV, JSON or JSON Lines, one row per grid point. Numbers
// are the shortest texts that read back to the same float, as in the calculation's JSON. A
// streamed sweep is written piece by piece: its head, each point as it is done, its tail.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv.hpp"
#include "study/design_search.hpp"
#include "study/study_axis.hpp"
#include "study/sweep.hpp"

namespace mulvorak {

// The table of the candidates and the answer, for the named input file (code page 437).
std::string DesignTable(std::string_view fileName, const DesignSearch& search);

// {"vary": ..., "candidates": [{"value", "passes", "max-ratio", "governing"}, ...],
//  "answer": value or null}; a candidate whose check failed has "max-ratio": null and the
// check's field, mask and message under "governing". A front end's own members follow the
// answer, each a name and its value as JSON text.
struct JsonMember {
  std::string_view name;
  std::string value;
};
std::string DesignJson(const DesignSearch& search, std::span<const JsonMember> more = {});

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

// The forms of a streamed sweep. JSON Lines: one point object (as in "points") to a line and
// nothing else, so that the lines of slices, put one after the other, are the whole sweep's.
enum class SweepForm { kCsv, kJson, kJsonLines };

// What comes before the first point: the CSV header row (in the German dialect after the
// byte order mark) when the slice starts at point 0, and only then, so that slices add up to
// the whole sweep; the JSON document's head.
std::string SweepHead(SweepForm form, const std::vector<StudyAxis>& axes, std::size_t first,
                      CsvDialect dialect = CsvDialect::kPlain);

// Appends grid point `point` (its row, its object, or its line); `firstOfDocument` tells the
// JSON document's first point, which has no comma before it.
void AppendSweepPoint(std::string& out, SweepForm form, const std::vector<StudyAxis>& axes,
                      std::size_t point, const SweepPoint& p, bool firstOfDocument,
                      CsvDialect dialect = CsvDialect::kPlain);

// What comes after the last point: the JSON document's tail (`empty`: it held no point).
std::string SweepTail(SweepForm form, bool empty);

}  // namespace mulvorak
