// Whole-file input and output: an input file is read in one piece, and saving replaces a file
// atomically (a temporary file in the same folder, renamed over the old one), so a failed save
// never leaves a truncated or mixed file behind. A data file's save keeps the version it
// replaces as NAME.BAK.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mulvorak {

enum class FileError {
  None,
  NotFound,          // the file (or a folder on its path) does not exist
  IsDirectory,       // the name is a folder
  NoPermission,      // the folder may not be written (no new file can be made there)
  ReadOnly,          // the file exists and may not be written
  DiskFull,          // no space left, or the quota is used up
  Other,             // any other input/output failure
  NoReadPermission,  // the file exists and may not be read
  NotAFile,          // a pipe, a device or a socket: never read, it could block or never end
  TooLarge,          // more than kMaxInputFileBytes: no input file is that large; when writing,
                     // beyond the process's file-size limit
  ForeignLink,       // a link in a shared sticky folder (such as /tmp) that belongs to someone
                     // else: never followed, as the kernel's rule for such folders has it
};

// An input file is about 3 KB; anything above this bound is refused without reading it.
inline constexpr off_t kMaxInputFileBytes = 1 << 20;

// Codes of the fatal-error handler for each failure (file not found is 53; the others appear
// only in the unexpected-error message):
//   NotFound 53, IsDirectory 75, NoPermission 70, NoReadPermission 70, ReadOnly 70,
//   DiskFull 61, Other 57, NotAFile 54, TooLarge 63, ForeignLink 70, None 0.
int FileErrorCode(FileError error);
// Code of the failure "the input file holds nothing to read".
inline constexpr int kErrorEmptyFile = 62;

// Short German reason, code page 437 ("Datei nicht vorhanden", ...); empty for None.
std::string FileErrorReason(FileError error);

// The failure an errno value stands for, when writing or when reading.
FileError FileErrorFromErrno(int error, bool writing);

// Which version of a file is on disk: a save by anyone else changes at least one of these.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  bool operator==(const FileStamp& other) const;
};

// The stamp of the file a path names (a link followed); nothing when there is none.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

struct FileRead {
  FileError error = FileError::None;
  std::string bytes;  // the whole file when error is None
  FileStamp stamp;    // of the version read
};

// Reads a regular file of at most kMaxInputFileBytes; anything else is refused before a byte
// of it is read (opening a pipe does not wait for a writer).
FileRead ReadWholeFile(const std::filesystem::path& path);

// Test seam: the save fails with `error` (an errno value) as soon as `failAfterBytes` bytes of
// the new contents have been written (or all of them, if there are fewer), as a full disk or
// a failing device would make it fail. `atFault`, if set, sees the temporary file just then.
struct WriteFaultInjection {
  std::size_t failAfterBytes = 0;
  int error = 0;
  std::function<void(const std::filesystem::path& temporary)> atFault = nullptr;
};

// Replaces (or creates) the file with exactly `bytes`. The old file stays byte-identical
// unless None is returned; no temporary file is left behind, and those an earlier save of the
// same name left when it was killed (NAME.tmp<pid>-<n> of a process that no longer runs) are
// removed. A symbolic link is followed: the file it names is replaced and the link kept;
// but in a sticky folder that anyone may write, a link is followed only when it belongs to
// the saver or to the folder's owner (ForeignLink otherwise), and a file of someone else
// there, which the rename could not replace, is refused (NoPermission) before anything is
// written. Temporary names are shortened so that they fit the name limit of 255 bytes. The
// temporary file is made 0600 and gets its final mode, owner and group before any content:
// a replaced file keeps its permission bits and, where the saver may set them, its owner and
// group; a new file gets the usual mode (0666 less the umask). An existing target that is
// neither a regular file nor a folder (a device, a pipe) is not replaced (Other).
// No backup is made: for files whose previous version is not worth keeping (a report, an
// emergency copy).
FileError WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                          const WriteFaultInjection* faults = nullptr);

// A copy kept beside `original` (an emergency copy NAME.SAV beside NAME.ZUB): written as
// WriteFileAtomic writes, with the owner, group and mode a save of `original` gives (those of
// the file it names when it exists, else the usual mode). A link named `copy` is replaced
// itself and never followed, so that the copy cannot land on the original or its backup.
FileError WriteCopyOf(const std::filesystem::path& original, const std::filesystem::path& copy,
                      std::string_view bytes, const WriteFaultInjection* faults = nullptr);

// The backup a save keeps of the file it replaces: NAME.BAK beside it (TANK.ZUB ->
// TANK.BAK; a name ending in .BAK gets a second .BAK).
std::filesystem::path BackupPathOf(const std::filesystem::path& file);

struct SavedFile {
  FileError error = FileError::None;
  FileStamp stamp;               // of the new version, when error is None
  std::filesystem::path backup;  // where the replaced version was kept; empty: none replaced
  std::filesystem::path failed;  // the file the error concerns when it is not the saved one
                                 // (a folder named NAME.BAK in the way)
};

class FileLock;

// How a data file's save treats the backup and the lock on the file.
struct SaveOptions {
  bool keepBackup = true;    // false: NAME.BAK stays as it is (a later save of one dialogue)
  FileLock* lock = nullptr;  // taken on the new version before it gets the file's name, so
                             // that the lock never lapses across a save
  const WriteFaultInjection* faults = nullptr;
};

// A data file's save: as WriteFileAtomic, but a file it replaces first becomes NAME.BAK beside
// it (beside the file a link names; one generation: an older NAME.BAK is replaced atomically),
// so that no save destroys the only copy. The backup keeps the old file's owner, group and
// mode. When it cannot be made, nothing is replaced.
// The backup link (or copy) is made only once the replacement is known to be allowed, so that
// a refused save leaves nothing behind; a folder named NAME.BAK fails with IsDirectory and
// `failed` naming it.
SavedFile SaveWithBackup(const std::filesystem::path& path, std::string_view bytes,
                         const WriteFaultInjection* faults = nullptr);
SavedFile SaveWithBackup(const std::filesystem::path& path, std::string_view bytes,
                         const SaveOptions& options);

// Whether `file` exists and was last modified after `than` (or `than` does not exist).
bool ModifiedLater(const std::filesystem::path& file, const std::filesystem::path& than);

}  // namespace mulvorak
