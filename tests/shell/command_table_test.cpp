// The batch command table: --help shows every row's lines in table order, and the
// abbreviation rule weighs the options of every row, whichever group parses the call.
#include "shell/command_table.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

TEST(CommandTable, HelpShowsEveryRowsLinesInTableOrder) {
  const BatchEnvironment env;
  const CallResult help = CallCommandLine({"--help"}, env);
  ASSERT_EQ(help.status, kExitOk) << help.err;
  ASSERT_TRUE(help.out.starts_with("Aufruf:\n")) << help.out;
  std::size_t at = 0;
  for (const BatchCommand* command : BatchCommands()) {
    SCOPED_TRACE(std::string(command->name));
    const std::string lines = command->usage();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.ends_with("\n"));
    // Each row's lines start with its own call.
    EXPECT_NE(lines.find("mulvorak --" + std::string(command->name)), std::string::npos) << lines;
    const std::size_t found = help.out.find(lines, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order in:\n" << help.out;
    at = found + lines.size();
  }
  // The commands that parse their own options show the same text.
  EXPECT_EQ(CallCommandLine({"--check", "--help"}, env).out, help.out);
}

TEST(CommandTable, AnAbbreviationIsJudgedOverTheOptionsOfEveryRow) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      // Candidates of the report commands, the studies and --check, in table order.
      {{"--c", "tank"}, "mehrdeutig: --c (--case, --checker, --csv, --count, --check)"},
      // --verbose of --selftest makes --ver ambiguous in a sweep's call as well.
      {{"--sweep", "tank", "--vary", "t-I=8:8:1", "--ver"},
       "mehrdeutig: --ver (--version, --verbose)"},
      {{"--print", "tank", "--ch"}, "mehrdeutig: --ch (--checker, --check)"},
      // Unique over all rows, but no option of the group that parses the call.
      {{"--print", "tank", "--co"}, "unbekannte Option: --co"},
      {{"--design", "tank", "--sk"}, "unbekannte Option: --sk"},
      // --selftest is named in full; --serve is no option of the batch commands.
      {{"--json", "tank", "--se"}, "unbekannte Option: --se"},
      {{"--print", "tank", "--serve"}, "unbekannte Option: --serve"},
  };
  const BatchEnvironment env;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CallResult r = CallCommandLine(c.args, env);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "mulvorak: " + c.message + "\nHilfe: mulvorak --help\n");
  }
}

}  // namespace
}  // namespace mulvorak
