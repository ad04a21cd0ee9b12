// The man pages, English and German, as man renders them: no formatting warnings, the usual
// sections, every option that --help names and every variable the program reads, so that the
// pages keep up with the command line, and the same options and commands in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

// The page of one language: its file and the headings of its sections.
struct Page {
  const char* file;
  std::vector<const char*> sections;  // the keys' section, then the files' section last
};
const Page kPages[] = {
    {"mulvorak.1",
     {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "EXIT STATUS", "EXAMPLES",
      "COPYRIGHT", "KEYS", "FILES"}},
    {"mulvorak.de.1",
     {"NAME", "ÜBERSICHT", "BESCHREIBUNG", "OPTIONEN", "UMGEBUNG", "EXIT-STATUS", "BEISPIELE",
      "COPYRIGHT", "TASTEN", "DATEIEN"}},
};

// The page as plain text without hyphenation, so that every name appears whole; what man
// warns of goes to `warnings`.
std::string Rendered(const char* file, std::string& warnings) {
  const std::string page =
      (std::filesystem::path(MULVORAK_TESTS_DIR).parent_path() / "docs" / file).string();
  TempDir dir;
  const auto warningFile = dir.path() / "warnings";
  const std::string text = Output("MANWIDTH=200 LC_ALL=C.UTF-8 man --warnings --nh --nj -l '" +
                                  page + "' 2>'" + warningFile.string() + "'");
  warnings = ReadBytes(warningFile);
  return text;
}

// Every "--option" a text names.
std::set<std::string> LongOptions(const std::string& text) {
  std::set<std::string> options;
  const std::regex option("--[a-z]+");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  return options;
}

// The command lines of the page's examples (the section under `heading`), as they read in
// either language.
std::vector<std::string> CommandLines(const std::string& text, const std::string& heading) {
  std::vector<std::string> lines;
  const std::size_t section = text.find("\n" + heading + "\n");
  if (section == std::string::npos) return lines;
  std::istringstream in(text.substr(section, text.find("\nCOPYRIGHT\n", section) - section));
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos &&
        (line.compare(start, 9, "mulvorak ") == 0 ||
         line.compare(start, 17, "MULVORAK_PRINTER=") == 0 || line.compare(start, 3, "cp ") == 0))
      lines.push_back(line.substr(start));
  }
  return lines;
}

TEST(ManPage, BothLanguagesRenderWithoutWarningsAndNameEveryOptionKeyAndVariable) {
  if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "man is not installed";
  const std::string help = Output(std::string("'") + MULVORAK_BINARY + "' --help");
  const std::set<std::string> helpOptions = LongOptions(help);
  ASSERT_GE(helpOptions.count("--print"), 1u) << help;
  std::string warnings;
  const std::string english = Rendered(kPages[0].file, warnings);
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.file);
    const std::string text = Rendered(page.file, warnings);
    EXPECT_EQ(warnings, "");
    for (const char* section : page.sections)
      EXPECT_NE(text.find(std::string("\n") + section + "\n"), std::string::npos) << section;
    for (const std::string& name : helpOptions)
      EXPECT_NE(text.find(name), std::string::npos) << name;
    // The keys of the dialogue, F10 of the result screens included.
    const std::size_t keys = text.find(std::string("\n") + page.sections[8] + "\n");
    const std::size_t files = text.find(std::string("\n") + page.sections[9] + "\n");
    ASSERT_LT(keys, files);
    for (const char* key : {"Esc", "F1", "F7", "F8", "F9", "F10", "PgDn"})
      EXPECT_NE(text.substr(keys, files - keys).find(key), std::string::npos) << key;
    for (const char* variable : {"MULVORAK_PRINTER", "MULVORAK_PRINT_FORMAT", "TERM"})
      EXPECT_NE(text.find(variable), std::string::npos) << variable;
    for (const char* path :
         {"/usr/share/mulvorak/examples/BEISPIEL.ZUB", "/usr/share/doc/mulvorak/README.md",
          "/usr/share/doc/mulvorak/copyright"})
      EXPECT_NE(text.find(path), std::string::npos) << path;
    // The same content: the same options, and the same commands in the examples.
    EXPECT_EQ(LongOptions(text), LongOptions(english));
    EXPECT_EQ(CommandLines(text, page.sections[6]), CommandLines(english, kPages[0].sections[6]));
    EXPECT_GE(CommandLines(text, page.sections[6]).size(), 10u);
  }
}

}  // namespace
}  // namespace mulvorak
