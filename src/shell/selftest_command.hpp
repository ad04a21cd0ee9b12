// mulvorak --selftest [-o FILE.pdf|FILE.txt] [-v]: runs the verification cases that ship
// with the program and reports them; exit status 0 only when every case passed.
#pragma once

#include <ostream>

#include "shell/command_table.hpp"

namespace mulvorak {

// Its row of the command table: a call that names --selftest in full anywhere is its, and it
// parses its options itself.
extern const BatchCommand kSelfTestCommand;

}  // namespace mulvorak
