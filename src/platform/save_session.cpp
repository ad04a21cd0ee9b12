/*
 * Tracks the edited file's path, lock and last known stamp, from which each save decides whether
 * to keep a backup.
 */
#include "platform/save_session.hpp"

namespace mulvorak {

LockState SaveSession::Open(const std::filesystem::path& path, std::optional<FileStamp> read) {
  Close();
  path_ = path;
  known_ = read;
  LockState state = LockState::kNoFile;
  *lock_ = FileLock::TryLock(path, state);
  return state;
}

// The set of saved files is kept, so reopening one does not by itself make a new backup due.
void SaveSession::Close() {
  lock_->Release();
  path_.clear();
  known_.reset();
}

// Not a pure query: if the lock is free, this call takes and keeps it.
bool SaveSession::EditedElsewhere() {
  if (Locked() || path_.empty()) return false;
  LockState state = LockState::kNoFile;
  *lock_ = FileLock::TryLock(path_, state);
  return state == LockState::kBusy;
}

bool SaveSession::ChangedOnDisk() const {
  const std::optional<FileStamp> onDisk = StampOf(path_);
  if (!onDisk) return false;  // gone or never there: nothing of anyone's is replaced
  return !known_ || !(*onDisk == *known_);
}

bool SaveSession::BackupDue() const { return saved_.count(path_) == 0 || ChangedOnDisk(); }

SavedFile SaveSession::Save(std::string_view bytes, const WriteFaultInjection* faults) {
  SaveOptions options;
  options.keepBackup = BackupDue();
  options.lock = lock_.get();
  options.faults = faults;
  const SavedFile saved = SaveWithBackup(path_, bytes, options);
  // A failed save changes neither record, so a backup that was due for a first save stays due.
  if (saved.error == FileError::None) {
    saved_.insert(path_);
    known_ = saved.stamp;
  }
  return saved;
}

}  // namespace mulvorak
