// Saves that replace a version the program did not read, and input files that are no input
// file, in the real program: the replaced version is kept as NAME.BAK with its owner and mode
// (the one from before the dialogue's first save), a second dialogue on the file is locked
// out of it, a version someone else saved meanwhile is replaced only after a question,
// leftovers of killed saves go, and a pipe, a device or a huge file is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ios>
#include <map>
#include <ostream>
#include <string>

#include "data/data_file.hpp"
#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

constexpr int kMessageRow = 21;
constexpr uid_t kNobody = 65534;

struct Owner {
  uid_t uid = 0;
  gid_t gid = 0;
  mode_t mode = 0;
  bool operator==(const Owner&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Owner& o) {
  return os << o.uid << ":" << o.gid << " " << std::oct << o.mode << std::dec;
}

Owner OwnerOf(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

// TANK.ZUB with the example tank, mode 0640, and (where this test may: as root) belonging
// to another user, as in a shared project folder.
Owner PutSharedTank(const std::filesystem::path& dir) {
  const auto file = dir / "TANK.ZUB";
  WriteBytes(file, ExampleTankFile());
  ::chmod(file.c_str(), 0640);
  if (::geteuid() == 0) {
    EXPECT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  }
  return OwnerOf(file);
}

std::string Radius(const char* field) { return ExampleTankWith({{13, field}}); }

// From the shell's bar of the loaded tank: r-I typed into W-1, then its bar.
::testing::AssertionResult TypeRadius(TmuxSession& s, const char* radius) {
  MULVORAK_STEP(EnterMaskW1(s));
  s.Keys({"Enter", "Enter", "End"});
  s.Type(radius);
  s.Keys({"NPage"});
  return WaitForScreen(s, "Menü W-1", "F2Geo-Werk");
}

// From a key bar: `intoW1` opens mask W-1 for editing, where Esc ends the program.
::testing::AssertionResult EndsNormally(TmuxSession& s, const char* intoW1) {
  s.Keys({intoW1});
  MULVORAK_STEP(s.WaitUntil(
      [](const Rows& rows) {
        return rows[3].find("Menü W-1") != std::string::npos &&
               rows[0].find("F7Speich") == std::string::npos;
      },
      "mask W-1 being edited"));
  s.Keys({"Escape"});
  return EndsRestored(s, 0);
}

// The new-file field holding the name of an existing file: the start mask says so at once;
// the first F7 replaces it by the new (empty) set and keeps the stored tank as TANK.BAK, with
// owner and mode; the second F7 keeps that TANK.BAK (it is the version from before this
// dialogue's first save). The temporary file a killed save left behind is gone.
TEST(FileSafety, NewFileNamedLikeAnExistingOneKeepsItAsBakThroughEverySave) {
  TempDir work("bak");
  const Owner owner = PutSharedTank(work.path());
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  WriteBytes(work.path() / ("TANK.ZUB.tmp" + std::to_string(dead) + "-0"), "\"half");

  TmuxSession s({work.path(), {}});
  ASSERT_TRUE(FillStartMask(s, "tank", false));
  ASSERT_TRUE(s.WaitForRow(
      kMessageRow, " Datei TANK.ZUB ist vorhanden; F7 ersetzt sie (alte Fassung in TANK.BAK)"));
  ASSERT_TRUE(s.WaitForRow(1, "F7Speich"));  // the bar under the notice takes F7 at once
  s.Keys({"F7"});
  ASSERT_TRUE(s.WaitForRow(kMessageRow, " Gespeichert: TANK.ZUB - alte Fassung in TANK.BAK"));
  EXPECT_NE(ReadBytes(work.path() / "TANK.ZUB"), ExampleTankFile());
  s.Keys({"F7"});
  ASSERT_TRUE(s.WaitUntil(
      [](const Rows& rows) {
        return rows[kMessageRow - 1].find(" Gespeichert: TANK.ZUB ") != std::string::npos &&
               rows[kMessageRow - 1].find("alte Fassung") == std::string::npos;
      },
      "the second save told, without a new backup"));
  ASSERT_TRUE(EndsNormally(s, "Enter"));

  const auto folder = FolderContents(work.path());
  ASSERT_EQ(folder.size(), 2u) << "the leftover or a temporary file is still there";
  EXPECT_EQ(folder.at("TANK.BAK"), ExampleTankFile()) << "the original survives both saves";
  LineArray lines;
  EXPECT_EQ(ReadDataFile(folder.at("TANK.ZUB"), lines), 200);
  EXPECT_EQ(OwnerOf(work.path() / "TANK.ZUB"), owner);
  EXPECT_EQ(OwnerOf(work.path() / "TANK.BAK"), owner);
}

// Two dialogues on one file: the second is told at the start mask that the first edits it,
// and its F7 keeps its inputs in TANK.SAV instead (saying so); the first saves as usual.
// Once the first has ended, the second's F7 finds a version it did not read and asks first:
// Esc keeps that version, j replaces it (and it becomes TANK.BAK).
TEST(FileSafety, TwoDialoguesOnOneFileLockOutTheSecondAndLoseNoVersion) {
  TempDir work("two");
  const Owner owner = PutSharedTank(work.path());
  const auto file = work.path() / "TANK.ZUB";
  const auto bak = work.path() / "TANK.BAK";
  const auto sav = work.path() / "TANK.SAV";
  TmuxSession a({work.path(), {}}), b({work.path(), {}});
  ASSERT_TRUE(OpenExistingFile(a, "tank"));
  ASSERT_TRUE(OpenFileEditedElsewhere(b, "tank", "TANK.ZUB"));
  ASSERT_TRUE(TypeRadius(a, "1300"));
  ASSERT_TRUE(TypeRadius(b, "1400"));

  b.Keys({"F7"});
  ASSERT_TRUE(b.WaitForRow(kMessageRow,
                           " Eingaben gesichert in TANK.SAV (TANK.ZUB ist in Bearbeitung)"));
  EXPECT_EQ(ReadBytes(sav), Radius("1400    "));
  EXPECT_EQ(ReadBytes(file), ExampleTankFile());
  EXPECT_FALSE(std::filesystem::exists(bak));

  a.Keys({"F7"});
  ASSERT_TRUE(a.WaitForRow(kMessageRow, " Gespeichert: TANK.ZUB - alte Fassung in TANK.BAK"));
  EXPECT_EQ(ReadBytes(file), Radius("1300    "));
  EXPECT_EQ(ReadBytes(bak), ExampleTankFile());
  ASSERT_TRUE(EndsNormally(a, "F2"));  // saved: no question on the way out

  // A later start on the file offers B's copy, older than A's save though it is.
  {
    TmuxSession c({work.path(), {}});
    ASSERT_TRUE(FillStartMask(c, "tank", true));
    ASSERT_TRUE(c.WaitForRow(kMessageRow, " Gesicherte Eingaben in TANK.SAV vorhanden"));
    c.Keys({"Enter"});
    ASSERT_TRUE(c.WaitForRow(1, "F7Speich"));
    c.Keys({"F1"});
    ASSERT_TRUE(WaitForScreen(c, "Menü A"));
    c.Keys({"Escape"});
    ASSERT_TRUE(EndsRestored(c, 0));
  }

  // The lock is free now, but the file is A's version.
  b.Keys({"F7"});
  const std::string question =
      " Datei TANK.ZUB wurde inzwischen geändert: ersetzen (j), zurück (Esc)?";
  ASSERT_TRUE(b.WaitForRow(kMessageRow, question));
  b.Keys({"Escape"});
  ASSERT_TRUE(b.WaitUntil(
      [](const Rows& rows) {
        return rows[kMessageRow - 1].find("inzwischen") == std::string::npos &&
               rows[0].find("F7Speich") != std::string::npos;
      },
      "the question removed and the bar back"));
  EXPECT_EQ(ReadBytes(file), Radius("1300    "));
  b.Keys({"F7"});
  ASSERT_TRUE(b.WaitForRow(kMessageRow, question));
  b.Type("j");
  ASSERT_TRUE(b.WaitForRow(kMessageRow, " Gespeichert: TANK.ZUB - alte Fassung in TANK.BAK"));
  ASSERT_TRUE(EndsNormally(b, "F2"));
  const std::map<std::string, std::string> expected = {{"TANK.BAK", Radius("1300    ")},
                                                       {"TANK.SAV", Radius("1400    ")},
                                                       {"TANK.ZUB", Radius("1400    ")}};
  EXPECT_EQ(FolderContents(work.path()), expected);
  EXPECT_EQ(OwnerOf(file), owner);
  EXPECT_EQ(OwnerOf(bak), owner);
}

// The batch commands refuse what is no input file at once, with the file's reason.
TEST(FileSafety, BatchRefusesPipesDevicesAndHugeFiles) {
  TempDir work("batchin");
  ASSERT_EQ(::mkfifo((work.path() / "PIPE.ZUB").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", work.path() / "ZERO.ZUB");
  WriteBytes(work.path() / "HUGE.ZUB", ExampleTankFile() + std::string(2 << 20, ' '));
  const auto before = FolderContents(work.path());
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"PIPE.ZUB", "keine gewöhnliche Datei"},
               {"ZERO.ZUB", "keine gewöhnliche Datei"},
               {"HUGE.ZUB", "Datei zu groß"}};
  for (const auto& c : cases) {
    for (const char* command : {"--json", "--print"}) {
      // A run that reads the pipe or the device would hang: timeout ends it with 124.
      const ProcessResult run = RunProcess({"timeout", "10", kBinary.string(), command, c.name},
                                           CleanEnvironment(), work.path());
      EXPECT_EQ(run.status, 1) << c.name << " " << command << ": " << run.err;
      EXPECT_EQ(run.err, std::string("mulvorak: ") + c.name + ": " + c.reason + "\n");
      EXPECT_EQ(run.out, "");
    }
  }
  EXPECT_EQ(FolderContents(work.path()), before);
}

}  // namespace
}  // namespace mulvorak::e2e
