// mulvorak --print NAME... [-o FILE|FOLDER/|-]: the report of input files on the printer, in a
// file, on standard output, or one report per file in a folder, as cp437, text or PDF.
#pragma once

#include "shell/command_table.hpp"

namespace mulvorak {

extern const BatchCommand kPrintCommand;

}  // namespace mulvorak
