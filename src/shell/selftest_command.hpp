// mulvorak --selftest [-o FILE.pdf|FILE.txt] [-v]: runs the verification cases that ship
// with the program and reports them; exit status 0 only when every case passed.
#pragma once

#include <ostream>

#include "shell/batch.hpp"

namespace mulvorak {

// True when the arguments ask for the self-test.
bool IsSelfTestCall(int argc, char** argv);

int RunSelfTestCommand(int argc, char** argv, const BatchEnvironment& env, std::ostream& out,
                       std::ostream& err);

}  // namespace mulvorak
