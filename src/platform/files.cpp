#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace mulvorak {
namespace {

struct FileErrorInfo {
  FileError error;
  int code;            // code of the fatal-error handler
  const char* reason;  // code page 437
};

constexpr std::array<FileErrorInfo, 8> kFileErrors{{
    {FileError::None, 0, ""},
    {FileError::NotFound, 53, "Datei nicht vorhanden"},
    {FileError::IsDirectory, 75, "Name ist ein Ordner"},
    {FileError::NoPermission, 70, "keine Schreibrechte"},
    {FileError::ReadOnly, 70, "Datei ist schreibgesch\x81tzt"},
    {FileError::DiskFull, 61, "Datentr\x84ger voll"},
    {FileError::Other, 57, "Ein-/Ausgabefehler"},
    {FileError::NoReadPermission, 70, "keine Leserechte"},
}};

const FileErrorInfo& Info(FileError error) {
  for (const auto& row : kFileErrors)
    if (row.error == error) return row;
  return kFileErrors[6];  // Other
}

// Closes on every path out of WriteFileAtomic; Release hands the descriptor to an explicit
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
  const std::size_t failAt =
      faults ? std::min(faults->failAfterBytes, bytes.size()) : bytes.size() + 1;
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

}  // namespace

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
    default: return FileError::Other;
  }
}

int FileErrorCode(FileError error) { return Info(error).code; }

std::string FileErrorReason(FileError error) { return Info(error).reason; }

FileRead ReadWholeFile(const std::filesystem::path& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return {FileErrorFromErrno(errno, false), {}};
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return {FileErrorFromErrno(errno, false), {}};
  if (S_ISDIR(st.st_mode)) return {FileError::IsDirectory, {}};
  FileRead result;
  std::array<char, 65536> buffer;
  while (true) {
    const ssize_t n = ::read(fd.Get(), buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return {FileErrorFromErrno(errno, false), {}};
    }
    if (n == 0) break;
    result.bytes.append(buffer.data(), static_cast<std::size_t>(n));
  }
  return result;
}

FileError WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                          const WriteFaultInjection* faults) {
  std::filesystem::path target = path;
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    // Replace the file the link names, not the link.
    target = std::filesystem::weakly_canonical(path, ec);
    if (ec) return FileError::Other;
  }

  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) return FileError::IsDirectory;
    if (!S_ISREG(st.st_mode)) return FileError::Other;
    // Checked before anything is written: rename would replace a read-only file silently.
    if (::access(target.c_str(), W_OK) != 0) {
      if (errno == EACCES || errno == EPERM || errno == EROFS) return FileError::ReadOnly;
      return FileErrorFromErrno(errno, true);
    }
    // root passes access() whatever the mode bits say; a file without any write bit is
    // read-only all the same.
    if (::geteuid() == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      return FileError::ReadOnly;
  } else if (errno != ENOENT) {
    return FileErrorFromErrno(errno, true);
  }

  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  // A new name in the same folder, so that the rename stays within one file system.
  std::filesystem::path temporary;
  int rawFd = -1;
  for (int attempt = 0; attempt < 1000 && rawFd < 0; ++attempt) {
    temporary = folder / (target.filename().string() + ".tmp" + std::to_string(::getpid()) +
                          "-" + std::to_string(attempt));
    rawFd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (rawFd < 0 && errno != EEXIST) return FileErrorFromErrno(errno, true);
  }
  if (rawFd < 0) return FileError::Other;
  Descriptor fd(rawFd);

  auto fail = [&](int error) {
    if (fd.Get() >= 0) ::close(fd.Release());
    ::unlink(temporary.c_str());
    return FileErrorFromErrno(error, true);
  };

  if (exists) ::fchmod(fd.Get(), st.st_mode & 07777);  // keep the old file's permissions
  if (const int error = WriteAll(fd.Get(), bytes, faults)) return fail(error);
  if (::fsync(fd.Get()) != 0) return fail(errno);
  if (::close(fd.Release()) != 0 && errno != EINTR) return fail(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(errno);
  SyncFolder(folder);
  return FileError::None;
}

}  // namespace mulvorak
