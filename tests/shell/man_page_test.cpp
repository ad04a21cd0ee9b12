// The man page as man renders it: no formatting warnings, the usual sections, and every option
// that --help names and every variable the program reads, so that the page keeps up with the
// command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

TEST(ManPage, RendersWithoutWarningsAndNamesEveryOptionAndVariable) {
  if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "man is not installed";
  const std::string page =
      (std::filesystem::path(MULVORAK_TESTS_DIR).parent_path() / "docs" / "mulvorak.1").string();
  TempDir dir;
  const auto warnings = dir.path() / "warnings";
  // Plain text without hyphenation, so that every name appears whole.
  const std::string text = Output("MANWIDTH=200 LC_ALL=C.UTF-8 man --warnings --nh --nj -l '" +
                                  page + "' 2>'" + warnings.string() + "'");
  EXPECT_EQ(ReadBytes(warnings), "");
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES",
                              "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"})
    EXPECT_NE(text.find(std::string("\n") + section + "\n"), std::string::npos) << section;

  const std::string help = Output(std::string("'") + MULVORAK_BINARY + "' --help");
  std::set<std::string> options;
  const std::regex option("--[a-z]+");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator();
       ++it)
    options.insert(it->str());
  EXPECT_GE(options.count("--print"), 1u) << help;
  for (const std::string& name : options) EXPECT_NE(text.find(name), std::string::npos) << name;
  // The keys of the dialogue, F10 of the result screens included.
  const std::size_t keys = text.find("\nKEYS\n"), files = text.find("\nFILES\n");
  ASSERT_LT(keys, files);
  for (const char* key : {"Esc", "F1", "F7", "F8", "F9", "F10"})
    EXPECT_NE(text.substr(keys, files - keys).find(key), std::string::npos) << key;
  for (const char* variable : {"MULVORAK_PRINTER", "MULVORAK_PRINT_FORMAT", "TERM"})
    EXPECT_NE(text.find(variable), std::string::npos) << variable;
}

}  // namespace
}  // namespace mulvorak
