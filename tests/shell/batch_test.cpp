// The command line of the built program: --json and --print of an input file give the same
// bytes as the library (and, for --print, as the dialogue's F8), failed checks exit with 2,
// missing or unreadable files and printer failures with 1, wrong calls with 64.
#include "shell/batch.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/json_of_lines.hpp"
#include "common/example_tank.hpp"
#include "platform/cp437.hpp"
#include "data/blanks.hpp"
#include "data/mask_checks.hpp"
#include "study/staged_run.hpp"
#include "shell/check_command.hpp"
#include "shell/report_dialogue.hpp"
#include "data/digest.hpp"
#include "report/system_sketch.hpp"
#include "screens/allowable_screen.hpp"
#include "screens/assembly_screen.hpp"
#include "screens/intermediate_screen.hpp"
#include "screens/section_force_screen.hpp"
#include "screens/verification_screen.hpp"
#include "report/report.hpp"
#include "report/report_forms.hpp"
#include "report/ring_picture.hpp"
#include "shell/dialogue.hpp"
#include "report/report_document.hpp"
#include "study/selftest.hpp"
#include "shell_test_support.hpp"

#include <nlohmann/json.hpp>

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

struct Result {
  int status = -1;
  std::string out, err;
};

// Runs the built program in a folder with the given arguments and extra environment, no
// standard input, and its output captured in files.
Result RunProgram(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                  const std::vector<std::string>& env = {}) {
  const auto outPath = cwd / ".stdout", errPath = cwd / ".stderr";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    unsetenv("MULVORAK_PRINTER");
    unsetenv("MULVORAK_PRINT_FORMAT");
    unsetenv("MULVORAK_AUTHOR");
    unsetenv("MULVORAK_CHECKER");
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv{const_cast<char*>(MULVORAK_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(MULVORAK_BINARY, argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  Result r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  r.out = ReadBytes(outPath);
  r.err = ReadBytes(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return r;
}

// The text of a PDF's first page (pdftotext).
std::string ToolText(const std::filesystem::path& pdf) {
  std::string out;
  FILE* pipe = ::popen(("pdftotext -l 1 -layout '" + pdf.string() + "' -").c_str(), "r");
  char buffer[4096];
  for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  EXPECT_TRUE(pipe && ::pclose(pipe) == 0);
  return out;
}

// The report the library builds for a file's lines and a date, as --print must write it; the
// PDF form's cover also names the file read (its change and digest).
std::string ReportOf(const std::string& name, const LineArray& lines, const std::string& date,
                     ReportFormat format = ReportFormat::kCp437,
                     const std::filesystem::path& file = {}) {
  const InputChainResult run = RunInputChain(lines, kOneTank);  // as --print runs it
  EXPECT_TRUE(run.Passed());
  ReportInput input;
  input.values = run.values;
  input.results = run.results() ? *run.results() : CalculationResults{};
  input.projectText = lines[1];
  input.positionText = lines[2];
  input.dataFileName = name;
  input.date = date;
  input.texts = MakeTextTable();
  if (!file.empty()) input.document = ReportDocumentOf(ReadWholeFile(file), {}, "");
  if (!file.empty() && format == ReportFormat::kPdf) input.document.verification = SelfTestLine();
  return RenderReport(input, format);
}

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(dir.path() / "TANK.ZUB", ExampleTankBytes()); }
  TempDir dir;
};

TEST_F(BatchTest, JsonIsTheLibrarysJsonOfTheFileWhateverTheNameIsTyped) {
  const std::string expected = JsonOfLines("TANK.ZUB", Lines(ExampleTankBytes())).json;
  ASSERT_NE(expected.find("\"file\": \"TANK.ZUB\""), std::string::npos);
  for (const char* typed : {"tank", "TANK", "Tank.zub", "TANK.ZUB"}) {
    SCOPED_TRACE(typed);
    const Result r = RunProgram(dir.path(), {"--json", typed});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(BatchTest, PrintWritesTheReportToAFileToStandardOutputOrToThePrinter) {
  const std::string report = ReportOf("TANK.ZUB", Lines(ExampleTankBytes()), "01.02.2003");
  Result r =
      RunProgram(dir.path(), {"--print", "tank", "-o", "bericht.prn", "--date", "01.02.2003"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.path() / "bericht.prn"), report);

  r = RunProgram(dir.path(), {"--print", "tank", "-o", "-", "--date", "01.02.2003"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, report);

  // A device takes the bytes like the printer (a file would be replaced atomically, which a
  // device cannot be).
  r = RunProgram(dir.path(), {"--print", "tank", "-o", "/dev/null", "--date", "01.02.2003"});
  EXPECT_EQ(r.status, 0) << r.err;

  // Without -o the report is appended to LPT1.PRN, or to the sink MULVORAK_PRINTER names.
  RunProgram(dir.path(), {"--print", "tank", "--date", "01.02.2003"});
  RunProgram(dir.path(), {"--print", "tank", "--date", "01.02.2003"});
  EXPECT_EQ(ReadBytes(dir.path() / "LPT1.PRN"), report + report);
  r = RunProgram(dir.path(), {"--print", "tank", "--date", "01.02.2003"},
                 {"MULVORAK_PRINTER=|cat > gedruckt.prn"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.path() / "gedruckt.prn"), report);
}

// Answers keys from the screen once its script has run out, up to a budget of keys.
class DrivenTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  std::function<Key(const Screen&)> decide;
  int budget = 300;
  Key ReadKey(const Screen& screen) override {
    if (Remaining() > 0) return HeadlessTerminal::ReadKey(screen);
    if (--budget < 0) throw KeyScriptExhausted();
    return decide(screen);
  }
};

// The dialogue on an input file of the folder, walked as a user who only presses PgDn: at the
// W10 bar F8 prints (to dialog.prn), F2 then goes back into the calculation, and Esc leaves
// mask W-1 when it comes again after a computation. Every screen is kept under its title
// (the first of each).
struct DialogueWalk {
  std::vector<std::string> titles;        // each screen's title when a key was waited for
  std::map<std::string, Screen> screens;  // the first screen of each title (W10 at its own
                                          // bar, not under the report's)
  std::optional<Screen> backInW1;         // W-1 as it came back after a computation
  bool printed = false;
};

DialogueWalk WalkTheDialogue(const std::filesystem::path& dir, const std::string& name,
                             const std::string& printFormat = "", const std::string& author = "") {
  ProgramState state = MakeState(dir);
  state.printer = (dir / "dialog.prn").string();
  state.printFormat = printFormat;
  state.reportAuthor = author;
  std::filesystem::remove(dir / "dialog.prn");
  DrivenTerminal terminal(FillStartMask("", "", "W", name, "") + keys::kEnter);
  DialogueWalk walk;
  bool computed = false;
  terminal.decide = [&](const Screen& screen) {
    const std::string title = Cp437ToUtf8(screen.TextAt(4, 2, 8));
    if (walk.titles.empty() || walk.titles.back() != title) walk.titles.push_back(title);
    walk.screens.try_emplace(title, screen);
    if (!walk.printed && std::filesystem::exists(dir / "dialog.prn")) {
      walk.printed = true;
      return keys::F(2);
    }
    if (title == "Menü W-1" && (computed || walk.printed)) {
      walk.backInW1 = screen;
      return keys::kEsc;
    }
    // Past W-3 the computation has run, whether a result screen follows or W-1 again.
    if (title == "Menü W-3") computed = true;
    return !walk.printed && screen.TextAt(1, 66, 7) == "F8Druck" ? keys::F(8) : keys::kPgDn;
  };
  Console console(terminal);
  EXPECT_EQ(RunDialogue(console, state).exitStatus, 0);
  return walk;
}

// The words after "Maskenzeile N: " of a batch failure on standard error, and N.
std::pair<int, std::string> FailureWords(const std::string& err) {
  const std::string mark = "Maskenzeile ";
  const auto at = err.find(mark);
  if (at == std::string::npos) return {0, ""};
  const auto number = at + mark.size();
  const auto colon = err.find(": ", number);
  const auto end = err.find('\n', colon);
  return {std::stoi(err.substr(number, colon - number)), err.substr(colon + 2, end - colon - 2)};
}

// True when the row shows the words, framed by one blank each, from column 11.
bool ShowsMessage(const Screen& screen, int row, const std::string& words) {
  const std::string framed = " " + words + " ";
  return Cp437ToUtf8(screen.TextAt(row, 11, 70)).rfind(framed, 0) == 0;
}

// Rows 2 to 25 of two screens, characters and attributes (row 1 holds the key bar).
void ExpectSameScreen(const Screen& got, const Screen& want, const std::string& title) {
  for (int row = 2; row <= 25; ++row) {
    EXPECT_EQ(Cp437ToUtf8(got.TextAt(row, 1, 80)), Cp437ToUtf8(want.TextAt(row, 1, 80)))
        << title << " row " << row;
    bool sameAttrs = true;
    for (int col = 1; col <= 80; ++col)
      sameAttrs = sameAttrs && got.At(row, col).attr == want.At(row, col).attr;
    EXPECT_TRUE(sameAttrs) << title << " attributes of row " << row;
  }
}

// The result screens drawn from the batch mode's run of the same lines, under their titles.
std::map<std::string, Screen> ResultScreensOf(const InputChainResult& run, std::string_view file) {
  const CalculationResults& r = *run.results();
  const WorkingValues& v = run.values;
  std::map<std::string, Screen> screens;
  const auto draw = [&](const char* title, auto&& paint) {
    TextTable texts = MakeTextTable();
    paint(screens[title], texts);
  };
  draw("Menü W-4",
       [&](Screen& s, TextTable& t) { DrawIntermediateScreen(s, t, file, v, r.Normal()); });
  draw("Menü W-5", [&](Screen& s, TextTable& t) {
    DrawSectionForceScreen(s, t, file, HeadingOf(LoadCase::NB), r.Normal());
  });
  if (r.operating[LoadCase::DB]) {
    draw("Menü W-6", [&](Screen& s, TextTable& t) {
      DrawSectionForceScreen(s, t, file, HeadingOf(LoadCase::DB), *r.operating[LoadCase::DB]);
    });
  }
  if (r.operating[LoadCase::WD]) {
    draw("Menü W-7", [&](Screen& s, TextTable& t) {
      DrawSectionForceScreen(s, t, file, HeadingOf(LoadCase::WD), *r.operating[LoadCase::WD]);
    });
  }
  draw("Menü W-8", [&](Screen& s, TextTable& t) { DrawAssemblyScreen(s, t, file, r.assembly); });
  draw("Menü W-9", [&](Screen& s, TextTable& t) {
    DrawAllowableScreen(s, t, file, v, r.allowable, r.longitudinal, r.operating[LoadCase::NB]->wF,
                        r.operating[LoadCase::DB]
                            ? std::optional<float>(r.operating[LoadCase::DB]->wF)
                            : std::nullopt);
  });
  draw("Menü W10", [&](Screen& s, TextTable& t) {
    DrawVerificationScreen(s, t, file, v, r.verification, r.uplift);
  });
  return screens;
}

// Walks the dialogue on TANK.ZUB as it stands in the folder: every result screen equals the
// screen drawn from the batch run of the same lines, and F8 prints the bytes of --print. F2
// after printing goes back into the calculation; the walk that came back to W-1 is returned.
DialogueWalk ExpectDialogueAsBatch(const std::filesystem::path& dir, const LineArray& lines) {
  const InputChainResult run = RunInputChain(lines, kOneTank);  // the dialogue reports one tank
  EXPECT_TRUE(run.Passed());
  if (!run.Passed()) return {};
  const DialogueWalk walk = WalkTheDialogue(dir, "tank");
  EXPECT_TRUE(walk.printed);
  EXPECT_TRUE(walk.backInW1);
  const std::map<std::string, Screen> expected = ResultScreensOf(run, "TANK.ZUB");
  for (const auto& [title, screen] : expected) {
    EXPECT_TRUE(walk.screens.count(title)) << title << " not shown";
    if (walk.screens.count(title)) ExpectSameScreen(walk.screens.at(title), screen, title);
  }
  std::vector<std::string> shown;
  for (const std::string& title : walk.titles)
    if (title >= "Menü W-4") shown.push_back(title);
  EXPECT_EQ(shown.size(), expected.size());

  const Result r = RunProgram(dir, {"--print", "tank", "-o", "batch.prn", "--date", "05.03.2007"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir / "batch.prn"), ReadBytes(dir / "dialog.prn"));
  return walk;
}

TEST_F(BatchTest, TheDialogueShowsAndPrintsWhatTheBatchModeComputes) {
  // Tanks that reach every branch of the computation, each walked through the dialogue; W-1
  // after F2 shows the fields of the file.
  struct Tank {
    const char* what;
    std::vector<std::pair<int, std::string>> lines;  // changed lines of the example tank
  };
  const Tank tanks[] = {
      {"example: p-B, p-P, sand bed, settlement", {}},
      {"ground water below the springline, N-variabel S", {{51, "1000"}, {40, "S"}}},
      {"ground water between springline and crown, N-variabel U", {{51, "2000"}, {40, "U"}}},
      {"ground water above the crown, N-variabel F", {{51, "3000"}, {40, "F"}}},
      {"operating underpressure, t-I 10, F-Setz 2",
       {{32, "-0.01"}, {33, "-0.02"}, {14, "10"}, {63, "2"}}},
      {"test pressure alone, no sand bed or settlement",
       {{32, ""}, {33, "0.02"}, {61, "N"}, {62, ""}}},
  };
  for (const Tank& tank : tanks) {
    SCOPED_TRACE(tank.what);
    LineArray lines = ExampleTankLines();
    for (const auto& [line, text] : tank.lines) lines[line] = text;
    WriteBytes(dir.path() / "TANK.ZUB", WriteDataFile(lines));
    const DialogueWalk walk = ExpectDialogueAsBatch(dir.path(), lines);
    ASSERT_TRUE(walk.backInW1);
    EXPECT_EQ(walk.backInW1->TextAt(13, 3, 8), "1250    ");  // r-I of the file
  }
}

TEST_F(BatchTest, EveryStoredTankOfTheTestsShowsAndPrintsInTheDialogueWhatTheBatchModeComputes) {
  // The input files kept with the tests, the fuzzers' seeds and the shipped example, byte for
  // byte as stored: each one the batch mode computes is walked through the dialogue.
  const std::filesystem::path root = std::filesystem::path(MULVORAK_TESTS_DIR).parent_path();
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"fuzz/corpus", "examples", "tests/e2e/data"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      std::string ext = entry.path().extension().string();
      for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (entry.is_regular_file() && ext == ".ZUB") files.push_back(entry.path());
    }
  std::sort(files.begin(), files.end());
  int computed = 0;
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::string bytes = ReadBytes(file);
    const LineArray lines = Lines(bytes);
    if (!RunInputChain(lines).Passed()) continue;
    WriteBytes(dir.path() / "TANK.ZUB", bytes);
    ExpectDialogueAsBatch(dir.path(), lines);
    ++computed;
  }
  EXPECT_GE(computed, 5) << "too few stored tanks reach the result screens";
}

// The stored input files of the tests, the fuzzers' seeds and the shipped example.
std::vector<std::filesystem::path> StoredTanks() {
  const std::filesystem::path root = std::filesystem::path(MULVORAK_TESTS_DIR).parent_path();
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"fuzz/corpus", "examples", "tests/e2e/data"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      std::string ext = entry.path().extension().string();
      for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (entry.is_regular_file() && ext == ".ZUB") files.push_back(entry.path());
    }
  std::sort(files.begin(), files.end());
  return files;
}

// The dialogue on TANK.ZUB walked with Enter alone to the W10 bar, where F9 ends it (or,
// byReport, F8 prints and F9 ends at the report's bar). Returns the keys read after F9: any
// is the question about changed inputs (answered n) or worse.
int KeysAfterF9(const std::filesystem::path& dir, bool byReport, std::string& question) {
  ProgramState state = MakeState(dir);
  state.printer = (dir / "dialog.prn").string();
  std::filesystem::remove(dir / "dialog.prn");
  DrivenTerminal terminal(FillStartMask("", "", "W", "tank", "") + keys::kEnter);
  bool pressed = false;
  int after = 0;
  terminal.decide = [&](const Screen& screen) {
    if (pressed) {
      if (++after == 1) question = Cp437ToUtf8(screen.TextAt(21, 1, 80));
      return keys::Char('n');
    }
    const bool atW10 = Cp437ToUtf8(screen.TextAt(4, 2, 8)) == "Menü W10";
    if (atW10 && byReport && !std::filesystem::exists(dir / "dialog.prn")) return keys::F(8);
    if (atW10) {
      pressed = true;
      return keys::F(9);
    }
    return keys::kEnter;
  };
  Console console(terminal);
  EXPECT_EQ(RunDialogue(console, state).exitStatus, 0);
  EXPECT_TRUE(pressed) << "the W10 bar was not reached with Enter";
  return after;
}

TEST_F(BatchTest, AWalkWithEnterAloneEndsWithOneF9ForEveryStoredTank) {
  // The masks raise a lower-case choice or answer and turn a comma into a point: read through
  // them, a file typed so is not changed. Each computing tank also with N-variabel in lower
  // case and psi with a comma.
  int walked = 0;
  for (const std::filesystem::path& file : StoredTanks()) {
    const LineArray stored = Lines(ReadBytes(file));
    LineArray loose = stored;
    loose[40] = WithoutTrailingBlanks(loose[40]).empty() ? "u" : loose[40];
    for (char& c : loose[40]) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::replace(loose[35].begin(), loose[35].end(), '.', ',');
    loose[61] = loose[61] == "J" ? "j" : loose[61];
    for (const bool loosened : {false, true}) {
      const LineArray& lines = loosened ? loose : stored;
      if (!RunInputChain(lines).Passed()) continue;
      SCOPED_TRACE(file.string() + (loosened ? " (lower case, comma)" : "") + " N-variabel '" +
                   lines[40] + "' psi '" + lines[35] + "'");
      WriteBytes(dir.path() / "TANK.ZUB", WriteDataFile(lines));
      for (bool byReport : {false, true}) {
        std::string question;
        EXPECT_EQ(KeysAfterF9(dir.path(), byReport, question), 0)
            << (byReport ? "at the report's bar: " : "at the W10 bar: ") << question;
        ++walked;
      }
    }
  }
  EXPECT_GE(walked, 20) << "too few stored tanks reach the W10 bar";
}

TEST_F(BatchTest, TheReadmesFirstBatchCallWorksInTheRepositorysRootAsWritten) {
  // The README's first call through run.sh, its arguments handed to the built program in the
  // repository's root: the report of the shipped example, as --print of that file gives it.
  const std::filesystem::path root = std::filesystem::path(MULVORAK_TESTS_DIR).parent_path();
  const std::string readme = ReadBytes(root / "README.md");
  const std::string call = "`bash tools/run.sh --print ";
  const auto at = readme.find(call);
  ASSERT_NE(at, std::string::npos);
  const auto start = at + call.size() - std::string("--print ").size();
  std::istringstream words(readme.substr(start, readme.find('`', start) - start));
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  ASSERT_GE(args.size(), 2u);
  std::string command = "cd '" + root.string() + "' && '" MULVORAK_BINARY "'";
  for (const std::string& a : args) command += " '" + a + "'";
  const std::string printed = Output(command + " 2>&1");  // nothing is written in the root
  WriteBytes(dir.path() / "BEISPIEL.ZUB", ReadBytes(root / "examples" / "BEISPIEL.ZUB"));
  const Result direct = RunProgram(dir.path(), {"--print", "beispiel", "-o", "-"});
  ASSERT_EQ(direct.status, 0) << direct.err;
  EXPECT_EQ(printed, direct.out) << command;
}

TEST_F(BatchTest, AnInputTheBatchModeRefusesSendsTheDialogueBackToW1WithTheSameWords) {
  // Inputs that pass the masks and fail a stage of the computation: the dialogue shows no
  // screen of a later stage, prints nothing, and W-1 shows the batch mode's words on its row.
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> lines;
    std::vector<std::string> shown;  // the result screens before the failing stage
  };
  const Case cases[] = {
      // f-y-k-I 3E+38 passes the load cases and overflows the allowable stresses.
      {"f-y-k-I 3E+38", {{12, "3E+38"}}, {"Menü W-4", "Menü W-5", "Menü W-8"}},
      // A typed E-S of 1E-12 leaves beta so small that the ring system has a zero pivot.
      {"E-S 1E-12", {{59, "J"}, {60, "1E-12"}}, {}},
      // A settlement of 1E+6 mm on a shell of 1E-8 mm overflows max-M-L.
      {"L-A 1E-8, f-max 1E+6",
       {{17, "1E-8"}, {62, "1E+6"}, {63, "1"}},
       {"Menü W-4", "Menü W-5", "Menü W-8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineArray lines = Lines(ExampleTankBytes());
    for (const auto& [line, text] : c.lines) lines[line] = text;
    WriteBytes(dir.path() / "FALSCH.ZUB", WriteDataFile(lines));

    const Result batch = RunProgram(dir.path(), {"--print", "falsch", "-o", "-"});
    EXPECT_EQ(batch.status, 2);
    EXPECT_NE(batch.err.find("Rechnung abgebrochen, Menü W-1"), std::string::npos) << batch.err;
    const auto [row, words] = FailureWords(batch.err);

    const DialogueWalk walk = WalkTheDialogue(dir.path(), "falsch");
    ASSERT_TRUE(walk.backInW1);
    EXPECT_FALSE(walk.printed);
    std::vector<std::string> results;
    for (const std::string& title : walk.titles)
      if (title >= "Menü W-4") results.push_back(title);
    EXPECT_EQ(results, c.shown);
    EXPECT_TRUE(ShowsMessage(*walk.backInW1, row, words))
        << Cp437ToUtf8(walk.backInW1->TextAt(row, 1, 80)) << "\n"
        << words;
  }
}

// --format wins; without it the extension of -o FILE decides, on the printer
// MULVORAK_PRINT_FORMAT; cp437 otherwise.
TEST_F(BatchTest, PrintChoosesTheReportFormat) {
  const LineArray lines = Lines(ExampleTankBytes());
  const std::string date = "01.02.2003";
  struct Case {
    std::vector<std::string> args, env;
    ReportFormat format;
    std::string file;  // where the report lands: "" standard output
  };
  const Case cases[] = {
      {{"-o", "-", "--format", "text"}, {}, ReportFormat::kText, ""},
      {{"--format", "pdf", "-o", "-"}, {}, ReportFormat::kPdf, ""},
      {{"-o", "bericht.pdf"}, {}, ReportFormat::kPdf, "bericht.pdf"},
      {{"-o", "BERICHT.TXT"}, {}, ReportFormat::kText, "BERICHT.TXT"},
      {{"-o", "bericht.txt", "--format", "cp437"}, {}, ReportFormat::kCp437, "bericht.txt"},
      {{"-o", "bericht.pdf", "--format", "text"}, {}, ReportFormat::kText, "bericht.pdf"},
      // The printer's format is the printer's: -o FILE and standard output keep theirs.
      {{}, {"MULVORAK_PRINT_FORMAT=pdf"}, ReportFormat::kPdf, "LPT1.PRN"},
      {{},
       {"MULVORAK_PRINT_FORMAT=text", "MULVORAK_PRINTER=|cat > lp.txt"},
       ReportFormat::kText,
       "lp.txt"},
      {{"--format", "cp437"}, {"MULVORAK_PRINT_FORMAT=pdf"}, ReportFormat::kCp437, "LPT1.PRN"},
      {{"-o", "-"}, {"MULVORAK_PRINT_FORMAT=pdf"}, ReportFormat::kCp437, ""},
      {{"-o", "bericht.prn"}, {"MULVORAK_PRINT_FORMAT=bogus"}, ReportFormat::kCp437, "bericht.prn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args) + ::testing::PrintToString(c.env));
    if (!c.file.empty()) std::filesystem::remove(dir.path() / c.file);
    std::vector<std::string> args = {"--print", "tank", "--date", date};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = RunProgram(dir.path(), args, c.env);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string written = c.file.empty() ? r.out : ReadBytes(dir.path() / c.file);
    EXPECT_EQ(written, ReportOf("TANK.ZUB", lines, date, c.format, dir.path() / "TANK.ZUB"));
  }
}

// An SVG's surface id counts the surfaces a process made: id="surface12" becomes "surface".
std::string WithoutSurfaceId(std::string svg) {
  const std::size_t at = svg.find("id=\"surface");
  if (at == std::string::npos) return svg;
  const std::size_t digits = at + 11;
  return svg.erase(digits, svg.find('"', digits) - digits);
}

// --plot draws the library's picture of a load case: the format by the extension, SVG on
// standard output and in NAME-CASE.svg when no file is named.
TEST_F(BatchTest, PlotWritesThePictureOfALoadCase) {
  WriteBytes(dir.path() / "FULL.ZUB", WriteDataFile(ExampleTankLines()));
  const std::string date = "01.02.2003";
  const auto picture = [&](const std::string& name, const LineArray& lines, const std::string& code,
                           PictureFormat format) {
    const InputChainResult run = RunInputChain(lines);
    EXPECT_TRUE(run.Passed());
    const CalculationResults& r = *run.results();
    const LoadCaseResult& result = code == "NB"   ? r.Normal()
                                   : code == "DB" ? *r.operating[LoadCase::DB]
                                                  : *r.operating[LoadCase::WD];
    return RingPictureFile(format, result, RingPictureTitle(name, lines[1], code), date);
  };
  const struct {
    std::vector<std::string> args;
    std::string name, code;
    PictureFormat format;
    std::string file;  // "" standard output
  } cases[] = {
      {{"--plot", "tank", "-o", "ring.png"}, "TANK.ZUB", "NB", PictureFormat::kPng, "ring.png"},
      {{"--plot", "tank", "-o", "RING.PDF"}, "TANK.ZUB", "NB", PictureFormat::kPdf, "RING.PDF"},
      {{"--plot", "full", "--case", "WD", "-o", "wd.pdf"},
       "FULL.ZUB",
       "WD",
       PictureFormat::kPdf,
       "wd.pdf"},
      {{"--plot", "full", "--case", "DB", "-o", "db.png"},
       "FULL.ZUB",
       "DB",
       PictureFormat::kPng,
       "db.png"},
      {{"--plot", "tank"}, "TANK.ZUB", "NB", PictureFormat::kSvg, "TANK-NB.svg"},
      {{"--plot", "full", "--case", "DB", "-o", "-"}, "FULL.ZUB", "DB", PictureFormat::kSvg, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--date", date});
    const Result r = RunProgram(dir.path(), args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string written = c.file.empty() ? r.out : ReadBytes(dir.path() / c.file);
    const LineArray lines = Lines(ReadBytes(dir.path() / c.name));
    EXPECT_EQ(WithoutSurfaceId(written),
              WithoutSurfaceId(picture(c.name, lines, c.code, c.format)));
    if (c.format == PictureFormat::kSvg) {
      EXPECT_EQ(written.rfind("<?xml", 0), 0u);
    }
  }
  // A load case the tank does not have is a wrong call that writes nothing.
  const Result none = RunProgram(dir.path(), {"--plot", "tank", "--case", "WD", "-o", "wd.svg"});
  EXPECT_EQ(none.status, 64);
  EXPECT_EQ(none.err, "mulvorak: TANK.ZUB: Lastfall WD wird nicht gerechnet (p-P = 0)\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "wd.svg"));
}

// --plot --sketch: the system sketch in the format of the extension, NAME-System.svg without -o.
TEST_F(BatchTest, PlotSketchWritesTheSystemSketch) {
  const std::string date = "01.02.2003";
  const LineArray lines = Lines(ExampleTankBytes());
  const InputChainResult run = RunInputChain(lines);
  const struct {
    std::vector<std::string> args;
    PictureFormat format;
    std::string file;
  } cases[] = {
      {{"-o", "skizze.pdf"}, PictureFormat::kPdf, "skizze.pdf"},
      {{"-o", "skizze.png"}, PictureFormat::kPng, "skizze.png"},
      {{}, PictureFormat::kSvg, "TANK-System.svg"},
      {{"-o", "-"}, PictureFormat::kSvg, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = {"--plot", "tank", "--sketch", "--date", date};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = RunProgram(dir.path(), args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string written = c.file.empty() ? r.out : ReadBytes(dir.path() / c.file);
    EXPECT_EQ(WithoutSurfaceId(written),
              WithoutSurfaceId(SystemSketchFile(c.format, run.values,
                                                SketchTitle("TANK.ZUB", lines[1]), date,
                                                run.uplift ? &*run.uplift : nullptr)));
  }
}

// F8 in the dialogue and --print -o x.pdf give the same bytes for the same date, file and
// names (MULVORAK_AUTHOR and MULVORAK_CHECKER for both); the cover names the file's digest and
// the signers. Inputs changed and not saved: no digest, and the cover says why.
TEST_F(BatchTest, F8AndPrintGiveTheSamePdf) {
  const std::string date = "05.03.2007";
  const Result printed =
      RunProgram(dir.path(), {"--print", "tank", "-o", "bericht.pdf", "--date", date},
                 {"MULVORAK_AUTHOR=Dipl.-Ing. A. M\u00fcller", "MULVORAK_CHECKER=B. Ober"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::string batch = ReadBytes(dir.path() / "bericht.pdf");

  // The whole dialogue on the file, F8 at the W10 bar.
  const DialogueWalk walk = WalkTheDialogue(dir.path(), "tank", "pdf", "Dipl.-Ing. A. M\u00fcller");
  ASSERT_TRUE(walk.printed);
  const std::string dialogue = ReadBytes(dir.path() / "dialog.prn");
  const Result unchecked = RunProgram(dir.path(),
                                      {"--print", "tank", "-o", "ohne.pdf", "--date", date},
                                      {"MULVORAK_AUTHOR=Dipl.-Ing. A. M\u00fcller"});
  ASSERT_EQ(unchecked.status, 0) << unchecked.err;
  EXPECT_TRUE(dialogue == ReadBytes(dir.path() / "ohne.pdf"))
      << "the PDF of F8 is not that of --print";
  const std::string digest = Sha256Hex(ExampleTankBytes()).substr(0, 16);
  const std::string dialogueCover = ToolText(dir.path() / "dialog.prn");
  EXPECT_NE(dialogueCover.find(digest + " (erste 16 Stellen)"), std::string::npos);
  // The self-test, run as the report is made, cited with its count.
  const auto cases = FindVerificationFolder();
  ASSERT_TRUE(cases);
  const SelfTestSummary selftest = RunSelfTest(*cases);
  ASSERT_TRUE(selftest.ok);
  EXPECT_NE(dialogueCover.find("Verifikation: " + std::to_string(selftest.passed) +
                               " F\u00e4lle bestanden (mulvorak --selftest)"),
            std::string::npos)
      << dialogueCover;

  // The report's own F8 with both names, against --print with both.
  ProgramState state = MakeState(dir.path());
  ASSERT_GT(ReadDataFile(ExampleTankBytes(), state.lines), 0);  // as the start mask reads it
  state.storedInputs = state.lines;
  ASSERT_FALSE(ConfirmAllMasks(state.lines, state.values));
  auto outcome = RunCalculation(state.values);
  ASSERT_TRUE(std::holds_alternative<CalculationResults>(outcome));
  state.results = std::get<CalculationResults>(outcome);
  state.projectText = state.lines[1];
  state.positionText = state.lines[2];
  state.methodLetter = state.lines[3];
  state.dataFileName = "TANK.ZUB";
  state.today = date;
  state.printFormat = "pdf";
  state.printer = (dir.path() / "f8.pdf").string();
  state.reportAuthor = "Dipl.-Ing. A. M\u00fcller";
  state.reportChecker = "B. Ober";
  RecordingTerminal terminal({keys::F(9)});
  Console console(terminal);
  RunReportDialogue(console, state);
  EXPECT_TRUE(ReadBytes(dir.path() / "f8.pdf") == batch) << "the PDF of F8 is not that of --print";
  EXPECT_NE(ToolText(dir.path() / "f8.pdf").find("B. Ober"), std::string::npos);

  // A name that is no readable text is a wrong call, named by where it came from.
  const struct {
    std::vector<std::string> args, env;
    std::string err;
  } bad[] = {
      {{"--author", "M\xfcller"}, {}, "mulvorak: --author ist kein lesbarer UTF-8-Text\n"},
      {{},
       {"MULVORAK_CHECKER=Ober\tB."},
       "mulvorak: MULVORAK_CHECKER ist kein lesbarer UTF-8-Text\n"},
      {{"--revision", "A\x01"}, {}, "mulvorak: --revision ist kein lesbarer UTF-8-Text\n"},
  };
  for (const auto& c : bad) {
    std::vector<std::string> args = {"--print", "tank", "-o", "falsch.pdf"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = RunProgram(dir.path(), args, c.env);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.err);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "falsch.pdf"));
  }

  std::filesystem::remove(dir.path() / "f8.pdf");
  state.lines[14] = "10";                                  // changed in W-1, not saved
  RecordingTerminal again({keys::F(9), keys::Char('n')});  // F9 asks whether to save: no
  Console console2(again);
  RunReportDialogue(console2, state);
  const std::string cover = ToolText(dir.path() / "f8.pdf");
  EXPECT_EQ(cover.find(digest), std::string::npos);
  EXPECT_NE(cover.find("Eingaben nicht gespeichert"), std::string::npos) << cover;
}

TEST_F(BatchTest, FailedChecksExitWithTwoAndNameTheFileLineTheFieldAndTheMaskRow) {
  // r-I 0 fails a check of mask W-1 (its message as the mask shows it on row 13, without
  // the framing blanks); f-max without L-A fails the settlement check of W-3 on row 22, from
  // line 62 of the file; t-I 2 (t-eff-I 0.7) passes the masks and fails the computation's
  // beta check.
  struct Case {
    std::vector<std::pair<int, std::string>> lines;  // changed lines of the example tank
    std::string kind, label, words;
  };
  const Case cases[] = {
      {{{13, "     0  "}},
       "mask",
       "r-I",
       "mulvorak: FALSCH.ZUB, Zeile 13 (r-I): Menü W-1, Feld 3, Maskenzeile 13: r-I <= 0 ; "
       "richtigen Wert eingeben\n"},
      {{{62, "    5   "}},
       "mask",
       "f-max",
       "mulvorak: FALSCH.ZUB, Zeile 62 (f-max): Menü W-3, Gruppe 5, Feld 2, Maskenzeile 22: "},
      {{{14, "     2  "}},
       "computation",
       "t-I",
       "mulvorak: FALSCH.ZUB, Zeile 14 (t-I): Rechnung abgebrochen, Menü W-1, Feld 4, "
       "Maskenzeile 14: beta > 50.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LineArray lines = Lines(ExampleTankBytes());
    for (const auto& [line, text] : c.lines) lines[line] = text;
    WriteBytes(dir.path() / "FALSCH.ZUB", WriteDataFile(lines));
    const testing::JsonRun library = JsonOfLines("FALSCH.ZUB", lines);
    ASSERT_TRUE(library.failed);

    const Result json = RunProgram(dir.path(), {"--json", "falsch"});
    EXPECT_EQ(json.status, 2);
    EXPECT_EQ(json.out, library.json);
    EXPECT_NE(json.out.find("\"kind\": \"" + c.kind + "\""), std::string::npos) << json.out;

    const Result print = RunProgram(dir.path(), {"--print", "falsch", "-o", "-"});
    EXPECT_EQ(print.status, 2);
    EXPECT_EQ(print.out, "");
    EXPECT_EQ(print.err.rfind(c.words, 0), 0u) << print.err;
    EXPECT_EQ(json.err, print.err);
  }
}

TEST_F(BatchTest, MissingOrUnreadableFilesAndPrinterFailuresExitWithOneAndSayWhere) {
  WriteBytes(dir.path() / "LEER.ZUB", "");
  WriteBytes(dir.path() / "zwei.zub", ExampleTankBytes());
  WriteBytes(dir.path() / "ZWEI.zub", ExampleTankBytes());
  std::filesystem::create_directory(dir.path() / "ORDNER.ZUB");
  std::filesystem::create_directory(dir.path() / "BERICHT.TXT");
  struct Case {
    std::vector<std::string> args, env;
    std::string words;  // in the message on standard error
  };
  const Case cases[] = {
      {{"--json", "fehlt"}, {}, "FEHLT.ZUB: Datei nicht vorhanden"},
      {{"--print", "fehlt"}, {}, "FEHLT.ZUB: Datei nicht vorhanden"},
      {{"--json", "leer"}, {}, "LEER.ZUB: Datei enthält keine Eingaben"},
      {{"--json", "ordner"}, {}, "ORDNER.ZUB"},
      // A name with a folder is taken as it is typed; the folder that is missing is named.
      {{"--print", "./TANK"}, {}, "mulvorak: ./TANK: Datei nicht vorhanden"},
      {{"--json", "../TANK"}, {}, "mulvorak: ../TANK: Datei nicht vorhanden"},
      {{"--json", "fehlt/da/TANK.ZUB"},
       {},
       "mulvorak: fehlt/da/TANK.ZUB: Ordner \"fehlt\" nicht vorhanden"},
      {{"--json", "TANK.ZUB/x.zub"}, {}, "mulvorak: TANK.ZUB/x.zub: \"TANK.ZUB\" ist kein Ordner"},
      {{"--print", "tank", "-o", "fehlt/bericht.txt"},
       {},
       "mulvorak: fehlt/bericht.txt: Ordner \"fehlt\" nicht vorhanden"},
      // Two files that differ in case alone: neither is taken.
      {{"--json", "zwei"},
       {},
       "mulvorak: ZWEI.ZUB: Datei nicht vorhanden (bis auf Groß- und Kleinschreibung passen "
       "mehrere: ZWEI.zub, zwei.zub)"},
      {{"--print", "tank"},
       {"MULVORAK_PRINTER=fehlt/drucker"},
       "mulvorak: Druck nicht möglich (MULVORAK_PRINTER=fehlt/drucker): "},
      {{"--print", "tank"},
       {"MULVORAK_PRINTER=|exit 3"},
       "mulvorak: Druck nicht möglich (MULVORAK_PRINTER=|exit 3): "},
      {{"--print", "tank", "-o", "BERICHT.TXT"}, {}, "BERICHT.TXT: Name ist ein Ordner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + (c.env.empty() ? "" : c.env[0]));
    const Result r = RunProgram(dir.path(), c.args, c.env);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
  }
  // The default printer, LPT1.PRN, is named when it cannot be written.
  std::filesystem::create_directory(dir.path() / "LPT1.PRN");
  const Result r = RunProgram(dir.path(), {"--print", "tank"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("mulvorak: Druck nicht möglich (LPT1.PRN): ", 0), 0u) << r.err;
}

TEST_F(BatchTest, NamesWithAFolderOrZubArePathsAndABareNameFindsItsFileRegardlessOfCase) {
  // The report and the JSON name the file by its own name, wherever it lies.
  std::filesystem::create_directories(dir.path() / "daten");
  WriteBytes(dir.path() / "daten" / "tank1.zub", ExampleTankBytes());
  WriteBytes(dir.path() / "klein.zub", ExampleTankBytes());
  const LineArray lines = Lines(ExampleTankBytes());
  struct Case {
    std::string typed, file;
  };
  const Case cases[] = {
      {"./TANK.ZUB", "TANK.ZUB"},       {(dir.path() / "TANK.ZUB").string(), "TANK.ZUB"},
      {"daten/tank1.zub", "tank1.zub"}, {"daten/../klein.zub", "klein.zub"},
      {"klein", "klein.zub"},           {"KLEIN.ZUB", "klein.zub"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const Result json = RunProgram(dir.path(), {"--json", c.typed});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, JsonOfLines(c.file, lines).json);
    const Result print =
        RunProgram(dir.path(), {"--print", c.typed, "-o", "-", "--date", "01.02.2003"});
    EXPECT_EQ(print.status, 0) << print.err;
    EXPECT_EQ(print.out, ReportOf(c.file, lines, "01.02.2003"));
  }
}

TEST_F(BatchTest, WrongCallsExitWith64AndHelpAndVersionWithZero) {
  const std::vector<std::vector<std::string>> wrong = {
      {"--bogus"},
      {"--print"},
      {"--json", "tank", "-o", "x"},
      {"--print", "tank", "--json", "tank"},
      {"--plot", "tank", "mehr"},  // --print and --json take many names, --plot one
      {"--print", "tank", "--date", "32.01.2007"},
      {"--json", ""},
      {"-o", "x"},
      {"--print", "tank", "--format", "ps"},
      {"--print", "tank", "--format"},
      {"--json", "tank", "--format", "pdf"},
      {"--plot", "tank", "-o", "ring.gif"},
      {"--plot", "tank", "--case", "ED"},
      {"--plot", "tank", "--format", "pdf"},
      {"--print", "tank", "--case", "NB"},
      {"--plot", "tank", "--json", "tank"},
      {"--json", "tank", "--author", "A"},
      {"--plot", "tank", "--checker", "B"},
      {"--print", "tank", "--sketch"},
      {"--plot", "tank", "--sketch", "--case", "NB"},
      {"--print", "tank", "--revision"},
  };
  for (const auto& args : wrong) {
    const Result r = RunProgram(dir.path(), args);
    EXPECT_EQ(r.status, 64) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("mulvorak --help"), std::string::npos);
  }
  // An unknown format names itself and the formats there are, on the command line and in
  // the printer's variable.
  Result wrongFormat = RunProgram(dir.path(), {"--print", "tank", "--format", "ps"});
  EXPECT_NE(wrongFormat.err.find("unbekanntes Format: \"ps\" (cp437, text, pdf)"),
            std::string::npos)
      << wrongFormat.err;
  wrongFormat = RunProgram(dir.path(), {"--print", "tank"}, {"MULVORAK_PRINT_FORMAT=PDF"});
  EXPECT_EQ(wrongFormat.status, 64);
  EXPECT_NE(wrongFormat.err.find("MULVORAK_PRINT_FORMAT: \"PDF\" (cp437, text, pdf)"),
            std::string::npos)
      << wrongFormat.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "LPT1.PRN"));
  Result r = RunProgram(dir.path(), {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--print NAME[.ZUB]"), std::string::npos);
  r = RunProgram(dir.path(), {"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(
      r.out,
      "mulvorak (Mulvorak) " MULVORAK_VERSION
      "\n"
      "Stand: 12.10.2006\n"
      "Copyright (C) 2026 Die Mulvorak-Autoren\n"
      "Lizenz Apache-2.0: Apache License, Version 2.0 <https://www.apache.org/licenses/LICENSE-2.0>\n"
      "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
      "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");
}

TEST_F(BatchTest, AnAmbiguousAbbreviationNamesItsCandidates) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--p", "tank"}, "mulvorak: mehrdeutig: --p (--print, --plot, --points)\n"},
      {{"--p=tank"}, "mulvorak: mehrdeutig: --p (--print, --plot, --points)\n"},
      {{"--s", "tank"}, "mulvorak: mehrdeutig: --s (--sketch, --sweep, --step, --selftest)\n"},
      {{"--sweep", "tank", "--vary", "t-I=5:6:1", "--t", "2"},
       "mulvorak: mehrdeutig: --t (--to, --threads)\n"},
      {{"--print", "tank", "--bogus"}, "mulvorak: unbekannte Option: --bogus\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Result r = RunProgram(dir.path(), c.args);
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.err, c.message + "Hilfe: mulvorak --help\n");
  }
  // A unique abbreviation still works, also of the studies (--sw for --sweep).
  EXPECT_EQ(RunProgram(dir.path(), {"--sw", "tank", "--vary", "t-I=8:8:1"}).status, 0);
}

TEST_F(BatchTest, DialogueWithoutATerminalSaysSoAndFails) {
  const Result r = RunProgram(dir.path(), {});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("Terminal"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(ResolveBatchInputFile, BareNamesAsInTheDialogueFoldersAndZubAsTyped) {
  // In an empty folder, so that no file is found regardless of case.
  TempDir empty;
  struct Case {
    const char* typed;
    std::optional<std::string> path, name;
  };
  const Case cases[] = {
      {"tank1", "TANK1.ZUB", "TANK1.ZUB"},
      {"A.b", "A.B", "A.B"},
      {"mit blank", "MIT BLANK.ZUB", "MIT BLANK.ZUB"},
      {"Tank1.zub", "Tank1.zub", "Tank1.zub"},
      {"tank1.ZUB", "tank1.ZUB", "tank1.ZUB"},
      {"dir/tank", "dir/tank", "tank"},
      {"/abs/T1.zub", "/abs/T1.zub", "T1.zub"},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto file = ResolveBatchInputFile(c.typed, empty.path());
    ASSERT_EQ(file.has_value(), c.path.has_value());
    if (!file) continue;
    EXPECT_EQ(file->path.string(), *c.path);
    EXPECT_EQ(file->name, *c.name);
  }
}

// --original-curvature on a small, stiff tank (r-I 500 mm, beta 712): the JSON names the
// curvature, the bottom moment is the original formula's, and the ring check sees it (34 %)
// and fails the calculation for every command that reports one tank; the report says so on
// its first and its summary page; --plot refuses it; the studies note it and check the ring
// only with --ring-check.
TEST_F(BatchTest, OriginalCurvatureIsNamedByEveryOutputAndFailsTheRingCheck) {
  LineArray lines = Lines(ExampleTankBytes());
  SetInputField(lines, "r-I", "500");
  WriteBytes(dir.path() / "KLEIN.ZUB", WriteDataFile(lines));
  const std::string note =
      "Krümmung im gebetteten Bereich nach der ursprünglichen Formel: unterschätzt Momente für "
      "beta < 1000";

  const Result mended = RunProgram(dir.path(), {"--json", "KLEIN"});
  const Result original = RunProgram(dir.path(), {"--json", "KLEIN", "--original-curvature"});
  ASSERT_EQ(mended.status, 0) << mended.err;
  ASSERT_EQ(original.status, 0) << original.err;
  const auto mendedJson = nlohmann::json::parse(mended.out);
  const auto originalJson = nlohmann::json::parse(original.out);
  EXPECT_EQ(mendedJson["curvature"], "true");
  EXPECT_EQ(originalJson["curvature"], "original");
  EXPECT_EQ(mendedJson["ring-check"]["passes"], true);
  EXPECT_LT(mendedJson["ring-check"]["NB"]["deviation-percent"].get<double>(), 0.15);
  EXPECT_EQ(originalJson["ring-check"]["passes"], false);
  EXPECT_GT(originalJson["ring-check"]["NB"]["deviation-percent"].get<double>(), 10.0);
  EXPECT_EQ(originalJson["verdict"]["passes"], false);
  EXPECT_EQ(originalJson["verdict"]["governing"]["check"], "ring-check");
  // M-S of the bottom moves with the curvature there; the masks' inputs do not.
  EXPECT_NE(mendedJson["cases"]["NB"]["M-S"], originalJson["cases"]["NB"]["M-S"]);
  EXPECT_EQ(mendedJson["inputs"], originalJson["inputs"]);

  const Result check = RunProgram(dir.path(), {"--check", "KLEIN", "--original-curvature"});
  EXPECT_EQ(check.status, kExitNotPassed);
  EXPECT_EQ(check.out,
            "KLEIN.ZUB: Nachweis NICHT erfüllt, Kontrolle der Ringlösung nicht bestanden (NB: "
            "Abweichung 34.0 % > 0.150 %)\n");
  EXPECT_NE(check.err.find(note), std::string::npos);
  EXPECT_EQ(RunProgram(dir.path(), {"--check", "KLEIN"}).status, 0);

  const Result print = RunProgram(dir.path(), {"--print", "KLEIN", "-o", "-", "--format", "text",
                                               "--date", "01.02.2003", "--original-curvature"});
  ASSERT_EQ(print.status, 0) << print.err;
  const std::size_t first = print.out.find(note);
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, print.out.find("Seite 2"));
  EXPECT_NE(print.out.find(note, first + 1), std::string::npos);  // the summary page
  EXPECT_NE(print.out.find("Kontrolle der Ringlösung nicht bestanden"), std::string::npos);
  const Result plain = RunProgram(dir.path(), {"--print", "KLEIN", "-o", "-", "--format", "text",
                                               "--date", "01.02.2003"});
  EXPECT_EQ(plain.out.find("Krümmung"), std::string::npos);

  // The PDF: its cover says so, and the derivation of normal operation has the check's lines.
  const Result pdf = RunProgram(dir.path(), {"--print", "KLEIN", "-o", "KLEIN.pdf", "--date",
                                             "01.02.2003", "--original-curvature"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  const std::string cover = ToolText(dir.path() / "KLEIN.pdf");
  EXPECT_NE(cover.find("Krümmung im gebetteten Bereich nach der ursprünglichen Formel:"),
            std::string::npos)
      << cover;
  EXPECT_NE(cover.find("unterschätzt Momente für beta < 1000"), std::string::npos);
  std::string whole;
  FILE* pipe =
      ::popen(("pdftotext -layout '" + (dir.path() / "KLEIN.pdf").string() + "' -").c_str(), "r");
  char buffer[4096];
  for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    whole.append(buffer, n);
  EXPECT_TRUE(pipe && ::pclose(pipe) == 0);
  EXPECT_NE(whole.find("Kontrolle der Ringlösung: zweite Lösung (1440 Elemente), größte "
                       "Abweichung 34.0 %"),
            std::string::npos);
  EXPECT_NE(whole.find("über der Grenze 0.150 %: Kontrolle nicht bestanden"), std::string::npos);

  const Result plot = RunProgram(dir.path(), {"--plot", "KLEIN", "--original-curvature"});
  EXPECT_EQ(plot.status, kExitUsage);
  EXPECT_NE(plot.err.find("--original-curvature gilt nur mit --print und --json"),
            std::string::npos);

  // A sweep point passes with the original curvature unless the ring is checked there.
  const std::vector<std::string> sweep = {"--sweep",   "KLEIN",  "--vary",
                                          "t-I=8:8:1", "--json", "--original-curvature"};
  const Result unchecked = RunProgram(dir.path(), sweep);
  std::vector<std::string> withCheck = sweep;
  withCheck.push_back("--ring-check");
  const Result checked = RunProgram(dir.path(), withCheck);
  ASSERT_EQ(unchecked.status, 0) << unchecked.err;
  ASSERT_EQ(checked.status, 0) << checked.err;
  EXPECT_NE(unchecked.err.find(note), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(unchecked.out)["points"][0]["passes"], true) << unchecked.out;
  EXPECT_EQ(nlohmann::json::parse(checked.out)["points"][0]["passes"], false) << checked.out;
}

}  // namespace
}  // namespace mulvorak
