// The JSON that --json writes for an input file's lines: the input chain, then its rendering.
#pragma once

#include <string>
#include <string_view>

#include "data/data_file.hpp"
#include "report/json.hpp"
#include "study/input_chain.hpp"

namespace mulvorak::testing {

struct JsonRun {
  std::string json;
  bool failed = false;  // the error object of a mask check or of the computation
};

inline JsonRun JsonOfLines(std::string_view fileName, const LineArray& lines) {
  const InputChainResult run = RunInputChain(lines, kOneTank);  // as --json runs it
  return {InputChainJson(fileName, lines, run), !run.Passed()};
}

}  // namespace mulvorak::testing
