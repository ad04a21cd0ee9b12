// Two programs saving the same input file at the same time: whoever looks at the file, at any
// moment, finds one of the two whole versions (or the earlier one), never a mixture, a
// truncated file or no file at all; no temporary file is left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "data/data_file.hpp"
#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"
#include "platform/files.hpp"

namespace mulvorak::e2e {
namespace {

// The example tank with r-I (line 13) as given: a whole version of TANK.ZUB.
std::string ExampleWithRadius(const std::string& field) { return ExampleTankWith({{13, field}}); }

// Two processes, each replacing the file again and again with its own version (of a
// different length, so that a mixture would show) through the program's atomic save, while
// this process reads it as fast as it can. Each save keeps the version it replaced as
// TANK.BAK, so the two also race for that name.
TEST(ConcurrentSave, TwoWritersOneReaderSeeOnlyWholeVersions) {
  TempDir work("race");
  const auto path = work.path() / "TANK.ZUB";
  const std::string earlier = ExampleTankFile();
  LineArray longer;
  ReadDataFile(earlier, longer);
  longer[1] = std::string(59, 'A');
  longer[100] = std::string(300, 'B');
  const std::string versions[2] = {ExampleWithRadius("1300    "), WriteDataFile(longer)};
  WriteBytes(path, earlier);

  constexpr int kRounds = 400;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      for (int i = 0; i < kRounds; ++i)
        if (SaveWithBackup(path, versions[w]).error != FileError::None) ::_exit(1);
      ::_exit(0);
    }
  }

  int reads = 0, running = 2;
  std::set<std::string> bad;
  int statuses[2] = {-1, -1};
  while (running > 0) {
    const FileRead read = ReadWholeFile(path);
    ++reads;
    if (read.error != FileError::None) {
      bad.insert("read failed: " + FileErrorReason(read.error));
    } else if (read.bytes != earlier && read.bytes != versions[0] && read.bytes != versions[1]) {
      bad.insert("a mixed file of " + std::to_string(read.bytes.size()) + " bytes");
    }
    for (int w = 0; w < 2; ++w) {
      int status = 0;
      if (statuses[w] == -1 && ::waitpid(writers[w], &status, WNOHANG) == writers[w]) {
        statuses[w] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        --running;
      }
    }
  }
  EXPECT_EQ(statuses[0], 0) << "a save of writer 1 failed";
  EXPECT_EQ(statuses[1], 0) << "a save of writer 2 failed";
  EXPECT_TRUE(bad.empty()) << *bad.begin() << " (" << bad.size() << " kinds of bad reads in "
                           << reads << ")";
  const std::string last = ReadBytes(path);
  EXPECT_TRUE(last == versions[0] || last == versions[1]);
  // Beside it the version the last save replaced, whole; no temporary file is left.
  const auto folder = FolderContents(work.path());
  EXPECT_EQ(folder.size(), 2u) << "a temporary file was left behind";
  ASSERT_EQ(folder.count("TANK.BAK"), 1u);
  EXPECT_TRUE(folder.at("TANK.BAK") == versions[0] || folder.at("TANK.BAK") == versions[1]);
}

// The same through the dialogue: two programs have the file open, each with its own r-I in
// W-1, and press F7 at their W-1 bars at the same moment, round after round. The second is
// locked out of the file: its saves go to TANK.SAV, whole each time, and the first's to
// TANK.ZUB, whose version from before the first save stays TANK.BAK.
TEST(ConcurrentSave, TwoDialoguesPressingF7LeaveOneWholeVersion) {
  TempDir work("f7race");
  const auto path = work.path() / "TANK.ZUB";
  const auto copy = work.path() / "TANK.SAV";
  WriteBytes(path, ExampleTankFile());
  const std::string radius[2] = {"1300", "1400"};
  const std::set<std::string> wholeFile = {ExampleTankFile(), ExampleWithRadius("1300    ")};
  const std::set<std::string> wholeCopy = {"", ExampleWithRadius("1400    ")};

  TmuxSession a({work.path(), {}}), b({work.path(), {}});
  TmuxSession* sessions[2] = {&a, &b};
  ASSERT_TRUE(OpenExistingFile(a, "tank"));
  ASSERT_TRUE(OpenFileEditedElsewhere(b, "tank", "TANK.ZUB"));
  for (int i = 0; i < 2; ++i) {
    TmuxSession& s = *sessions[i];
    ASSERT_TRUE(EnterMaskW1(s));
    s.Keys({"Enter", "Enter", "End"});
    s.Type(radius[i]);
    s.Keys({"NPage"});
    ASSERT_TRUE(WaitForScreen(s, "Menü W-1", "F2Geo-Werk"));
  }

  std::set<std::string> seenFile, seenCopy;
  auto look = [&] {
    seenFile.insert(ReadBytes(path));
    seenCopy.insert(std::filesystem::exists(copy) ? ReadBytes(copy) : "");
  };
  for (int round = 0; round < 5; ++round) {
    // F7 saves; F2 then redraws W-1, which shows that the save before it has finished.
    a.Keys({"F7", "F2"});
    b.Keys({"F7", "F2"});
    for (TmuxSession* s : sessions) {
      ASSERT_TRUE(s->WaitUntil(
          [&](const Rows& rows) {
            look();
            return rows[3].find("Menü W-1") != std::string::npos &&
                   rows[0].find("F2Geo-Werk") == std::string::npos;
          },
          "W-1 after F7 and F2"));
      s->Keys({"NPage"});
    }
    for (TmuxSession* s : sessions) ASSERT_TRUE(WaitForScreen(*s, "Menü W-1", "F2Geo-Werk"));
    look();
  }
  for (const auto& bytes : seenFile)
    EXPECT_EQ(wholeFile.count(bytes), 1u) << "not a whole version: " << bytes.size() << " bytes";
  for (const auto& bytes : seenCopy)
    EXPECT_EQ(wholeCopy.count(bytes), 1u) << "not a whole copy: " << bytes.size() << " bytes";
  const std::map<std::string, std::string> expected = {{"TANK.BAK", ExampleTankFile()},
                                                       {"TANK.SAV", ExampleWithRadius("1400    ")},
                                                       {"TANK.ZUB", ExampleWithRadius("1300    ")}};
  EXPECT_EQ(FolderContents(work.path()), expected) << "a temporary file was left behind";
}

}  // namespace
}  // namespace mulvorak::e2e
