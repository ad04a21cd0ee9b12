// The printer as a byte sink: the report's bytes are appended to a file (by default LPT1.PRN
// in the current directory, so that a second print follows the first as on a printer), to a
// device, or handed to a command on its standard input.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace mulvorak {

struct PrintResult {
  bool ok = false;
  std::string reason;    // short German reason, code page 437, when not ok
  bool aborted = false;  // ended by an end signal or by the watch ("Druck abgebrochen")
};

// Looked at about every 100 ms while a print waits for its receiver (a command still
// running, a device or pipe that takes no more bytes), with the time since the print began;
// true ends the print as an end signal would (a command's process group is ended).
using PrintWatch = std::function<bool(std::chrono::milliseconds elapsed)>;

// sink "": append to directory/LPT1.PRN. sink "|command": run the command with /bin/sh -c,
// the bytes on its standard input; it fails when it cannot start, stops reading before it has
// taken all bytes, or exits with a non-zero status (its first line on standard error is added
// to the reason; its standard output is discarded, since it would run over the screen).
// The command runs in a process group of its own; an end signal during the print (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, or Ctrl+C typed in the dialogue) terminates that group, kills
// what is left of it after a grace of 1.5 s, and fails with "Druck abgebrochen".
// Any other sink: a file or device, appended to (a relative name counts from `directory`).
// It is opened without waiting: a pipe without a reader fails at once ("kein Empfänger", as
// when the reader goes away during the print), and a receiver that stops taking bytes is
// waited for only until an end signal comes ("Druck abgebrochen").
// Where nobody watches the end signals (the batch mode), a print catches them while it runs,
// ends as above, and then lets the signal end the program.
PrintResult SendToPrinter(std::string_view bytes, const std::string& sink,
                          const std::filesystem::path& directory, const PrintWatch& watch = {});

// The sink named by MULVORAK_PRINTER, "" when it is not set.
std::string PrinterSinkFromEnvironment();
// The report format the printer takes, as MULVORAK_PRINT_FORMAT names it; "" when not set.
std::string PrintFormatFromEnvironment();

}  // namespace mulvorak
