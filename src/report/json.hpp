// The batch mode's JSON output: every input and result of one calculation under the labels
// the screens use, or the error of a failed mask check or computation. Texts come in as
// code page 437 and go out as UTF-8; each number is the shortest text that reads back to
// the same float; a value the calculation did not compute is absent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/calculation.hpp"
#include "data/data_file.hpp"
#include "data/mask_checks.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The JSON object of a calculation: file, project, position, inputs and all results; for a
// failed computation the error object instead. Ends with a line feed.
std::string CalculationJson(std::string_view fileName, std::string_view project,
                            std::string_view position, const WorkingValues& in,
                            const CalculationOutcome& outcome);

// {"error": {...}} of a failed computation: mask W-1, the row of its message and the field
// on that row.
std::string ComputationFailureJson(const CalcFailure& failure);

// {"error": {...}} of a failed mask check, as ConfirmAllMasks reports it.
std::string MaskFailureJson(const BatchMaskFailure& failure);

// The whole batch run of one input file: the mask checks on lines 11 to 63 (project and
// position from lines 1 and 2), the calculation, and its JSON. failed is set for the error
// object (a mask check or the computation failed), with the failure itself beside it.
struct JsonRun {
  std::string json;
  bool failed = false;
  std::optional<BatchMaskFailure> maskFailure;
  std::optional<CalcFailure> calcFailure;
};
JsonRun JsonOfInputFile(std::string_view fileName, const LineArray& lines);

// A UTF-8 text as a JSON string literal: quotes, backslash and control characters escaped.
std::string JsonString(std::string_view utf8);

// The shortest decimal text that reads back to the same float ("null" for a non-finite
// value, which a successful calculation never holds).
std::string JsonNumber(float value);

}  // namespace mulvorak
