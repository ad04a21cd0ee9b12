// Mulvorak: the dialogue without arguments, the batch commands (--print, --json, --plot,
// --design, --sweep) with them, the web front end with --serve (a program of its own, which
// this one hands the call over to).
#include <unistd.h>

#include <cerrno>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "data/blanks.hpp"
#include "platform/clock.hpp"
#include "platform/cp437.hpp"
#include "platform/ncurses_terminal.hpp"
#include "platform/printer.hpp"
#include "screens/program_state.hpp"
#include "shell/batch.hpp"
#include "shell/dialogue.hpp"
#include "shell/emergency_copy.hpp"
#include "report/report_document.hpp"

namespace {

int RunDialogueInTerminal() {
  using namespace mulvorak;
  std::string error;
  DialogueOutcome outcome;
  {
    auto terminal = NcursesTerminal::Open(error);
    if (!terminal) {
      std::cerr << "mulvorak: " << error << "\n"
                << "Ohne Terminal: mulvorak --print NAME oder mulvorak --json NAME "
                   "(mulvorak --help)\n";
      return 1;
    }
    ProgramState state;
    state.today = FormatDate(Today());
    state.printer = PrinterSinkFromEnvironment();
    state.printFormat = PrintFormatFromEnvironment();
    const ReportSigners signers = SignersFromEnvironment();
    state.reportAuthor = signers.author;
    state.reportChecker = signers.checker;
    Console console(*terminal);
    terminal->SetEmergencyCopy([&] { return EmergencyCopyOf(state, console); });
    outcome = RunDialogue(console, state);
  }  // the terminal is restored here
  if (outcome.failureCode != 0)
    std::cerr << "mulvorak: " << Cp437ToUtf8(WithoutFramingBlanks(outcome.failureText)) << "\n";
  return outcome.exitStatus;
}

// The web front end's program (mulvorak-serve: its HTTP and TLS libraries stay out of every
// other call) takes over this process with the same arguments: installed, it is in libexec
// (MULVORAK_SERVER_FROM_BINDIR, from the folder of this program), in the build folder beside
// this program. Returns only when neither can be started.
int HandOverToServer(char** argv) {
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const std::filesystem::path installed = folder / MULVORAK_SERVER_FROM_BINDIR;
  int failure = ENOENT;
  for (const std::filesystem::path& server : {installed, folder / "mulvorak-serve"}) {
    execv(server.c_str(), argv);
    if (errno != ENOENT) failure = errno;
  }
  std::cerr << "mulvorak: der Web-Server ist nicht zu starten ("
            << installed.lexically_normal().string() << ": " << std::strerror(failure) << ")\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mulvorak;
  // A write beyond the file-size limit (ulimit -f) fails with EFBIG and is reported like a
  // full disk; by default the signal would end the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    if (!IsBatchCommand(argc)) return RunDialogueInTerminal();
    if (IsServeCommand(argc, argv)) return HandOverToServer(argv);
    BatchEnvironment env;
    env.directory = ".";
    env.printer = PrinterSinkFromEnvironment();
    env.printFormat = PrintFormatFromEnvironment();
    env.signers = SignersFromEnvironment();
    env.today = FormatDate(Today());
    env.threads = 0;  // the usable CPUs, asked by a study
    env.errIsTerminal = isatty(STDERR_FILENO) == 1;
    env.outIsTerminal = isatty(STDOUT_FILENO) == 1;
    if (const char* ccx = std::getenv("MULVORAK_CCX"); ccx && *ccx) env.ccx = ccx;
    return RunCommandLine(argc, argv, env, std::cout, std::cerr);
  } catch (const std::exception& e) {
    RestoreTerminalNow();
    std::cerr << "mulvorak: unerwarteter Fehler: " << e.what() << "\n";
    return 1;
  }
}
