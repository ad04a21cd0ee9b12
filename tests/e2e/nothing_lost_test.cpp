// Ways the program could lose what it was not asked to replace, each tried through the built
// program (the dialogue in a pseudo-terminal, the batch commands as processes): afterwards
// the file or the typed values are still there, by content, and the user saw what happened.
// (Two dialogues on one file and the new-file field naming an existing file are in
// file_safety_test.cpp, a burst of end signals in signals_test.cpp.)
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"
#include "platform/file_lock.hpp"

namespace mulvorak::e2e {
namespace {

constexpr int kMessageRow = 21;
constexpr uid_t kOtherUser = 65534;
constexpr uid_t kThirdUser = 1234;

ProcessResult Run(const std::filesystem::path& dir, std::vector<std::string> args,
                  std::map<std::string, std::string> env = {}) {
  args.insert(args.begin(), kBinary.string());
  auto all = CleanEnvironment();
  all.insert(env.begin(), env.end());
  return RunProcess(args, all, dir);
}

std::string Radius(const char* field) { return ExampleTankWith({{13, field}}); }

// From the shell's bar of the loaded tank: into W-1 with r-I 1300 typed and not accepted.
::testing::AssertionResult TypeRadiusInW1(TmuxSession& s) {
  MULVORAK_STEP(EnterMaskW1(s));
  s.Keys({"Enter", "Enter", "End"});
  s.Type("1300");
  return s.WaitForRow(13, "1300");
}

// A folder anyone may write with the sticky bit, as /tmp is.
std::filesystem::path SharedStickyFolder(const std::filesystem::path& base) {
  const auto dir = base / "shared";
  std::filesystem::create_directory(dir);
  ::chmod(dir.c_str(), 01777);
  return dir;
}

// A link of another user in that folder, pointing into a folder only root may write.
std::filesystem::path PlantForeignLink(const std::filesystem::path& shared, const std::string& name,
                                       const std::filesystem::path& victim) {
  const auto link = shared / name;
  std::filesystem::create_symlink(victim, link);
  EXPECT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);
  return link;
}

struct LossCase {
  const char* what;
  // Sets the case up in `dir` (TANK.ZUB holds the example tank) and runs it; failures are
  // the test's.
  void (*run)(const std::filesystem::path& dir);
  bool needsRoot = false;
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.what; }

// --print, --plot and the printer sink never replace the input file, under its own name, a
// link to it, or any .ZUB name; each is a wrong call with --design's words.
void OutputOverTheInput(const std::filesystem::path& dir) {
  std::filesystem::create_symlink("TANK.ZUB", dir / "bericht.txt");
  std::filesystem::create_symlink("TANK.ZUB", dir / "bild.svg");
  WriteBytes(dir / "TANK.SAV", "the emergency copy");
  WriteBytes(dir / "TANK.BAK", "the backup");
  const auto before = FolderContents(dir);
  const struct {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const char* words;
  } calls[] = {
      {{"--print", "TANK", "-o", "TANK.ZUB"}, {}, "-o darf nicht die Eingabe-Datei selbst sein"},
      {{"--print", "TANK", "-o", "bericht.txt"}, {}, "-o darf nicht die Eingabe-Datei selbst sein"},
      {{"--print", "TANK", "-o", "neu.zub"},
       {},
       "-o darf keine Eingabe-Datei (.ZUB) sein: \"neu.zub\""},
      {{"--print", "TANK", "-o", "TANK.SAV"},
       {},
       "-o darf keine Sicherung einer Eingabe-Datei (.SAV, .BAK) sein: \"TANK.SAV\""},
      {{"--print", "TANK", "-o", "tank.bak"},
       {},
       "-o darf keine Sicherung einer Eingabe-Datei (.SAV, .BAK) sein: \"tank.bak\""},
      {{"--plot", "TANK", "-o", "bild.svg"}, {}, "-o darf nicht die Eingabe-Datei selbst sein"},
      {{"--print", "TANK"},
       {{"MULVORAK_PRINTER", "TANK.ZUB"}},
       "MULVORAK_PRINTER darf nicht die Eingabe-Datei selbst sein"},
  };
  for (const auto& call : calls) {
    const ProcessResult r = Run(dir, call.args, call.env);
    EXPECT_EQ(r.status, 64) << call.args[3 % call.args.size()];
    EXPECT_NE(r.err.find(call.words), std::string::npos) << r.err;
  }
  EXPECT_EQ(FolderContents(dir), before);
}

// --design -o NEW over an existing, different NEW.ZUB keeps it as NEW.BAK and says so; while
// a dialogue edits NEW.ZUB it is not touched at all.
void DesignOverAnotherFile(const std::filesystem::path& dir) {
  const std::string other = Radius("1400    ");
  WriteBytes(dir / "OTHER.ZUB", other);
  {
    LockState state = LockState::kNoFile;
    const FileLock held = FileLock::TryLock(dir / "OTHER.ZUB", state);
    ASSERT_EQ(state, LockState::kHeld);
    const ProcessResult r = Run(dir, {"--design", "TANK", "-o", "OTHER"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("mulvorak: OTHER.ZUB: Datei ist schon in Bearbeitung"), std::string::npos)
        << r.err;
    EXPECT_EQ(ReadBytes(dir / "OTHER.ZUB"), other);
    EXPECT_FALSE(std::filesystem::exists(dir / "OTHER.BAK"));
  }
  const ProcessResult r = Run(dir, {"--design", "TANK", "-o", "OTHER"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("mulvorak: OTHER.ZUB ersetzt, alte Fassung in OTHER.BAK"), std::string::npos)
      << r.err;
  EXPECT_EQ(ReadBytes(dir / "OTHER.BAK"), other);
  EXPECT_NE(ReadBytes(dir / "OTHER.ZUB"), other);
  EXPECT_EQ(ReadBytes(dir / "TANK.ZUB"), ExampleTankFile());
}

// F9 at W10 with a changed value: the question; j saves, then the program ends.
void F9WithChangedInputs(const std::filesystem::path& dir) {
  TmuxSession s({dir, {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(TypeRadiusInW1(s));
  ASSERT_TRUE(AcceptLoadedTankToW10(s));  // its first Enter moves on in the editor
  s.Keys({"F9"});
  ASSERT_TRUE(AnswerWayOut(s, "j"));
  ASSERT_TRUE(EndsRestored(s, 0));
  EXPECT_EQ(ReadBytes(dir / "TANK.ZUB"), Radius("1300    "));
  EXPECT_EQ(ReadBytes(dir / "TANK.BAK"), ExampleTankFile());
}

// Esc in a mask with a changed value: Esc in the question goes back into the mask with the
// value, the next Esc asks again, and j saves before the program ends.
void EscInAMaskWithChangedInputs(const std::filesystem::path& dir) {
  TmuxSession s({dir, {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(TypeRadiusInW1(s));
  s.Keys({"Escape"});
  ASSERT_TRUE(AnswerWayOut(s, "Escape"));
  ASSERT_TRUE(s.WaitUntil(
      [](const Rows& rows) {
        return rows[kMessageRow - 1].find("Eingaben geändert") == std::string::npos &&
               rows[12].find("1300") != std::string::npos &&
               rows[0].find("F2Geo") == std::string::npos;
      },
      "W-1 being edited again with r-I 1300"));
  s.Keys({"Escape"});
  ASSERT_TRUE(AnswerWayOut(s, "j"));
  ASSERT_TRUE(EndsRestored(s, 0));
  EXPECT_EQ(ReadBytes(dir / "TANK.ZUB"), Radius("1300    "));
}

// F1 "Anfang" with a changed value, then the same file read again: j saved it, so the masks
// show the value typed.
void F1ThenTheSameFileAgain(const std::filesystem::path& dir) {
  TmuxSession s({dir, {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(TypeRadiusInW1(s));
  s.Keys({"NPage"});
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1", "F2Geo-Werk"));
  s.Keys({"F1"});
  ASSERT_TRUE(AnswerWayOut(s, "j"));
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(EnterMaskW1(s));
  ASSERT_TRUE(s.WaitForRow(13, "1300"));
  s.Keys({"Escape"});  // nothing changed since the reading: ends at once
  ASSERT_TRUE(EndsRestored(s, 0));
  EXPECT_EQ(ReadBytes(dir / "TANK.ZUB"), Radius("1300    "));
}

// Under a file-size limit F7 fails like a full disk: a message, the dialogue goes on, the
// folder is as it was (no temporary file), and the program ends normally later.
void FileSizeLimitAtF7(const std::filesystem::path& dir) {
  const auto before = FolderContents(dir);
  TmuxSession s({dir, {{"MULVORAK_E2E_FSIZE", "1"}}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(TypeRadiusInW1(s));
  s.Keys({"NPage"});
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1", "F2Geo-Werk"));
  s.Keys({"F7"});
  ASSERT_TRUE(s.WaitForRow(kMessageRow, " Speichern nicht möglich: Datei zu groß"));
  s.Keys({"Enter"});
  ASSERT_TRUE(WaitForScreen(s, "Menü W-1", "F2Geo-Werk"));
  s.Keys({"F2"});
  ASSERT_TRUE(
      s.WaitUntil([](const Rows& rows) { return rows[0].find("F2Geo") == std::string::npos; },
                  "W-1 being edited"));
  s.Keys({"Escape"});
  ASSERT_TRUE(AnswerWayOut(s, "n"));
  ASSERT_TRUE(EndsRestored(s, 0));
  EXPECT_EQ(FolderContents(dir), before);
}

// The same for --print -o: exit 1 with the reason, nothing left behind.
void FileSizeLimitAtPrintOutput(const std::filesystem::path& dir) {
  const auto before = FolderContents(dir);
  const ProcessResult r =
      RunProcess({"sh", "-c", "ulimit -f 1; exec \"$0\" --print TANK -o BERICHT.TXT",
                  kBinary.string()},
                 CleanEnvironment(), dir);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "mulvorak: BERICHT.TXT: Datei zu groß\n");
  EXPECT_EQ(FolderContents(dir), before);
}

// A print command that hangs: after a second the dialogue says so and answers keys (F2 is
// refused, not queued), Esc ends the command's process group and says so; the report's bar
// is still there. A print that succeeds says where the report went.
void PrintThatHangs(const std::filesystem::path& dir) {
  const auto pids = dir / "pids";
  TmuxSession s({dir, {{"MULVORAK_PRINTER", "|echo $$ > '" + pids.string() + "'; sleep 30"}}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(AcceptLoadedTankToW10(s));
  s.Keys({"F8"});
  ASSERT_TRUE(s.WaitForRow(kMessageRow, " Druck läuft ... Esc bricht ab"));
  s.Keys({"F2"});
  ASSERT_TRUE(s.WaitForInputTaken());
  s.Keys({"Escape"});
  ASSERT_TRUE(s.WaitForRow(kMessageRow, " Druck abgebrochen", std::chrono::seconds(5)));
  ASSERT_TRUE(s.WaitForRow(1, "F8Druck"));
  EXPECT_NE(s.Row(4).find("Menü W10"), std::string::npos) << "a queued F2 acted: " << s.Dump();
  std::istringstream in(ReadBytes(pids));
  pid_t shell = 0;
  ASSERT_TRUE(in >> shell);
  EXPECT_TRUE(HoldsWithin(std::chrono::seconds(5), [&] { return ::kill(shell, 0) != 0; }))
      << "the print command still runs";
  s.Keys({"F9"});
  ASSERT_TRUE(EndsRestored(s, 0));

  TmuxSession t({dir, {}});
  ASSERT_TRUE(OpenExistingFile(t, "tank"));
  ASSERT_TRUE(AcceptLoadedTankToW10(t));
  t.Keys({"F8"});
  ASSERT_TRUE(t.WaitForRow(kMessageRow, " Bericht gedruckt: LPT1.PRN"));
  EXPECT_TRUE(HoldsWithin(std::chrono::seconds(5),
                          [&] { return std::filesystem::exists(dir / "LPT1.PRN"); }));
}

// -o into a shared sticky folder where another user planted a link to a file only root may
// write: the link is not followed (run as root, which the folder would otherwise not stop).
void ForeignLinkAtOutput(const std::filesystem::path& dir) {
  const auto shared = SharedStickyFolder(dir);
  const auto safe = dir / "safe";
  std::filesystem::create_directory(safe);
  WriteBytes(safe / "passwd", "kept\n");
  PlantForeignLink(shared, "out.txt", safe / "passwd");
  const ProcessResult r = Run(dir, {"--print", "TANK", "-o", "shared/out.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "mulvorak: shared/out.txt: fremde Verknüpfung im geteilten Ordner\n");
  EXPECT_EQ(ReadBytes(safe / "passwd"), "kept\n");
}

// The same for F7: the dialogue says why and keeps everything.
void ForeignLinkAtF7(const std::filesystem::path& dir) {
  const auto shared = SharedStickyFolder(dir);
  const auto safe = dir / "safe";
  std::filesystem::create_directory(safe);
  WriteBytes(safe / "TANK.ZUB", ExampleTankFile());
  PlantForeignLink(shared, "TANK.ZUB", safe / "TANK.ZUB");
  const auto before = FolderContents(shared);
  TmuxSession s({shared, {}});
  ASSERT_TRUE(FillStartMask(s, "tank", false));  // a new file of that name
  ASSERT_TRUE(s.WaitForRow(kMessageRow, " Datei TANK.ZUB ist vorhanden"));
  ASSERT_TRUE(s.WaitForRow(1, "F7Speich"));
  s.Keys({"F7"});
  ASSERT_TRUE(s.WaitForRow(kMessageRow,
                           " Speichern nicht möglich: fremde Verknüpfung im geteilten Ordner"));
  s.Keys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(1, "F7Speich"));
  s.Keys({"F1"});
  ASSERT_TRUE(WaitForScreen(s, "Menü A"));
  s.Keys({"Escape"});
  ASSERT_TRUE(EndsRestored(s, 0));
  EXPECT_EQ(ReadBytes(safe / "TANK.ZUB"), ExampleTankFile());
  EXPECT_EQ(FolderContents(shared), before);
  EXPECT_EQ(FolderContents(safe).size(), 1u);
}

// A save in a sticky folder that the folder will not allow (the file belongs to someone
// else) is refused before anything is written or linked: nothing is left behind that the
// saver could not remove again.
void RefusedSaveInAStickyFolder(const std::filesystem::path& dir) {
  const auto shared = SharedStickyFolder(dir);
  WriteBytes(shared / "TANK.ZUB", ExampleTankFile());
  ::chmod((shared / "TANK.ZUB").c_str(), 0644);
  const std::string theirs = Radius("1400    ");
  WriteBytes(shared / "NEU.ZUB", theirs);
  ::chmod((shared / "NEU.ZUB").c_str(), 0666);
  ASSERT_EQ(::chown((shared / "NEU.ZUB").c_str(), kThirdUser, kThirdUser), 0);
  const auto before = FolderContents(shared);
  const ProcessResult r = RunProcess({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                      kBinary.string(), "--design", "TANK", "-o", "NEU"},
                                     CleanEnvironment(), shared);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("mulvorak: NEU.ZUB: keine Schreibrechte"), std::string::npos) << r.err;
  EXPECT_EQ(FolderContents(shared), before);
}

// Output names up to the name limit of 255 bytes are written (the temporary name is
// shortened, not the file's).
void LongOutputNames(const std::filesystem::path& dir) {
  for (std::size_t length : {246u, 250u, 255u}) {
    const std::string name = std::string(length - 4, 'b') + ".txt";
    const ProcessResult r = Run(dir, {"--print", "TANK", "-o", name});
    EXPECT_EQ(r.status, 0) << length << ": " << r.err;
    EXPECT_NE(ReadBytes(dir / name).find("TANK.ZUB"), std::string::npos) << length;
  }
  EXPECT_EQ(FolderContents(dir).size(), 4u) << "a temporary file was left behind";
}

// --plot -o FIFO writes the picture into the pipe, as --print does.
void PlotIntoAPipe(const std::filesystem::path& dir) {
  const auto fifo = dir / "bild";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::string got;
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    got.assign(std::istreambuf_iterator<char>(in), {});
  });
  const ProcessResult r = Run(dir, {"--plot", "TANK", "-o", "bild"});
  if (r.status != 0) {  // the reader still waits for a writer: give it one that ends at once
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd >= 0) ::close(fd);
  }
  reader.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(got.find("<svg"), std::string::npos);
}

// Arguments in UTF-8 come back as typed in the messages.
void Utf8ArgumentsEchoedAsTyped(const std::filesystem::path& dir) {
  const ProcessResult label = Run(dir, {"--sweep", "TANK", "--vary", "größe=1:2:1"});
  EXPECT_EQ(label.status, 64);
  EXPECT_NE(label.err.find("mulvorak: größe l"), std::string::npos)  // "lässt sich nicht ..."
      << label.err;
  const ProcessResult range = Run(dir, {"--sweep", "TANK", "--vary", "t-I=ä:2:1"});
  EXPECT_EQ(range.status, 64);
  EXPECT_NE(range.err.find("kein Bereich NAME=A:B:S: \"t-I=ä:2:1\""), std::string::npos)
      << range.err;
}

class NothingLost : public ::testing::TestWithParam<LossCase> {};

TEST_P(NothingLost, TheFileOrTheTypedValuesAreStillThere) {
  const LossCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root (links of another user)";
  TempDir work("lost");
  WriteBytes(work.path() / "TANK.ZUB", ExampleTankFile());
  c.run(work.path());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NothingLost,
    ::testing::Values(LossCase{"OutputOverTheInput", OutputOverTheInput},
                      LossCase{"DesignOverAnotherFile", DesignOverAnotherFile},
                      LossCase{"F9WithChangedInputs", F9WithChangedInputs},
                      LossCase{"EscInAMaskWithChangedInputs", EscInAMaskWithChangedInputs},
                      LossCase{"F1ThenTheSameFileAgain", F1ThenTheSameFileAgain},
                      LossCase{"FileSizeLimitAtF7", FileSizeLimitAtF7},
                      LossCase{"FileSizeLimitAtPrintOutput", FileSizeLimitAtPrintOutput},
                      LossCase{"PrintThatHangs", PrintThatHangs},
                      LossCase{"ForeignLinkAtOutput", ForeignLinkAtOutput, true},
                      LossCase{"ForeignLinkAtF7", ForeignLinkAtF7, true},
                      LossCase{"RefusedSaveInAStickyFolder", RefusedSaveInAStickyFolder, true},
                      LossCase{"LongOutputNames", LongOutputNames},
                      LossCase{"PlotIntoAPipe", PlotIntoAPipe},
                      LossCase{"Utf8ArgumentsEchoedAsTyped", Utf8ArgumentsEchoedAsTyped}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mulvorak::e2e
