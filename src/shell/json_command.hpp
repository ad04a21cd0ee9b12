// mulvorak --json NAME [NAME...]: all inputs and results of an input file as JSON, or of
// several files one JSON object per line (JSON Lines).
#pragma once

#include "shell/command_table.hpp"

namespace mulvorak {

extern const BatchCommand kJsonCommand;

}  // namespace mulvorak
