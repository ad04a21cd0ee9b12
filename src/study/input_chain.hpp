// The one path from an input file to its results, shared by every batch command and every
// study: the 200 lines go through the checks of masks W-1 to W-3 in the masks' order (with
// their conversions and derivations) into the working values, and then through the staged
// run of the calculation (study/staged_run.hpp). The outcome is the working values plus
// either the results or the first failure, a mask check or the computation.
//
// Nothing here reads or writes a file or keeps state between calls, so a study computes
// variants of one file by copying its lines, changing one field and running the chain again:
//
//   LineArray variant = lines;
//   SetInputField(variant, "t-I", "10");
//   const InputChainResult run = RunInputChain(variant);
//   if (run.results()) ... run.results()->verification.cases[LoadCase::NB]->alphaMb ...
//
// Reading the fields and running the mask checks costs little beside the computation
// (bench/bench_input_chain.cpp measures both).
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "calc/failure.hpp"
#include "calc/results.hpp"
#include "data/data_file.hpp"
#include "data/mask_checks.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The working values as far as the masks read them, and one of: the results of every
// stage, the first failing mask check, or the failure of the computation.
struct InputChainResult {
  WorkingValues values;
  std::variant<CalculationResults, MaskFailure, CalcFailure> outcome;
  // The uplift of the empty tank in ground water once the masks passed: it needs no ring
  // result, so a tank whose ring's computation fails still has it (also in results()).
  std::optional<UpliftResult> uplift;

  bool Passed() const { return results() != nullptr; }
  // Each of the three, or null when the outcome is another.
  const CalculationResults* results() const { return std::get_if<CalculationResults>(&outcome); }
  CalculationResults* results() { return std::get_if<CalculationResults>(&outcome); }
  const MaskFailure* maskFailure() const { return std::get_if<MaskFailure>(&outcome); }
  const CalcFailure* calcFailure() const { return std::get_if<CalcFailure>(&outcome); }
};

// Lines 11 to 63 as the masks would read them after loading the file (lines 1 to 3, the
// texts, are not read here), then the staged run through.
// How a calculation is made beside its inputs: the command line's and the web request's
// choices, set into the working values here and nowhere else.
struct ChainOptions {
  bool originalCurvature = false;  // the bedded zone's curvature by the original formula
  bool ringCheck = false;  // the second solution checks the ring (where one tank is reported)
};
// The options of a calculation whose one tank is reported (the ring check runs).
inline constexpr ChainOptions kOneTank{.originalCurvature = false, .ringCheck = true};

// What every output made with the original curvature says of it (UTF-8).
inline constexpr std::string_view kOriginalCurvatureNote =
    "Krümmung im gebetteten Bereich nach der ursprünglichen Formel: unterschätzt Momente für "
    "beta < 1000";

InputChainResult RunInputChain(const LineArray& lines, ChainOptions options = {});

// The field of the parameter `label` (a label of kParameters, e.g. "t-I") set in the lines
// as if typed into its mask; the masks accept it as they accept a loaded field.
void SetInputField(LineArray& lines, std::string_view label, std::string_view text);

}  // namespace mulvorak
