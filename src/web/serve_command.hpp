// `mulvorak --serve [--port N] [--open] [--bind ADDRESS] [FOLDER]`: the web front end over
// the tank files of FOLDER (default the current folder), until Ctrl+C or SIGTERM.
#pragma once

#include <ostream>

namespace mulvorak {

// Parses the options, binds, prints the address with its token on out and serves; messages
// on err. Returns the exit status (0 after Ctrl+C or SIGTERM, 1 when no port can be bound or
// the folder is none, 64 for a wrong call).
int RunServeCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace mulvorak
