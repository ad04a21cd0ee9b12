// One dialogue's saves: NAME.BAK is the version from before the dialogue's first save and
// stays through every later one; the lock on the file survives the saves (which replace the
// file by a new one); a version someone else wrote is told apart and becomes NAME.BAK.
#include "platform/save_session.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "common/temp_dir.hpp"
#include "platform/file_lock.hpp"

namespace mulvorak {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
std::string Get(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Whether another process finds the file locked (flock locks are per open file, so a probe
// in this process would conflict with this process's own lock as well; a child shows what
// another dialogue sees).
bool LockedForAnotherProcess(const fs::path& path) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(FileLock::LockedElsewhere(path) ? 1 : 0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(SaveSession, BackupIsTheVersionBeforeTheFirstSaveAndTheLockOutlivesEverySave) {
  testing::TempDir tmp("session");
  const fs::path file = tmp.path() / "TANK.ZUB";
  const fs::path bak = tmp.path() / "TANK.BAK";
  Put(file, "original");
  SaveSession session;
  ASSERT_EQ(session.Open(file, StampOf(file)), LockState::kHeld);
  EXPECT_TRUE(LockedForAnotherProcess(file));
  EXPECT_FALSE(session.ChangedOnDisk());

  SavedFile saved = session.Save("first");
  ASSERT_EQ(saved.error, FileError::None);
  EXPECT_EQ(saved.backup, bak);
  saved = session.Save("second");
  ASSERT_EQ(saved.error, FileError::None);
  EXPECT_TRUE(saved.backup.empty()) << "a later save makes no backup";
  EXPECT_EQ(Get(file), "second");
  EXPECT_EQ(Get(bak), "original");
  EXPECT_TRUE(LockedForAnotherProcess(file)) << "the new version is locked as well";

  // Someone who does not honour the lock writes the file: told apart, and their version is
  // what the next save keeps.
  Put(file, "theirs");
  EXPECT_TRUE(session.ChangedOnDisk());
  ASSERT_EQ(session.Save("third").error, FileError::None);
  EXPECT_EQ(Get(bak), "theirs");
  EXPECT_FALSE(session.ChangedOnDisk());

  // Another file in the same dialogue: the first one's lock is given up.
  const fs::path other = tmp.path() / "NEU.ZUB";
  EXPECT_EQ(session.Open(other, std::nullopt), LockState::kNoFile);
  EXPECT_FALSE(LockedForAnotherProcess(file));
  ASSERT_EQ(session.Save("new").error, FileError::None);
  EXPECT_TRUE(session.Locked()) << "a new file is locked from its first save on";
  EXPECT_TRUE(LockedForAnotherProcess(other));
  ASSERT_EQ(session.Save("newer").error, FileError::None);
  EXPECT_FALSE(fs::exists(tmp.path() / "NEU.BAK")) << "nothing was there before the first save";
}

TEST(SaveSession, ASecondDialogueFindsTheFileEditedElsewhere) {
  testing::TempDir tmp("session2");
  const fs::path file = tmp.path() / "TANK.ZUB";
  Put(file, "original");
  // The first dialogue is another process, holding the lock until told to end.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t first = ::fork();
  if (first == 0) {
    SaveSession mine;
    const bool held = mine.Open(file, StampOf(file)) == LockState::kHeld;
    const char c = held ? 'y' : 'n';
    if (::write(ready[1], &c, 1) != 1) ::_exit(2);
    char stop = 0;
    if (::read(go[0], &stop, 1) != 1) ::_exit(2);
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  SaveSession second;
  EXPECT_EQ(second.Open(file, StampOf(file)), LockState::kBusy);
  EXPECT_TRUE(second.EditedElsewhere());
  // The first ends (the kernel releases its lock): the second may take it now.
  const char stop = 'x';
  ASSERT_EQ(::write(go[1], &stop, 1), 1);
  ::waitpid(first, nullptr, 0);
  EXPECT_FALSE(second.EditedElsewhere());
  EXPECT_TRUE(second.Locked());
  for (int fd : {go[0], go[1], ready[0], ready[1]}) ::close(fd);
}

// Names up to the limit of 255 bytes are saved, their temporary names shortened; a folder
// in the way of NAME.BAK is named as the file the failure concerns, and nothing is left.
TEST(SaveSession, LongNamesAndAFolderNamedLikeTheBackup) {
  testing::TempDir tmp("names");
  for (std::size_t length : {240u, 250u, 255u}) {
    const fs::path file = tmp.path() / (std::string(length - 4, 'T') + ".ZUB");
    Put(file, "old");
    const SavedFile saved = SaveWithBackup(file, "new");
    EXPECT_EQ(saved.error, FileError::None) << length;
    EXPECT_EQ(Get(file), "new") << length;
  }
  const fs::path file = tmp.path() / "TANK.ZUB";
  Put(file, "old");
  fs::create_directory(tmp.path() / "TANK.BAK");
  const SavedFile saved = SaveWithBackup(file, "new");
  EXPECT_EQ(saved.error, FileError::IsDirectory);
  EXPECT_EQ(saved.failed, tmp.path() / "TANK.BAK");
  EXPECT_EQ(Get(file), "old");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.path())) ++entries;
  EXPECT_EQ(entries, 8u) << "three long files with their backups, TANK.ZUB and the folder";
}

}  // namespace
}  // namespace mulvorak
