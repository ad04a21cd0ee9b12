// Saving that cannot succeed, in the real program: the user sees " Speichern nicht möglich: "
// with the reason on row 21, a key removes it, the key bar comes back, every typed value is
// kept, and the folder is exactly as it was (no truncated file, no temporary file).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "data/data_file.hpp"
#include "e2e/dialogue_steps.hpp"
#include "e2e/process.hpp"
#include "e2e/tmux_session.hpp"

namespace mulvorak::e2e {
namespace {

constexpr int kMessageRow = 21;

// The folder a case runs in, with whatever makes saving there fail.
struct FaultFolder {
  std::filesystem::path dir;
  std::string skip;                   // why this machine cannot set the fault up
  std::unique_ptr<TmpfsMount> mount;  // the case's own small file system, if any
  std::function<void()> undo;         // lifts the fault before the folder is removed
  ~FaultFolder() {
    if (undo) undo();
  }
};

bool Chattr(const std::string& flag, const std::filesystem::path& path) {
  return RunProcess({"chattr", flag, path.string()}, CleanEnvironment()).status == 0;
}

void PutExample(const std::filesystem::path& dir) {
  WriteBytes(dir / "TANK.ZUB", ExampleTankFile());
}

std::unique_ptr<FaultFolder> PlainFolder(const std::filesystem::path& base) {
  auto f = std::make_unique<FaultFolder>();
  f->dir = base / "work";
  std::filesystem::create_directory(f->dir);
  PutExample(f->dir);
  return f;
}

// A folder nobody may write, not even root: a read-only tmpfs, else an immutable folder.
std::unique_ptr<FaultFolder> ReadOnlyFolder(const std::filesystem::path& base) {
  auto f = std::make_unique<FaultFolder>();
  f->mount = std::make_unique<TmpfsMount>(base / "mnt", "1m");
  if (f->mount->ok()) {
    f->dir = f->mount->path();
    PutExample(f->dir);
    if (f->mount->RemountReadOnly()) return f;
    f->skip = "cannot remount the tmpfs read-only";
    return f;
  }
  f->mount.reset();
  f = PlainFolder(base);
  const auto dir = f->dir;
  if (!Chattr("+i", dir)) {
    f->skip = "neither a tmpfs mount nor chattr +i is permitted here";
    return f;
  }
  f->undo = [dir] { Chattr("-i", dir); };
  return f;
}

// A tmpfs of 64 KiB holding the earlier file and a filler that takes every free block.
std::unique_ptr<FaultFolder> FullDisk(const std::filesystem::path& base) {
  auto f = std::make_unique<FaultFolder>();
  f->mount = std::make_unique<TmpfsMount>(base / "mnt", "64k");
  if (!f->mount->ok()) {
    f->skip = "a tmpfs cannot be mounted here (" + f->mount->error() + ")";
    return f;
  }
  f->dir = f->mount->path();
  PutExample(f->dir);
  std::FILE* filler = std::fopen((f->dir / "filler").c_str(), "wb");
  const std::string block(4096, 'x');
  while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
         std::fflush(filler) == 0) {
  }
  if (filler) std::fclose(filler);
  return f;
}

std::unique_ptr<FaultFolder> ReadOnlyFile(const std::filesystem::path& base) {
  auto f = PlainFolder(base);
  std::filesystem::permissions(f->dir / "TANK.ZUB", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
  return f;
}

// Immutable: not even root may replace it (rename over it fails as well).
std::unique_ptr<FaultFolder> ImmutableFile(const std::filesystem::path& base) {
  auto f = PlainFolder(base);
  const auto file = f->dir / "TANK.ZUB";
  if (!Chattr("+i", file)) {
    f->skip = "chattr +i is not permitted here";
    return f;
  }
  f->undo = [file] { Chattr("-i", file); };
  return f;
}

// The backup's name is taken by a folder: the message names that folder, not the file.
std::unique_ptr<FaultFolder> BackupIsAFolder(const std::filesystem::path& base) {
  auto f = PlainFolder(base);
  std::filesystem::create_directory(f->dir / "TANK.BAK");
  return f;
}

std::unique_ptr<FaultFolder> NameIsAFolder(const std::filesystem::path& base) {
  auto f = PlainFolder(base);
  std::filesystem::create_directory(f->dir / "ORDNER.ZUB");
  WriteBytes(f->dir / "ORDNER.ZUB" / "inside", "kept");
  return f;
}

// F7 is refused with the reason; a key removes the message and row 21 shows again what it
// showed before; the bar with "Speich" is back.
::testing::AssertionResult SaveRefused(TmuxSession& s, const std::string& reason) {
  const std::string before = s.Row(kMessageRow);
  s.Keys({"F7"});
  auto shown = s.WaitForRow(kMessageRow, " Speichern nicht möglich: " + reason + " ");
  if (!shown) return shown;
  s.Keys({"Enter"});
  auto gone = s.WaitUntil(
      [&](const Rows& rows) {
        std::string row = rows[kMessageRow - 1];
        while (!row.empty() && row.back() == ' ') row.pop_back();
        return row == before && rows[0].find("F7Speich") != std::string::npos;
      },
      "the message to be removed and the key bar to be back");
  return gone;
}

// r-I 1300 and t-I 8 into W-1 (a new file needs both to pass its checks), then the W-1 bar.
::testing::AssertionResult TypeIntoW1(TmuxSession& s) {
  s.Keys({"Enter", "Enter", "End"});
  s.Type("1300");
  s.Keys({"Enter", "End"});
  s.Type("8");
  s.Keys({"NPage"});
  return WaitForScreen(s, "Menü W-1", "F2Geo-Werk");
}

struct SaveFaultCase {
  const char* what;
  std::unique_ptr<FaultFolder> (*prepare)(const std::filesystem::path& base);
  const char* name;  // typed into the start mask
  bool existing;     // as an existing file (TANK.ZUB holds the example tank) or a new one
  const char* reason;
};

void PrintTo(const SaveFaultCase& c, std::ostream* os) { *os << c.what; }

class SaveFault : public ::testing::TestWithParam<SaveFaultCase> {};

TEST_P(SaveFault, IsShownAndLosesNothing) {
  const SaveFaultCase& c = GetParam();
  TempDir base("save");
  const auto folder = c.prepare(base.path());
  if (!folder->skip.empty()) GTEST_SKIP() << folder->skip;
  const auto before = FolderContents(folder->dir);
  struct stat modeBefore {};
  ::stat((folder->dir / "TANK.ZUB").c_str(), &modeBefore);
  {
    TmuxSession s({folder->dir, {}});
    ASSERT_TRUE(c.existing ? OpenExistingFile(s, c.name) : StartNewFile(s, c.name));
    ASSERT_TRUE(SaveRefused(s, c.reason)) << "at the shell's key bar";
    ASSERT_TRUE(EnterMaskW1(s));
    ASSERT_TRUE(TypeIntoW1(s));
    ASSERT_TRUE(SaveRefused(s, c.reason)) << "at the W-1 key bar";
    s.Keys({"F2"});  // W-1 again: the typed values are still there
    ASSERT_TRUE(WaitForScreen(s, "Menü W-1"));
    EXPECT_NE(s.Row(13).find("1300"), std::string::npos) << s.Dump();
    s.Keys({"Escape"});
    ASSERT_TRUE(AnswerWayOut(s, "n"));  // j would fail once more
    ASSERT_TRUE(EndsRestored(s, 0));
  }
  EXPECT_EQ(FolderContents(folder->dir), before) << "a failed save changed the folder";
  struct stat modeAfter {};
  ::stat((folder->dir / "TANK.ZUB").c_str(), &modeAfter);
  EXPECT_EQ(modeAfter.st_mode, modeBefore.st_mode);
  if (std::filesystem::is_directory(folder->dir / "ORDNER.ZUB")) {
    EXPECT_EQ(ReadBytes(folder->dir / "ORDNER.ZUB" / "inside"), "kept");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFault,
    ::testing::Values(
        SaveFaultCase{"ReadOnlyFolder", ReadOnlyFolder, "neu", false, "keine Schreibrechte"},
        SaveFaultCase{"FullDisk", FullDisk, "tank", true, "Datenträger voll"},
        SaveFaultCase{"ReadOnlyFile", ReadOnlyFile, "tank", true, "Datei ist schreibgeschützt"},
        SaveFaultCase{"ImmutableFile", ImmutableFile, "tank", true, "Datei ist schreibgeschützt"},
        SaveFaultCase{"NameIsAFolder", NameIsAFolder, "ordner", false, "Name ist ein Ordner"},
        SaveFaultCase{"BackupIsAFolder", BackupIsAFolder, "tank", true,
                      "TANK.BAK: Name ist ein Ordner"}),
    [](const auto& info) { return std::string(info.param.what); });

// After the refusal the user frees space and presses F7 again: the file is then the whole
// new version, with what was typed before the refusal.
TEST(SaveFaultRecovery, FullDiskThenSpaceFreedSavesTheWholeNewVersion) {
  TempDir base("full");
  const auto folder = FullDisk(base.path());
  if (!folder->skip.empty()) GTEST_SKIP() << folder->skip;
  TmuxSession s({folder->dir, {}});
  ASSERT_TRUE(OpenExistingFile(s, "tank"));
  ASSERT_TRUE(EnterMaskW1(s));
  ASSERT_TRUE(TypeIntoW1(s));
  ASSERT_TRUE(SaveRefused(s, "Datenträger voll"));
  EXPECT_EQ(ReadBytes(folder->dir / "TANK.ZUB"), ExampleTankFile());

  std::filesystem::remove(folder->dir / "filler");
  s.Keys({"F7"});
  ASSERT_TRUE(s.WaitUntil(
      [&](const Rows&) { return ReadBytes(folder->dir / "TANK.ZUB") != ExampleTankFile(); },
      "the new version of TANK.ZUB"));
  LineArray lines;
  const std::string saved = ReadBytes(folder->dir / "TANK.ZUB");
  EXPECT_EQ(ReadDataFile(saved, lines), 200);
  EXPECT_EQ(lines[13], "1300    ");
  // Everything else is the earlier file: only line 13 changed.
  LineArray earlier;
  ReadDataFile(ExampleTankWith({{13, "1300    "}}), earlier);
  EXPECT_EQ(lines, earlier);
  EXPECT_EQ(WriteDataFile(lines), saved);
  // The version replaced is kept; nothing else (no temporary file) is left.
  const std::map<std::string, std::string> expected = {{"TANK.BAK", ExampleTankFile()},
                                                       {"TANK.ZUB", saved}};
  EXPECT_EQ(FolderContents(folder->dir), expected);
}

}  // namespace
}  // namespace mulvorak::e2e
