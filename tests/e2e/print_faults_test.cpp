// Printing that cannot succeed, in the real program: " Druck nicht möglich: " with the reason
// on row 21 until a key, then the report's key bar with everything kept; the input file is
// untouched. And a printer command that stops reading early must not take the program down.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

constexpr int kMessageRow = 21;

bool ReportBarShown(const Rows& rows) {
  return rows[0].find("F8Druck") != std::string::npos &&
         rows[0].find("F9Ende") != std::string::npos &&
         rows[0].find("F7Speich") == std::string::npos;
}

// The report's F2 leads back into the calculation at W-1 with the tank's values; Esc there
// ends the program normally.
void BackToW1AndEnd(TmuxSession& s) {
  s.Keys({"F2"});
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1"));
  EXPECT_NE(s.Row(13).find("1250"), std::string::npos) << s.Dump();
  s.Keys({"Escape"});
  ASSERT_TRUE(EndsRestored(s, 0));
}

struct PrintFaultCase {
  const char* what;
  const char* sink;         // MULVORAK_PRINTER; "@" stands for the test's own folder
  const char* reason;       // after " Druck nicht möglich: "
  const char* format = "";  // MULVORAK_PRINT_FORMAT, "" unset
  bool noFonts = false;     // fontconfig knows no font at all
  bool fifo = false;        // the sink is a pipe in the folder that nobody reads
};

// A fontconfig configuration without any font folder, in `dir`: FONTCONFIG_FILE=its path.
std::string ConfigWithoutFonts(const std::filesystem::path& dir) {
  const auto path = dir / "keine-schriften.conf";
  WriteBytes(path, "<fontconfig></fontconfig>\n");
  return path.string();
}

void PrintTo(const PrintFaultCase& c, std::ostream* os) { *os << c.what; }

class PrintFault : public ::testing::TestWithParam<PrintFaultCase> {};

TEST_P(PrintFault, IsShownUntilAKeyThenTheReportBarKeepsEverything) {
  const PrintFaultCase& c = GetParam();
  TempDir work("print");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  std::string sink = c.sink;
  if (sink == "@") sink = work.path().string();
  std::map<std::string, std::string> env = {{"MULVORAK_PRINTER", sink}};
  if (*c.format) env["MULVORAK_PRINT_FORMAT"] = c.format;
  if (c.noFonts) env["FONTCONFIG_FILE"] = ConfigWithoutFonts(work.path());
  if (c.fifo) {
    ASSERT_EQ(::mkfifo((work.path() / sink).c_str(), 0644), 0);
  }
  const auto before = FolderContents(work.path());

  TmuxSession s({work.path(), env});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(AcceptLoadedTankToW10(s));
  const std::string rowBefore = s.Row(kMessageRow);
  s.Keys({"F8"});
  ASSERT_TRUE(s.WaitForRow(kMessageRow, std::string(" Druck nicht möglich: ") + c.reason));
  s.Keys({"Enter"});
  ASSERT_TRUE(s.WaitUntil(ReportBarShown, "the report's key bar"));
  EXPECT_EQ(s.Row(kMessageRow), rowBefore) << "the message was not removed";
  BackToW1AndEnd(s);
  EXPECT_EQ(FolderContents(work.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrintFault,
    ::testing::Values(
        // A printer file in a folder that does not exist (relative: from the current folder).
        PrintFaultCase{"FolderMissing", "nirgends/drucker.prn",
                       "Druckausgabe nicht möglich (Datei nicht vorhanden)"},
        PrintFaultCase{"PrinterIsAFolder", "@", "Druckausgabe nicht möglich (Name ist ein Ordner)"},
        PrintFaultCase{"CommandFalse", "|false", "Druckbefehl fehlgeschlagen (Status 1)"},
        PrintFaultCase{"CommandExit3", "|exit 3", "Druckbefehl fehlgeschlagen (Status 3)"},
        // The command's first line on standard error tells the user why.
        PrintFaultCase{"CommandSaysWhy", "|cat >/dev/null; echo 'Drucker offline' >&2; exit 2",
                       "Druckbefehl fehlgeschlagen (Status 2): Drucker offline"},
        PrintFaultCase{"CommandMissing", "|kein-solcher-druckbefehl",
                       "Druckbefehl fehlgeschlagen (Status 127)"},
        // The PDF is made before anything reaches the printer: without its font nothing does.
        PrintFaultCase{"PdfWithoutItsFont", "|cat > bericht.pdf",
                       "Schrift DejaVu Sans nicht gefunden", "pdf", true},
        // A printer pipe without a reader: opening it must not wait for one.
        PrintFaultCase{"PipeWithoutReader", "DRUCKER", "kein Empfänger", "", false, true}),
    [](const auto& info) { return std::string(info.param.what); });

// A command that takes 10 bytes and exits: the report (about 5.5 KB) usually fits into the
// pipe before the command ends, so the program cannot always tell; what it must never do is
// die of SIGPIPE. Either the report bar comes straight back, or after the refusal message.
TEST(PrintCommandEndsEarly, TheProgramSurvivesAndKeepsItsBar) {
  TempDir work("head");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  TmuxSession s({work.path(), {{"MULVORAK_PRINTER", "|head -c 10 >/dev/null"}}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(AcceptLoadedTankToW10(s));
  for (int round = 0; round < 5; ++round) {  // F8 at the report bar prints again
    s.Keys({"F8"});
    bool refused = false;
    ASSERT_TRUE(s.WaitUntil(
        [&](const Rows& rows) {
          refused = rows[kMessageRow - 1].find(
                        " Druck nicht möglich: Druckbefehl hat nicht alle Daten angenommen") !=
                    std::string::npos;
          return refused || (ReportBarShown(rows) && !ExitShown(rows));
        },
        "the report bar or the refusal"));
    if (refused) {
      s.Keys({"Enter"});
      ASSERT_TRUE(s.WaitUntil(ReportBarShown, "the report's key bar"));
    }
    ASSERT_FALSE(ExitShown(s.Capture(true))) << s.Dump();
  }
  BackToW1AndEnd(s);
}

// The control case: a command that takes everything gets exactly the bytes of --print, in
// the format MULVORAK_PRINT_FORMAT names (the PDF with the report's date as its creation
// date, so that the two files are comparable byte for byte).
TEST(PrintCommand, ReceivesTheSameBytesAsTheBatchPrint) {
  struct Case {
    const char* format;              // MULVORAK_PRINT_FORMAT, "" unset
    std::vector<std::string> batch;  // --print options beyond the date; the report in out.*
  };
  const Case cases[] = {
      {"", {"-o", "out.prn"}},
      {"text", {"--format", "text", "-o", "out.txt"}},
      {"pdf", {"-o", "out.pdf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    TempDir work("cat");
    WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
    const auto copy = work.path() / "copy";
    std::map<std::string, std::string> env = {
        {"MULVORAK_PRINTER", "|cat > '" + copy.string() + "'"}};
    if (*c.format) env["MULVORAK_PRINT_FORMAT"] = c.format;
    TmuxSession s({work.path(), env});
    ASSERT_TRUE(OpenExistingFile(s, "tank"));
    ASSERT_TRUE(AcceptLoadedTankToW10(s));
    s.Keys({"F8"});
    ASSERT_TRUE(s.WaitUntil(ReportBarShown, "the report's key bar"));
    std::vector<std::string> args = {kBinary.string(), "--print", "TANK", "--date", TodayText()};
    args.insert(args.end(), c.batch.begin(), c.batch.end());
    const ProcessResult batch = RunProcess(args, CleanEnvironment(), work.path());
    ASSERT_EQ(batch.status, 0) << batch.err;
    const std::string printed = ReadBytes(copy);
    EXPECT_EQ(printed, ReadBytes(work.path() / c.batch.back()));
    EXPECT_GT(printed.size(), 5000u);
    EXPECT_EQ(ReadBytes(work.path() / "TANK.ZUB"), ExampleTankFile());
  }
}

// The batch print to a pipe that nobody reads, as the printer or as -o: refused at once.
TEST(PrintToPipe, WithoutAReaderTheBatchPrintFailsAtOnce) {
  TempDir work("fifo");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  ASSERT_EQ(::mkfifo((work.path() / "DRUCKER").c_str(), 0644), 0);
  const auto before = FolderContents(work.path());
  auto env = CleanEnvironment();
  env["MULVORAK_PRINTER"] = "DRUCKER";
  const struct {
    std::vector<std::string> options;
    const char* err;
  } cases[] = {
      {{}, "mulvorak: Druck nicht möglich (MULVORAK_PRINTER=DRUCKER): kein Empfänger\n"},
      {{"-o", "DRUCKER"}, "mulvorak: DRUCKER: kein Empfänger\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"timeout", "10", kBinary.string(), "--print", "TANK"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProcessResult r = RunProcess(args, env, work.path());
    EXPECT_EQ(r.status, 1) << "124: it waited for a reader";
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(FolderContents(work.path()), before);
}

// The batch print of a PDF without its font: status 1 with the reason, no file written.
TEST(PrintPdf, WithoutItsFontFailsAndWritesNothing) {
  TempDir work("nofont");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  auto env = CleanEnvironment();
  env["FONTCONFIG_FILE"] = ConfigWithoutFonts(work.path());
  const auto before = FolderContents(work.path());
  const ProcessResult r =
      RunProcess({kBinary.string(), "--print", "TANK", "-o", "bericht.pdf"}, env, work.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "mulvorak: Schrift DejaVu Sans nicht gefunden\n");
  EXPECT_EQ(FolderContents(work.path()), before);
}

}  // namespace
}  // namespace mulvorak::e2e
