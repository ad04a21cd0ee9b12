// The real binary under a pseudo-terminal: a whole calculation typed by hand, saving,
// printing, and how the program leaves the terminal at its end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>

#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

// Every line of a saved input file: a value in double quotes, then CR LF.
int CountDataLines(const std::string& bytes, std::string& problem) {
  int lines = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      problem = "last line without CR LF";
      return lines;
    }
    const std::string line = bytes.substr(start, end - start);
    if (line.size() < 2 || line.front() != '"' || line.back() != '"' ||
        line.find_first_of("\"\r\n", 1) != line.size() - 1) {
      problem = "line " + std::to_string(lines + 1) + " is not one quoted value: " + line;
      return lines;
    }
    ++lines;
    start = end + 2;
  }
  return lines;
}

TEST(DialogueInTerminal, ExampleTankTypedIntoNewFileSavedPrintedAndLeftWithEsc) {
  TempDir work("walk"), printerDir("printer");
  const auto printerFile = printerDir.path() / "report.prn";
  TmuxSession s({work.path(), {{"MULVORAK_PRINTER", printerFile.string()}}});

  ASSERT_TRUE(StartNewFile(s, "tank"));  // typed in lower case: the file is TANK.ZUB
  ASSERT_TRUE(TypeExampleTankToW10(s));
  EXPECT_TRUE(s.WaitForText("alpha-NB-mb"));

  s.Keys({"F7"});
  const auto saved = work.path() / "TANK.ZUB";
  ASSERT_TRUE(s.WaitUntil([&](const Rows&) { return std::filesystem::exists(saved); },
                          "TANK.ZUB to be saved"));
  const std::string bytes = ReadBytes(saved);
  std::string problem;
  EXPECT_EQ(CountDataLines(bytes, problem), 200) << problem;
  // The reviewed file of the example tank: lines 13 to 16 as typed ("1250    ", "8       ",
  // "0.3     ", "1.0     "), the defaults of W-2 and W-3, the three answers "N".
  EXPECT_EQ(bytes, ExampleTankFile());
  ASSERT_TRUE(WaitForScreen(s, "Menü W10", "F7Speich"));  // the same bar again after saving

  s.Keys({"F8"});
  // The report's own bar: F8 "Druck" and F9 "Ende", no "Speich" any more.
  ASSERT_TRUE(s.WaitUntil(
      [](const Rows& rows) {
        return rows[0].find("F8Druck") != std::string::npos &&
               rows[0].find("F7Speich") == std::string::npos;
      },
      "the report's key bar"));
  ASSERT_TRUE(std::filesystem::exists(printerFile)) << s.Dump();
  EXPECT_FALSE(std::filesystem::exists(work.path() / "LPT1.PRN"));
  const ProcessResult batch =
      RunProcess({kBinary.string(), "--print", "TANK", "-o", "-", "--date", TodayText()},
                 CleanEnvironment(), work.path());
  ASSERT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(ReadBytes(printerFile), batch.out) << "F8 and --print differ";

  s.Keys({"F2"});  // back into the calculation, at W-1 with the values of the tank
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1"));
  EXPECT_NE(s.Row(13).find("1250"), std::string::npos) << s.Dump();
  s.Keys({"Escape"});  // Esc in a mask ends the program without saving
  ASSERT_TRUE(EndsRestored(s, 0));
  EXPECT_EQ(ReadBytes(saved), bytes);
}

TEST(DialogueInTerminal, EscInTheStartMaskEndsAndRestoresTheTerminal) {
  TempDir work("esc");
  TmuxSession s({work.path(), {}});
  ASSERT_TRUE(WaitForScreen(s, "Menü A"));
  s.Type("Halle 3");  // typed but never accepted
  s.Keys({"Escape"});
  ASSERT_TRUE(EndsRestored(s, 0));
  EXPECT_TRUE(FolderContents(work.path()).empty()) << "Esc wrote a file";
}

TEST(DialogueWithoutTerminal, SaysSoOnStandardErrorAndFails) {
  TempDir work("notty");
  const ProcessResult run = RunProcess({kBinary.string()}, CleanEnvironment(), work.path());
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("Terminal"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty()) << "no screen output without a terminal: " << run.out;
}

// An existing file that cannot be read ends the run through the fatal-error handler: its
// message stays until a key, the program then ends with a failure status, and the terminal
// is restored all the same. The file or folder is left as it was.
struct UnreadableCase {
  const char* what;
  void (*make)(const std::filesystem::path& dir);
  int row;  // of the message; 0: written at the cursor, wherever it stands
  const char* message;
};

void MakeNothing(const std::filesystem::path&) {}
void MakeEmptyFile(const std::filesystem::path& dir) { WriteBytes(dir / "TANK.ZUB", ""); }
void MakeFolder(const std::filesystem::path& dir) {
  std::filesystem::create_directory(dir / "TANK.ZUB");
  WriteBytes(dir / "TANK.ZUB" / "inside", "kept");
}

// Files that are no input file: reading them would block or never end, or fill the memory.
void MakePipe(const std::filesystem::path& dir) { ::mkfifo((dir / "TANK.ZUB").c_str(), 0644); }
void MakeLinkToZero(const std::filesystem::path& dir) {
  std::filesystem::create_symlink("/dev/zero", dir / "TANK.ZUB");
}
void MakeHugeFile(const std::filesystem::path& dir) {
  WriteBytes(dir / "TANK.ZUB", ExampleTankFile() + std::string(2 << 20, ' '));
}

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.what; }

class UnreadableExistingFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableExistingFile, ShowsTheFatalMessageThenEndsWithTheTerminalRestored) {
  const UnreadableCase& c = GetParam();
  TempDir work("fatal");
  c.make(work.path());
  const auto before = FolderContents(work.path());
  TmuxSession s({work.path(), {}});
  ASSERT_TRUE(WaitForScreen(s, "Menü A"));
  s.Keys({"Enter", "Enter"});
  s.Type("W");
  s.Keys({"Enter"});
  s.Type("tank");
  s.Keys({"Enter", "Enter"});
  ASSERT_TRUE(c.row != 0 ? s.WaitForRow(c.row, c.message) : s.WaitForFlowingText(c.message));
  s.Keys({"Enter"});
  int status = -1;
  ASSERT_TRUE(s.WaitForExit(status));
  EXPECT_NE(status, 0);
  EXPECT_TRUE(TerminalRestored(s));
  EXPECT_EQ(FolderContents(work.path()), before);
  if (std::filesystem::is_directory(work.path() / "TANK.ZUB")) {
    EXPECT_EQ(ReadBytes(work.path() / "TANK.ZUB" / "inside"), "kept");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnreadableExistingFile,
    ::testing::Values(
        // Fatal code 53 at row 21, column 7.
        UnreadableCase{"missing", MakeNothing, 21,
                       " Diese Eingabe-Datei ist nicht vorhanden; das Programm wird beendet "},
        // The unexpected-error message with the codes of platform/files.hpp: 62 nothing to
        // read, 75 the name is a folder.
        UnreadableCase{"empty", MakeEmptyFile, 0, "Unerwarteter Fehler :  Fehler-Code =  62 ,"},
        UnreadableCase{"folder", MakeFolder, 0, "Unerwarteter Fehler :  Fehler-Code =  75 ,"},
        // 54 not a regular file, 63 larger than any input file.
        UnreadableCase{"pipe", MakePipe, 0, "Unerwarteter Fehler :  Fehler-Code =  54 ,"},
        UnreadableCase{"device", MakeLinkToZero, 0, "Unerwarteter Fehler :  Fehler-Code =  54 ,"},
        UnreadableCase{"huge", MakeHugeFile, 0, "Unerwarteter Fehler :  Fehler-Code =  63 ,"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mulvorak::e2e
