// One editor per input file: an advisory lock (flock) on the file a dialogue edits. The kernel
// releases it when the process ends, however it ends, so no stale lock survives a kill. A
// save replaces the file by a rename (a new inode); the lock is carried over to the new
// version before it gets the file's name (see SaveOptions::lock in files.hpp).
#pragma once

#include <filesystem>
#include <memory>

namespace mulvorak {

enum class LockState {
  kHeld,    // this process holds the lock
  kBusy,    // another process (another dialogue, the web front end) holds it
  kNoFile,  // there is no file to lock (yet): a new file, or one that cannot be opened
};

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Tries to take the lock on the file `path` names (a link followed), without waiting.
  static FileLock TryLock(const std::filesystem::path& path, LockState& state);
  // Whether the file `path` names is locked right now by anyone but a probe opened here (a
  // FileLock of this very process counts as well: flock locks belong to open files).
  static bool LockedElsewhere(const std::filesystem::path& path);

  bool Held() const { return fd_ >= 0; }
  // Gives the lock up (the file stays).
  void Release();
  // Takes over `fd`, an open descriptor of a file this process has just locked, giving up the
  // lock held so far.
  void Adopt(int fd);

 private:
  int fd_ = -1;
};

}  // namespace mulvorak
