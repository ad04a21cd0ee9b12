// The options of --print, --json NAME and --plot, parsed together: an option of one of them
// given to another is refused by name ("--format gilt nur mit --print").
#pragma once

#include "shell/command_table.hpp"

namespace mulvorak {

extern const OptionGroup kReportOptions;

}  // namespace mulvorak
