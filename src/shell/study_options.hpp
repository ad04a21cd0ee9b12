// The options of --design and --sweep, parsed together: an option of one of them given to the
// other is refused by name ("--csv und --threads gelten nur mit --sweep"). Their --json is a
// switch, where the report commands take --json NAME.
#pragma once

#include "shell/command_table.hpp"

namespace mulvorak {

extern const OptionGroup kStudyOptions;

}  // namespace mulvorak
