// mulvorak --fe NAME [--json] [--case NB|DB|WD]: the method's section forces beside those of
// the ring in an elastic soil continuum, solved by CalculiX, with the three checks of the
// finite-element path; and the comparison as the report's page with --print NAME --fe.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "calc/results.hpp"
#include "data/load_cases.hpp"
#include "data/working_values.hpp"
#include "shell/command_table.hpp"
#include "study/fe_comparison.hpp"

namespace mulvorak {

extern const BatchCommand kFeCommand;

// The comparison of a calculated tank with the environment's solver (env.ccx, found on
// PATH); without it, or when a run fails, the words are written to err and the exit status
// returned.
std::variant<FeComparison, int> RunFeComparison(const WorkingValues& in,
                                                const CalculationResults& results,
                                                std::optional<LoadCase> only,
                                                const BatchEnvironment& env, std::ostream& err);

}  // namespace mulvorak
