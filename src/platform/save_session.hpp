// One dialogue's saves of its input files. It holds the rules that keep every version worth
// keeping: NAME.BAK is the version on disk before this dialogue's first save of NAME.ZUB and
// is kept by every later save of it; the file being edited is locked against a second
// dialogue; and a file someone else changed since it was read is told apart, so that the
// dialogue asks before replacing it (its version then becomes NAME.BAK).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "platform/file_lock.hpp"
#include "platform/files.hpp"

namespace mulvorak {

class SaveSession {
 public:
  // The dialogue now edits `path`, read at version `read` (nothing: not read, a new file).
  // Gives up the lock on the file edited before and tries to take the lock on this one.
  LockState Open(const std::filesystem::path& path, std::optional<FileStamp> read);
  // The dialogue edits no file any more: the lock is given up.
  void Close();

  const std::filesystem::path& Path() const { return path_; }
  bool IsOpen() const { return !path_.empty(); }
  bool Locked() const { return lock_ && lock_->Held(); }

  // Whether another dialogue holds the lock on the file now. Where this one holds none (the
  // file did not exist when it was opened, or was busy), it tries to take it first.
  bool EditedElsewhere();
  // Whether the file on disk is not the version this dialogue last read or wrote (a file
  // that was new then and exists now counts as changed).
  bool ChangedOnDisk() const;
  // Whether the next save makes NAME.BAK: at the first save in this dialogue, and when the
  // version on disk is someone else's.
  bool BackupDue() const;

  // Saves `bytes` as the new version of the file (see SaveWithBackup), keeping NAME.BAK by
  // the rule above and the lock across the save.
  SavedFile Save(std::string_view bytes, const WriteFaultInjection* faults = nullptr);

 private:
  std::filesystem::path path_;
  std::optional<FileStamp> known_;
  std::set<std::filesystem::path> saved_;  // files saved at least once in this dialogue
  // Shared, so that the program state stays copyable; one lock per dialogue either way.
  std::shared_ptr<FileLock> lock_ = std::make_shared<FileLock>();
};

}  // namespace mulvorak
