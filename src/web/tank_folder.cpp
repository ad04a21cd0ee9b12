/*
 * Applies one naming rule to typed names and lists, reads, saves and copies the files behind them.
 * The TankFolder methods join a name to the folder as it is, so they expect the form TankFileName
 * returns. Save compares the page's version text with the stamp on disk and remembers the versions
 * it wrote, which decides whether the next save makes a new backup. Save and Copy write under one
 * mutex.
 */
#include "web/tank_folder.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/file_lock.hpp"

namespace mulvorak {

namespace {

constexpr std::size_t kMaxStem = 8;  // the start mask's file-name field

SaveOutcome Outcome(SaveOutcome::Kind kind, FileError error = FileError::None) {
  SaveOutcome out;
  out.kind = kind;
  out.error = error;
  return out;
}

bool PlainNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

std::optional<std::string> TankFileName(std::string_view typed) {
  std::string name = Upper(typed);
  // "tank1.zub" is "TANK1.ZUB" by now, 9 characters, cut to 5 and given its ending back below.
  // Only one ending is cut: "A.ZUB.ZUB" leaves "A.ZUB", whose point is refused.
  if (name.ends_with(".ZUB")) name.resize(name.size() - 4);
  if (name.empty() || name.size() > kMaxStem) return std::nullopt;
  if (!std::all_of(name.begin(), name.end(), PlainNameCharacter)) return std::nullopt;
  return name + ".ZUB";
}

std::string TankFileNameRefusal(std::string_view typed) {
  const std::string quoted = "\"" + std::string(typed.substr(0, 40)) + "\"";
  if (typed.find_first_of("/\\") != std::string_view::npos ||
      typed.find("..") != std::string_view::npos)
    return "kein Dateiname: " + quoted + " (ohne Ordner, ohne \"..\")";
  const std::size_t dot = typed.rfind('.');
  if (dot != std::string_view::npos && Upper(typed.substr(dot)) != ".ZUB")
    return "keine Eingabe-Datei: " + quoted + " (nur .ZUB)";
  return "kein Dateiname: " + quoted + " (1 bis 8 Zeichen A-Z, 0-9, _ und -, wahlweise mit .ZUB)";
}

// Fit only for comparing whole texts: the nanoseconds carry no leading zeros, so 5 s and 7 ns end
// in "5.7".
std::string VersionText(const FileStamp& s) {
  return std::to_string(s.device) + "-" + std::to_string(s.inode) + "-" + std::to_string(s.size) +
         "-" + std::to_string(s.modified.tv_sec) + "." + std::to_string(s.modified.tv_nsec);
}

std::vector<std::string> TankFolder::Names() const {
  std::vector<std::string> names;
  std::error_code error;
  // An error ends the walk and the names found so far are returned; a folder that cannot be opened
  // gives an empty list.
  for (std::filesystem::directory_iterator it(directory_, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    // Listed only when the rule leaves the name unchanged: "tank1.zub" on disk would become
    // "TANK1.ZUB", another name on a case-sensitive file system, and is left out.
    if (TankFileName(name) == name && it->is_regular_file(ignored)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string TankFolder::LastChange(const std::string& name) const {
  const auto stamp = StampOf(directory_ / name);
  if (!stamp) return {};
  std::tm local{};
  const std::time_t seconds = stamp->modified.tv_sec;
  if (localtime_r(&seconds, &local) == nullptr) return {};
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

bool TankFolder::BeingEdited(const std::string& name) const {
  return FileLock::LockedElsewhere(directory_ / name);
}

TankFileRead TankFolder::Read(const std::string& name) const {
  TankFileRead out;
  const FileRead read = ReadWholeFile(directory_ / name);
  out.error = read.error;
  if (read.error != FileError::None) return out;
  out.file.name = name;
  out.file.stamp = read.stamp;
  out.empty = ReadDataFile(read.bytes, out.file.lines) == 0;
  return out;
}

SaveOutcome TankFolder::Save(const std::string& name, std::string_view bytes,
                             const std::string& knownVersion, bool replace) {
  std::lock_guard lock(saving_);
  const std::filesystem::path path = directory_ / name;
  // The lock first, so that no dialogue starts editing between the check and the save.
  LockState state = LockState::kNoFile;
  FileLock fileLock = FileLock::TryLock(path, state);
  // The user's consent in replace does not help here; it only overrides the version checks below.
  if (state == LockState::kBusy) return Outcome(SaveOutcome::Kind::kLocked);
  const std::optional<FileStamp> onDisk = StampOf(path);
  SaveOutcome out;
  // A file gone from disk is written again, whatever version the page names.
  if (onDisk && !replace) {
    if (knownVersion.empty()) return Outcome(SaveOutcome::Kind::kExists);
    if (VersionText(*onDisk) != knownVersion) return Outcome(SaveOutcome::Kind::kChangedOnDisk);
  }
  SaveOptions options;
  options.lock = fileLock.Held() ? &fileLock : nullptr;
  const std::set<std::string>& ours = written_[name];
  // A page reads version A and saves: A is not ours, so it is backed up and the new version B
  // recorded. Saving again over B makes no backup, and A stays in NAME.BAK. If another program
  // then writes C, a save over C backs up C.
  options.keepBackup =
      !(onDisk && VersionText(*onDisk) == knownVersion && ours.count(knownVersion) > 0);
  const SavedFile saved = SaveWithBackup(path, bytes, options);
  if (saved.error != FileError::None) {
    out = Outcome(SaveOutcome::Kind::kFailed, saved.error);
    out.failed = saved.failed.filename().string();
    return out;
  }
  out.stamp = saved.stamp;
  out.backup = saved.backup.filename().string();
  written_[name].insert(VersionText(saved.stamp));
  return out;
}

SaveOutcome TankFolder::Copy(const std::string& from, const std::string& to) {
  const FileRead read = ReadWholeFile(directory_ / from);
  if (read.error != FileError::None) return Outcome(SaveOutcome::Kind::kFailed, read.error);
  std::lock_guard lock(saving_);
  const std::filesystem::path target = directory_ / to;
  std::error_code ignored;
  // symlink_status does not follow links, so a dangling link also counts as existing.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ignored)))
    return Outcome(SaveOutcome::Kind::kExists);
  // The new version is not entered in written_, so the first save over a copy makes a backup.
  const FileError error = WriteFileAtomic(target, read.bytes);
  if (error != FileError::None) return Outcome(SaveOutcome::Kind::kFailed, error);
  SaveOutcome out;
  if (const auto stamp = StampOf(target)) out.stamp = *stamp;
  return out;
}

}  // namespace mulvorak
