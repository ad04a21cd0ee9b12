#include "platform/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "common/temp_dir.hpp"

namespace mulvorak {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

class FilesTest : public ::testing::Test {
 protected:
  static void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::set<std::string> Names(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  testing::TempDir tmp_{"files"};  // removed with everything in it, rights given back
  const fs::path dir_ = tmp_.path();
};

// root passes every permission check; the checks for ordinary users run in a child process
// that has become "nobody". Returns what `body` returned, or -1.
int RunUnprivileged(const std::function<int()>& body) {
  if (::geteuid() != 0) return body();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Hands a path to the unprivileged user of RunUnprivileged.
void GiveToChild(const fs::path& path) {
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  }
}

TEST_F(FilesTest, RoundTripReplacesTheWholeFile) {
  // Bytes a data file holds (quotes, CR LF, code page 437) plus NUL and 0xFF, and more than
  // one read buffer of them.
  std::string bytes = "\"Halle 3\"\r\n\"\x81\xE1\xF8\"\r\n";
  bytes += std::string(1, '\0') + "\xFF";
  while (bytes.size() < 200000) bytes += bytes;
  const fs::path file = dir_ / "TANK1.ZUB";
  ASSERT_EQ(WriteFileAtomic(file, bytes), FileError::None);
  FileRead read = ReadWholeFile(file);
  EXPECT_EQ(read.error, FileError::None);
  EXPECT_EQ(read.bytes, bytes);

  // A shorter file replaces a longer one completely, and no temporary file stays behind.
  ASSERT_EQ(WriteFileAtomic(file, "\"\"\r\n"), FileError::None);
  EXPECT_EQ(ReadWholeFile(file).bytes, "\"\"\r\n");
  EXPECT_EQ(Names(dir_), std::set<std::string>{"TANK1.ZUB"});

  ASSERT_EQ(WriteFileAtomic(file, ""), FileError::None);
  read = ReadWholeFile(file);
  EXPECT_EQ(read.error, FileError::None);
  EXPECT_EQ(read.bytes, "");
}

TEST_F(FilesTest, ReadFailures) {
  Put(dir_ / "plain", "x");
  fs::create_directory(dir_ / "folder");
  const struct {
    fs::path path;
    FileError error;
  } cases[] = {
      {dir_ / "MISSING.ZUB", FileError::NotFound},
      {dir_ / "nofolder" / "A.ZUB", FileError::NotFound},
      {dir_ / "plain" / "A.ZUB", FileError::NotFound},  // a file on the path (ENOTDIR)
      {dir_ / "folder", FileError::IsDirectory},
  };
  for (const auto& c : cases) {
    const FileRead read = ReadWholeFile(c.path);
    EXPECT_EQ(read.error, c.error) << c.path;
    EXPECT_EQ(read.bytes, "") << c.path;
  }
}

TEST_F(FilesTest, WriteRefusesFoldersMissingFoldersAndSpecialFiles) {
  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(WriteFileAtomic(dir_ / "folder", "x"), FileError::IsDirectory);
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_EQ(WriteFileAtomic(dir_ / "nofolder" / "A.ZUB", "x"), FileError::NotFound);
  // A pipe or device is never renamed over.
  EXPECT_EQ(WriteFileAtomic(dir_ / "pipe", "x"), FileError::Other);
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"folder", "pipe"}));
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileByteIdentical) {
  const std::string oldBytes = "\"old contents\"\r\n\"second line\"\r\n";
  const std::string newBytes = "\"new\"\r\n";
  const struct {
    std::size_t after;
    int error;
    FileError expected;
  } cases[] = {
      {0, ENOSPC, FileError::DiskFull},                // nothing written at all
      {3, EIO, FileError::Other},                      // torn in the middle
      {newBytes.size(), EDQUOT, FileError::DiskFull},  // everything written, then the failure
  };
  const fs::path file = dir_ / "TANK1.ZUB";
  for (const auto& c : cases) {
    Put(file, oldBytes);
    const WriteFaultInjection fault{c.after, c.error};
    EXPECT_EQ(WriteFileAtomic(file, newBytes, &fault), c.expected) << c.after;
    EXPECT_EQ(Get(file), oldBytes) << c.after;
    EXPECT_EQ(Names(dir_), std::set<std::string>{"TANK1.ZUB"}) << c.after;
  }
  // A new file that fails is not created at all.
  const WriteFaultInjection fault{2, ENOSPC};
  EXPECT_EQ(WriteFileAtomic(dir_ / "NEW.ZUB", newBytes, &fault), FileError::DiskFull);
  EXPECT_EQ(Names(dir_), std::set<std::string>{"TANK1.ZUB"});
}

TEST_F(FilesTest, ReadOnlyTargetIsRefusedAndKept) {
  const fs::path file = dir_ / "TANK1.ZUB";
  Put(file, "\"old\"\r\n");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // In this process (as root: by the mode bits, since root may write anyway).
  EXPECT_EQ(WriteFileAtomic(file, "\"new\"\r\n"), FileError::ReadOnly);
  EXPECT_EQ(Get(file), "\"old\"\r\n");
  EXPECT_EQ(Names(dir_), std::set<std::string>{"TANK1.ZUB"});

  // As an ordinary user owning file and folder, where rename alone would replace the file.
  GiveToChild(dir_);
  GiveToChild(file);
  EXPECT_EQ(RunUnprivileged([&] { return static_cast<int>(WriteFileAtomic(file, "\"new\"\r\n")); }),
            static_cast<int>(FileError::ReadOnly));
  EXPECT_EQ(Get(file), "\"old\"\r\n");
  EXPECT_EQ(Names(dir_), std::set<std::string>{"TANK1.ZUB"});
}

TEST_F(FilesTest, PermissionFailuresOfAnOrdinaryUser) {
  // The folder is not the user's: no new file can be made in it.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  }
  EXPECT_EQ(RunUnprivileged([&] {
              return static_cast<int>(WriteFileAtomic(dir_ / "NEW.ZUB", "x"));
            }),
            static_cast<int>(FileError::NoPermission));
  EXPECT_FALSE(fs::exists(dir_ / "NEW.ZUB"));

  // A file the user may not read.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const fs::path secret = dir_ / "SECRET.ZUB";
  Put(secret, "x");
  ASSERT_EQ(::chmod(secret.c_str(), 0200), 0);
  EXPECT_EQ(RunUnprivileged([&] { return static_cast<int>(ReadWholeFile(secret).error); }),
            static_cast<int>(FileError::NoReadPermission));
}

TEST_F(FilesTest, ReplacedFileKeepsItsPermissionsAndSymbolicLinksStay) {
  const fs::path file = dir_ / "TANK1.ZUB";
  Put(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(WriteFileAtomic(file, "new"), FileError::None);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // Saving through a link replaces the file it names and keeps the link.
  fs::create_symlink("TANK1.ZUB", dir_ / "LINK.ZUB");
  ASSERT_EQ(WriteFileAtomic(dir_ / "LINK.ZUB", "via link"), FileError::None);
  EXPECT_TRUE(fs::is_symlink(dir_ / "LINK.ZUB"));
  EXPECT_EQ(Get(file), "via link");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"LINK.ZUB", "TANK1.ZUB"}));
}

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The emergency copy beside a data file: its owner and mode are the data file's, and whatever
// NAME.SAV was before (a link to the data file or to its backup, a second name of the data
// file) only the name NAME.SAV changes.
TEST_F(FilesTest, CopyBesideTakesTheOriginalsModeAndNeverLandsOnIt) {
  const fs::path zub = dir_ / "TANK.ZUB", bak = dir_ / "TANK.BAK", sav = dir_ / "TANK.SAV";
  Put(zub, "zub");
  Put(bak, "bak");
  ASSERT_EQ(::chmod(zub.c_str(), 0640), 0);
  GiveToChild(zub);  // as root: the copy must get the data file's owner too
  const std::function<void()> before[] = {
      [] {},
      [&] { fs::create_symlink("TANK.ZUB", sav); },
      [&] { fs::create_symlink("TANK.BAK", sav); },
      [&] { fs::create_hard_link(zub, sav); },
  };
  for (std::size_t i = 0; i < std::size(before); ++i) {
    fs::remove(sav);
    before[i]();
    ASSERT_EQ(WriteCopyOf(zub, sav, "typed"), FileError::None) << i;
    EXPECT_FALSE(fs::is_symlink(sav)) << i;
    EXPECT_EQ(Get(sav), "typed") << i;
    EXPECT_EQ(Get(zub), "zub") << i;
    EXPECT_EQ(Get(bak), "bak") << i;
    struct stat st {};
    ASSERT_EQ(::stat(sav.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << i;
    if (::geteuid() == 0) {
      EXPECT_EQ(st.st_uid, kNobody) << i;
    }
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"TANK.BAK", "TANK.SAV", "TANK.ZUB"})) << i;
  }

  // No data file (a new one not saved yet): the usual mode of a new file.
  const mode_t mask = ::umask(027);
  EXPECT_EQ(WriteCopyOf(dir_ / "NEW.ZUB", dir_ / "NEW.SAV", "typed"), FileError::None);
  ::umask(mask);
  EXPECT_EQ(ModeOf(dir_ / "NEW.SAV"), 0640u);
  EXPECT_FALSE(fs::exists(dir_ / "NEW.ZUB"));
  // A folder of that name is not replaced.
  fs::create_directory(dir_ / "DIR.SAV");
  EXPECT_EQ(WriteCopyOf(zub, dir_ / "DIR.SAV", "typed"), FileError::IsDirectory);
}

// A pid that no process has any more: a child that has ended and been waited for.
pid_t DeadPid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST_F(FilesTest, DataFileSaveKeepsOneGenerationAsBak) {
  const fs::path file = dir_ / "TANK.ZUB";
  SavedFile saved = SaveWithBackup(file, "first");
  ASSERT_EQ(saved.error, FileError::None);
  EXPECT_TRUE(saved.backup.empty()) << "a new file replaces nothing";
  EXPECT_EQ(Names(dir_), std::set<std::string>{"TANK.ZUB"});
  EXPECT_EQ(saved.stamp, StampOf(file));

  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  saved = SaveWithBackup(file, "second");
  ASSERT_EQ(saved.error, FileError::None);
  EXPECT_EQ(saved.backup, dir_ / "TANK.BAK");
  EXPECT_EQ(Get(file), "second");
  EXPECT_EQ(Get(dir_ / "TANK.BAK"), "first");
  EXPECT_EQ(ModeOf(dir_ / "TANK.BAK"), 0640u);
  EXPECT_EQ(ModeOf(file), 0640u);

  ASSERT_EQ(SaveWithBackup(file, "third").error, FileError::None);
  EXPECT_EQ(Get(dir_ / "TANK.BAK"), "second") << "one generation only";

  // A save without a backup (an emergency copy, a report) leaves NAME.BAK alone.
  ASSERT_EQ(WriteFileAtomic(file, "fourth"), FileError::None);
  EXPECT_EQ(Get(dir_ / "TANK.BAK"), "second");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"TANK.BAK", "TANK.ZUB"}));

  // A failed save makes no backup either.
  const WriteFaultInjection fault{2, ENOSPC};
  EXPECT_EQ(SaveWithBackup(file, "fifth", &fault).error, FileError::DiskFull);
  EXPECT_EQ(Get(file), "fourth");
  EXPECT_EQ(Get(dir_ / "TANK.BAK"), "second");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"TANK.BAK", "TANK.ZUB"}));

  EXPECT_EQ(BackupPathOf(dir_ / "OLD.BAK"), dir_ / "OLD.BAK.BAK");
}

TEST_F(FilesTest, TemporaryFileHasItsModeAndOwnerBeforeAnyContent) {
  const fs::path file = dir_ / "TANK.ZUB";
  Put(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  }
  struct stat seen {};
  std::string content = "unseen";
  const WriteFaultInjection fault{0, EIO, [&](const fs::path& temporary) {
                                    ::stat(temporary.c_str(), &seen);
                                    content = Get(temporary);
                                  }};
  EXPECT_EQ(SaveWithBackup(file, "new", &fault).error, FileError::Other);
  EXPECT_EQ(content, "");
  EXPECT_EQ(seen.st_mode & 07777, 0604u);
  if (root) {
    EXPECT_EQ(seen.st_uid, kNobody);
    EXPECT_EQ(seen.st_gid, kNobody);
  }
  EXPECT_EQ(Names(dir_), std::set<std::string>{"TANK.ZUB"});

  // A new file: 0600 while it is written, the usual mode once it is in place.
  const mode_t mask = ::umask(022);
  const WriteFaultInjection newFault{0, EIO, [&](const fs::path& temporary) {
                                       ::stat(temporary.c_str(), &seen);
                                     }};
  EXPECT_EQ(WriteFileAtomic(dir_ / "NEW.ZUB", "x", &newFault), FileError::Other);
  EXPECT_EQ(seen.st_mode & 07777, 0644u);
  ASSERT_EQ(WriteFileAtomic(dir_ / "NEW.ZUB", "x"), FileError::None);
  EXPECT_EQ(ModeOf(dir_ / "NEW.ZUB"), 0644u);
  ::umask(mask);
}

TEST_F(FilesTest, LeftoversOfKilledSavesGoAtTheNextSaveOfThatName) {
  const std::string dead = std::to_string(DeadPid());
  const std::string alive = std::to_string(::getppid());
  const std::set<std::string> kept = {
      "TANK.ZUB.tmp" + alive + "-0",  // a save in progress elsewhere
      "TANK.ZUB.tmpnotes",            // not a temporary file of a save
      "OTHER.ZUB.tmp" + dead + "-0",  // another name's
  };
  for (const auto& name : kept) Put(dir_ / name, "x");
  Put(dir_ / ("TANK.ZUB.tmp" + dead + "-0"), "half");
  Put(dir_ / ("TANK.ZUB.tmp" + dead + "-12"), "half");
  Put(dir_ / ("TANK.BAK.tmp" + dead + "-1"), "half");
  Put(dir_ / "TANK.ZUB", "old");
  ASSERT_EQ(SaveWithBackup(dir_ / "TANK.ZUB", "new").error, FileError::None);
  std::set<std::string> expected = kept;
  expected.insert({"TANK.ZUB", "TANK.BAK"});
  EXPECT_EQ(Names(dir_), expected);
}

TEST_F(FilesTest, SpecialAndOversizedInputFilesAreRefusedUnread) {
  ASSERT_EQ(::mkfifo((dir_ / "PIPE.ZUB").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "ZERO.ZUB");
  Put(dir_ / "HUGE.ZUB", std::string(kMaxInputFileBytes + 1, 'x'));
  Put(dir_ / "LIMIT.ZUB", std::string(kMaxInputFileBytes, 'x'));
  const struct {
    const char* name;
    FileError error;
  } cases[] = {
      {"PIPE.ZUB", FileError::NotAFile},  // no writer: opening it would wait for ever
      {"ZERO.ZUB", FileError::NotAFile},  // would never end
      {"HUGE.ZUB", FileError::TooLarge},
      {"LIMIT.ZUB", FileError::None},
  };
  // In a child with an alarm, so that a read that blocks fails the test instead of hanging.
  for (const auto& c : cases) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(5);
      const FileRead read = ReadWholeFile(dir_ / c.name);
      ::_exit(read.error == c.error && (c.error != FileError::None) == read.bytes.empty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
  }
}

TEST_F(FilesTest, StampTellsAnotherVersionFromTheOneRead) {
  const fs::path file = dir_ / "TANK.ZUB";
  Put(file, "read");
  const FileRead read = ReadWholeFile(file);
  ASSERT_EQ(read.error, FileError::None);
  EXPECT_EQ(StampOf(file), read.stamp);
  // Another program replaces it with bytes of the same length.
  ASSERT_EQ(WriteFileAtomic(file, "sav2"), FileError::None);
  EXPECT_NE(StampOf(file), read.stamp);
  EXPECT_FALSE(StampOf(dir_ / "MISSING.ZUB"));
}

TEST(FileErrors, CodesAndReasonsOfTheFatalErrorHandler) {
  // 53 is the program's code for a missing file; the others are this module's choice
  // (documented in files.hpp). Reasons in code page 437.
  const struct {
    FileError error;
    int code;
    const char* reason;
  } cases[] = {
      {FileError::None, 0, ""},
      {FileError::NotFound, 53, "Datei nicht vorhanden"},
      {FileError::IsDirectory, 75, "Name ist ein Ordner"},
      {FileError::NoPermission, 70, "keine Schreibrechte"},
      {FileError::NoReadPermission, 70, "keine Leserechte"},
      {FileError::ReadOnly, 70, "Datei ist schreibgesch\x81tzt"},
      {FileError::DiskFull, 61, "Datentr\x84ger voll"},
      {FileError::Other, 57, "Ein-/Ausgabefehler"},
      {FileError::NotAFile, 54, "keine gew\x94hnliche Datei"},
      {FileError::TooLarge, 63, "Datei zu gro\xE1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileErrorCode(c.error), c.code) << c.reason;
    EXPECT_EQ(FileErrorReason(c.error), c.reason);
  }
}

}  // namespace
}  // namespace mulvorak
