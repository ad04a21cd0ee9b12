// mulvorak --design NAME [--vary t-I|h-F|p-Ver] [--from A] [--to B] [--step S] [--json] [-o NEW]:
// the design search, every value computed and judged, the thinnest wall (or the largest cover
// or traffic load) that passes, and a copy of the input file with the answer.
#pragma once

#include "shell/command_table.hpp"

namespace mulvorak {

extern const BatchCommand kDesignCommand;

}  // namespace mulvorak
