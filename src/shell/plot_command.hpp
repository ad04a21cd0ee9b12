// mulvorak --plot NAME [--case CODE | --sketch] [-o FILE|-]: the ring diagrams of one operating
// load case, or the system sketch, as an SVG, PNG or PDF picture.
#pragma once

#include "shell/command_table.hpp"

namespace mulvorak {

extern const BatchCommand kPlotCommand;

}  // namespace mulvorak
