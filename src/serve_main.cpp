// mulvorak-serve: the web front end, the program that `mulvorak --serve` hands its call over
// to (same arguments), so that the HTTP server and its TLS libraries are loaded by this
// program alone.
#include <csignal>
#include <exception>
#include <iostream>

#include "web/serve_command.hpp"

int main(int argc, char** argv) {
  using namespace mulvorak;
  // A write beyond the file-size limit (ulimit -f) fails with EFBIG and is reported like a
  // full disk; by default the signal would end the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return RunServeCommand(argc, argv, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "mulvorak: unerwarteter Fehler: " << e.what() << "\n";
    return 1;
  }
}
