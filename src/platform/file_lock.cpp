/*
 * Ties an advisory flock to one descriptor: fd_ is either -1 or the open file whose closing gives
 * the lock up, and moving or adopting hands that ownership on.
 */
#include "platform/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace mulvorak {

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  // Without this test a self-move would close the descriptor and lose the lock.
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

// `fd` must not be the descriptor already held, since that one is closed first.
void FileLock::Adopt(int fd) {
  Release();
  fd_ = fd;
}

FileLock FileLock::TryLock(const std::filesystem::path& path, LockState& state) {
  FileLock lock;
  // Read-only and without waiting: a lock needs no write permission, and a name that has
  // become a pipe must not hold the dialogue.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    state = LockState::kNoFile;
    return lock;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    ::close(fd);
    // Any flock failure other than a conflicting lock also counts as kNoFile, even though the file
    // was opened.
    state = errno == EWOULDBLOCK ? LockState::kBusy : LockState::kNoFile;
    return lock;
  }
  lock.fd_ = fd;
  state = LockState::kHeld;
  return lock;
}

bool FileLock::LockedElsewhere(const std::filesystem::path& path) {
  LockState state = LockState::kNoFile;
  // If the file is free, the probe itself holds the lock until this function returns.
  FileLock probe = TryLock(path, state);
  return state == LockState::kBusy;
}

}  // namespace mulvorak
