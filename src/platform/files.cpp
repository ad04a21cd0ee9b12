#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "platform/file_lock.hpp"

namespace mulvorak {
namespace {

struct FileErrorInfo {
  FileError error;
  int code;            // code of the fatal-error handler
  const char* reason;  // code page 437
};

constexpr std::array<FileErrorInfo, 11> kFileErrors{{
    {FileError::None, 0, ""},
    {FileError::NotFound, 53, "Datei nicht vorhanden"},
    {FileError::IsDirectory, 75, "Name ist ein Ordner"},
    {FileError::NoPermission, 70, "keine Schreibrechte"},
    {FileError::ReadOnly, 70, "Datei ist schreibgesch\x81tzt"},
    {FileError::DiskFull, 61, "Datentr\x84ger voll"},
    {FileError::Other, 57, "Ein-/Ausgabefehler"},
    {FileError::NoReadPermission, 70, "keine Leserechte"},
    {FileError::NotAFile, 54, "keine gew\x94hnliche Datei"},
    {FileError::TooLarge, 63, "Datei zu gro\xE1"},
    {FileError::ForeignLink, 70, "fremde Verkn\x81pfung im geteilten Ordner"},
}};

const FileErrorInfo& Info(FileError error) {
  for (const auto& row : kFileErrors)
    if (row.error == error) return row;
  return kFileErrors[6];  // Other
}

// Closes on every path out of a read or a save; Release hands the descriptor to an explicit
// close whose result counts.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Writes everything, or fails with the errno value (or the injected fault).
int WriteAll(int fd, std::string_view bytes, const WriteFaultInjection* faults) {
  const std::size_t failAt = faults ? std::min(faults->failAfterBytes, bytes.size())
                                    : bytes.size() + 1;
  std::size_t written = 0;
  while (true) {
    if (written >= failAt) return faults->error;
    if (written == bytes.size()) return 0;
    const std::size_t chunk = std::min(bytes.size(), failAt) - written;
    const ssize_t n = ::write(fd, bytes.data() + written, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(n);
  }
}

// The folder's entry for the renamed file reaches the disk as well. Best effort: the file is
// already in place when this runs, so a failure here is not reported as a failed save.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

FileStamp StampOfStat(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// Why a file of this kind and size is not read as an input file (None: it may be).
FileError RefusedInput(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FileError::IsDirectory;
  if (!S_ISREG(st.st_mode)) return FileError::NotAFile;
  if (st.st_size > kMaxInputFileBytes) return FileError::TooLarge;
  return FileError::None;
}

// Reads an open file to its end, refusing it once it holds more than `limit` bytes.
FileError ReadAll(int fd, off_t limit, std::string& bytes) {
  std::array<char, 65536> buffer;
  while (true) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileErrorFromErrno(errno, false);
    }
    if (n == 0) return FileError::None;
    bytes.append(buffer.data(), static_cast<std::size_t>(n));
    if (static_cast<off_t>(bytes.size()) > limit) return FileError::TooLarge;
  }
}

// The mode a new file gets from the process's umask (which can only be read by setting it).
mode_t NewFileMode() {
  const mode_t mask = ::umask(077);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file a save replaces and what it is like now.
struct Target {
  std::filesystem::path file;
  bool exists = false;
  struct stat st {};
};

// The folder a file's name lives in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? "." : folder;
}

// A sticky folder: an entry there may be renamed over or removed only by its owner, the
// folder's owner or root. One that anyone may write as well (such as /tmp) is shared: a link
// there is followed only when it belongs to the follower or to the folder's owner.
bool StickyFolder(const struct stat& folder) { return (folder.st_mode & S_ISVTX) != 0; }
bool SharedStickyFolder(const struct stat& folder) {
  return StickyFolder(folder) && (folder.st_mode & S_IWOTH) != 0;
}

// Whether the sticky rule lets this process rename over (or remove) `entry` of the folder.
bool MayReplaceEntry(const std::filesystem::path& entry, const struct stat& entryStat) {
  struct stat folder {};
  if (::stat(FolderOf(entry).c_str(), &folder) != 0 || !StickyFolder(folder)) return true;
  const uid_t me = ::geteuid();
  return me == 0 || entryStat.st_uid == me || folder.st_uid == me;
}

// The longest name a folder entry may have, and the room the temporary suffix
// ".tmp<pid>-<n>" takes at most (pid up to 10 digits, n up to 3).
constexpr std::size_t kNameMax = 255;
constexpr std::size_t kTemporarySuffix = 4 + 10 + 1 + 3;

// The part of a file's name its temporary names start with: the whole name where it leaves
// room for the suffix, else its first bytes.
std::string TemporaryStem(const std::string& name) {
  return name.size() + kTemporarySuffix <= kNameMax ? name
                                                    : name.substr(0, kNameMax - kTemporarySuffix);
}

// Temporary files of this name that a killed save left behind: NAME.tmp<pid>-<n> of a process
// that no longer runs (a running one may be saving this very moment).
void RemoveLeftovers(const std::filesystem::path& folder, const std::string& name) {
  const std::string prefix = TemporaryStem(name) + ".tmp";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string entryName = entry.path().filename().string();
    if (entryName.rfind(prefix, 0) != 0) continue;
    const char* first = entryName.data() + prefix.size();
    const char* last = entryName.data() + entryName.size();
    pid_t pid = 0;
    unsigned attempt = 0;
    auto [afterPid, pidError] = std::from_chars(first, last, pid);
    if (pidError != std::errc() || pid <= 0 || afterPid == last || *afterPid != '-') continue;
    auto [end, attemptError] = std::from_chars(afterPid + 1, last, attempt);
    if (attemptError != std::errc() || end != last) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
      ::unlink(entry.path().c_str());
  }
}

std::filesystem::path TemporaryName(const std::filesystem::path& folder, const std::string& name,
                                    int attempt) {
  return folder / (TemporaryStem(name) + ".tmp" + std::to_string(::getpid()) + "-" +
                   std::to_string(attempt));
}

constexpr int kTemporaryAttempts = 1000;

// A new file NAME.tmp<pid>-<n> in the folder, made 0600 so that nobody else can open it
// before its mode is set.
int CreateTemporary(const std::filesystem::path& folder, const std::string& name,
                    std::filesystem::path& temporary, FileError& error) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    temporary = TemporaryName(folder, name, attempt);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      error = FileErrorFromErrno(errno, true);
      return -1;
    }
  }
  error = FileError::Other;
  return -1;
}

// Writes `bytes` to a temporary file beside target.file with the owner, group and mode of
// `like` (the new-file mode when there is none), then, once `beforeRename` has succeeded,
// renames it over the target.
// With `lock` given, the new version is locked before it gets its name and the lock handed
// over once it has.
template <typename BeforeRename>
FileError WriteAndRename(const Target& target, const struct stat* like, std::string_view bytes,
                         const WriteFaultInjection* faults, FileStamp* written,
                         BeforeRename&& beforeRename, FileLock* lock = nullptr) {
  const std::filesystem::path folder = FolderOf(target.file);
  const std::string name = target.file.filename().string();
  RemoveLeftovers(folder, name);

  // A new name in the same folder, so that the rename stays within one file system.
  std::filesystem::path temporary;
  FileError createError = FileError::None;
  Descriptor fd(CreateTemporary(folder, name, temporary, createError));
  if (fd.Get() < 0) return createError;

  auto fail = [&](int error) {
    if (fd.Get() >= 0) ::close(fd.Release());
    ::unlink(temporary.c_str());
    return FileErrorFromErrno(error, true);
  };

  // Owner and group first (changing them may clear mode bits), then the mode; a saver who
  // may not give the file to its owner keeps at least the group where allowed.
  if (like != nullptr && ::fchown(fd.Get(), like->st_uid, like->st_gid) != 0 &&
      ::fchown(fd.Get(), static_cast<uid_t>(-1), like->st_gid) != 0) {
    // Neither: the file keeps the saver's group, as any new file of theirs would.
  }
  if (::fchmod(fd.Get(), like != nullptr ? like->st_mode & 07777 : NewFileMode()) != 0)
    return fail(errno);
  if (const int error = WriteAll(fd.Get(), bytes, faults)) {
    if (faults != nullptr && faults->atFault) faults->atFault(temporary);
    return fail(error);
  }
  if (::fsync(fd.Get()) != 0) return fail(errno);
  struct stat st {};
  if (written != nullptr) {
    if (::fstat(fd.Get(), &st) != 0) return fail(errno);
    *written = StampOfStat(st);
  }
  // A second descriptor of the same open file holds the lock after this one is closed.
  Descriptor locked(lock != nullptr ? ::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0) : -1);
  if (lock != nullptr && (locked.Get() < 0 || ::flock(locked.Get(), LOCK_EX | LOCK_NB) != 0))
    return fail(errno);
  if (::close(fd.Release()) != 0 && errno != EINTR) return fail(errno);
  if (const FileError error = beforeRename(); error != FileError::None) {
    ::unlink(temporary.c_str());
    return error;
  }
  if (::rename(temporary.c_str(), target.file.c_str()) != 0) return fail(errno);
  if (lock != nullptr) lock->Adopt(locked.Release());
  SyncFolder(folder);
  return FileError::None;
}

FileError Replace(const Target& target, std::string_view bytes, const WriteFaultInjection* faults,
                  FileStamp* written = nullptr) {
  return WriteAndRename(target, target.exists ? &target.st : nullptr, bytes, faults, written,
                        [] { return FileError::None; });
}

// The file a save of `path` replaces, and whether it may: a link is followed, a folder or a
// special file is never replaced, nor a file without write permission.
// With followLink false a link of that name is itself what gets replaced.
FileError ResolveTarget(const std::filesystem::path& path, Target& target, bool followLink = true) {
  target.file = path;
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    if (!followLink) return FileError::None;  // target.exists false: the link is renamed over
    struct stat link {
    }, folder{};
    if (::lstat(path.c_str(), &link) == 0 && ::stat(FolderOf(path).c_str(), &folder) == 0 &&
        SharedStickyFolder(folder) && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid)
      return FileError::ForeignLink;
    // Replace the file the link names, not the link.
    target.file = std::filesystem::weakly_canonical(path, ec);
    if (ec) return FileError::Other;
  }
  struct stat& st = target.st;
  target.exists = ::stat(target.file.c_str(), &st) == 0;
  if (!target.exists) return errno == ENOENT ? FileError::None : FileErrorFromErrno(errno, true);
  if (S_ISDIR(st.st_mode)) return FileError::IsDirectory;
  if (!S_ISREG(st.st_mode)) return FileError::Other;
  // Checked before anything is written: rename would replace a read-only file silently.
  if (::access(target.file.c_str(), W_OK) != 0) {
    if (errno == EACCES || errno == EPERM || errno == EROFS) return FileError::ReadOnly;
    return FileErrorFromErrno(errno, true);
  }
  // root passes access() whatever the mode bits say; a file without any write bit is
  // read-only all the same.
  if (::geteuid() == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return FileError::ReadOnly;
  // Someone else's file in a sticky folder: the rename would be refused after the writing.
  if (!MayReplaceEntry(target.file, st)) return FileError::NoPermission;
  return FileError::None;
}

// Whether NAME.BAK may be made: checked before anything is written or linked, so that a
// refused backup leaves no second name of the file behind (in a sticky folder such a name
// could not even be removed again).
FileError BackupAllowed(const std::filesystem::path& backup) {
  struct stat st {};
  if (::lstat(backup.c_str(), &st) != 0)
    return errno == ENOENT ? FileError::None : FileErrorFromErrno(errno, true);
  if (S_ISDIR(st.st_mode)) return FileError::IsDirectory;
  if (!MayReplaceEntry(backup, st)) return FileError::NoPermission;
  return FileError::None;
}

// Makes NAME.BAK the version now at target.file: a second name for the very same file where
// the file system allows it (nothing is copied, owner and mode come along), else a copy that
// gets the old file's owner, group and mode. Either way the old NAME.BAK is replaced by a
// rename.
FileError KeepBackup(const Target& target, const std::filesystem::path& backup) {
  Target bak;
  bak.file = backup;
  const std::filesystem::path folder = FolderOf(backup);
  const std::string name = backup.filename().string();
  RemoveLeftovers(folder, name);
  std::filesystem::path link;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    link = TemporaryName(folder, name, attempt);
    if (::link(target.file.c_str(), link.c_str()) == 0) {
      const int renamed = ::rename(link.c_str(), backup.c_str());
      const int error = errno;
      // Also after a rename that did nothing: NAME.BAK was this very file already (a second
      // copy of the program saving at the same moment made it so), and the name stays.
      ::unlink(link.c_str());
      return renamed == 0 ? FileError::None : FileErrorFromErrno(error, true);
    }
    if (errno != EEXIST) break;  // no second name here (or not for this saver): copy
  }
  Descriptor fd(::open(target.file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) return FileErrorFromErrno(errno, false);
  std::string old;
  if (const FileError error = ReadAll(fd.Get(), std::numeric_limits<off_t>::max(), old);
      error != FileError::None)
    return error;
  return WriteAndRename(bak, &target.st, old, nullptr, nullptr, [] { return FileError::None; });
}

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return StampOfStat(st);
}

FileError FileErrorFromErrno(int error, bool writing) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return FileError::NotFound;
    case EISDIR: return FileError::IsDirectory;
    case EACCES:
    case EPERM:
    case EROFS: return writing ? FileError::NoPermission : FileError::NoReadPermission;
    case ENOSPC:
    case EDQUOT: return FileError::DiskFull;
    case EFBIG: return FileError::TooLarge;  // beyond the file-size limit (SIGXFSZ ignored)
    default: return FileError::Other;
  }
}

int FileErrorCode(FileError error) { return Info(error).code; }

std::string FileErrorReason(FileError error) { return Info(error).reason; }

FileRead ReadWholeFile(const std::filesystem::path& path) {
  // Looked at before it is opened: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {FileErrorFromErrno(errno, false), {}, {}};
  if (const FileError refused = RefusedInput(st); refused != FileError::None)
    return {refused, {}, {}};
  // Non-blocking, should the name have become a pipe meanwhile: open would wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) return {FileErrorFromErrno(errno, false), {}, {}};
  if (::fstat(fd.Get(), &st) != 0) return {FileErrorFromErrno(errno, false), {}, {}};
  if (const FileError refused = RefusedInput(st); refused != FileError::None)
    return {refused, {}, {}};
  FileRead result;
  result.stamp = StampOfStat(st);
  if (const FileError error = ReadAll(fd.Get(), kMaxInputFileBytes, result.bytes);
      error != FileError::None)
    return {error, {}, {}};
  return result;
}

FileError WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                          const WriteFaultInjection* faults) {
  Target target;
  if (const FileError refused = ResolveTarget(path, target); refused != FileError::None)
    return refused;
  return Replace(target, bytes, faults);
}

FileError WriteCopyOf(const std::filesystem::path& original, const std::filesystem::path& copy,
                      std::string_view bytes, const WriteFaultInjection* faults) {
  Target target;
  if (const FileError refused = ResolveTarget(copy, target, false); refused != FileError::None)
    return refused;
  struct stat like {};
  const bool originalExists = ::stat(original.c_str(), &like) == 0 && S_ISREG(like.st_mode);
  return WriteAndRename(target, originalExists ? &like : nullptr, bytes, faults, nullptr,
                        [] { return FileError::None; });
}

std::filesystem::path BackupPathOf(const std::filesystem::path& file) {
  std::filesystem::path backup = file;
  if (backup.extension() == ".BAK") return backup += ".BAK";
  return backup.replace_extension(".BAK");
}

SavedFile SaveWithBackup(const std::filesystem::path& path, std::string_view bytes,
                         const WriteFaultInjection* faults) {
  SaveOptions options;
  options.faults = faults;
  return SaveWithBackup(path, bytes, options);
}

SavedFile SaveWithBackup(const std::filesystem::path& path, std::string_view bytes,
                         const SaveOptions& options) {
  Target target;
  SavedFile saved;
  saved.error = ResolveTarget(path, target);
  if (saved.error != FileError::None) return saved;
  const auto none = [] { return FileError::None; };
  if (!target.exists || !options.keepBackup) {
    saved.error = WriteAndRename(target, target.exists ? &target.st : nullptr, bytes,
                                 options.faults, &saved.stamp, none, options.lock);
    return saved;
  }
  const std::filesystem::path backup = BackupPathOf(target.file);
  saved.error = BackupAllowed(backup);
  if (saved.error != FileError::None) {
    saved.failed = backup;
    return saved;
  }
  saved.error = WriteAndRename(
      target, &target.st, bytes, options.faults, &saved.stamp,
      [&] { return KeepBackup(target, backup); }, options.lock);
  if (saved.error == FileError::None) saved.backup = backup;
  return saved;
}

bool ModifiedLater(const std::filesystem::path& file, const std::filesystem::path& than) {
  std::error_code ec;
  const auto modified = std::filesystem::last_write_time(file, ec);
  if (ec) return false;
  const auto other = std::filesystem::last_write_time(than, ec);
  return ec || modified > other;
}

}  // namespace mulvorak
