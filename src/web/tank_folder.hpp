// The folder of tank files the web front end serves: which names are tank files (the
// dialogue's rule, kept to the plain characters a URL carries without doubt), the list of
// files, reading one, and saving as the dialogue saves (atomically, the old version kept as
// NAME.BAK, a file changed on disk since it was read not replaced without being asked, a
// file a dialogue edits not replaced at all).
#pragma once

#include <filesystem>
#include <mutex>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_file.hpp"
#include "platform/files.hpp"

namespace mulvorak {

// A tank file's name as the dialogue forms it: the name upper-cased, ".ZUB" appended when
// it has none ("tank1" and "Tank1.zub" are "TANK1.ZUB"). Nothing when the text names no file
// of the folder: empty, longer than 8 characters before ".ZUB", another extension, a folder
// part ("/", "\", ".."), or any character beyond A-Z, 0-9, "_" and "-".
std::optional<std::string> TankFileName(std::string_view typed);

// Why a typed name is refused, in the page's words (UTF-8).
std::string TankFileNameRefusal(std::string_view typed);

// The version of a file as the pages carry it: a short text of its stamp (device, inode,
// size, modification time), "" for none.
std::string VersionText(const FileStamp& stamp);

struct TankFile {
  std::string name;  // "TANK1.ZUB"
  LineArray lines;
  FileStamp stamp;
};

struct TankFileRead {
  FileError error = FileError::None;
  bool empty = false;  // read, but it holds no value
  TankFile file;
};

struct SaveOutcome {
  // kLocked: a dialogue edits the file (it holds the file's lock); nothing is written.
  enum class Kind { kSaved, kChangedOnDisk, kExists, kLocked, kFailed } kind = Kind::kSaved;
  FileError error = FileError::None;  // kFailed
  std::string failed;                 // kFailed: the file concerned when not the saved one
  FileStamp stamp;                    // kSaved: of the new version
  std::string backup;                 // kSaved: NAME.BAK when a version was replaced
};

class TankFolder {
 public:
  explicit TankFolder(std::filesystem::path directory) : directory_(std::move(directory)) {}

  const std::filesystem::path& Directory() const { return directory_; }

  // The tank files of the folder, sorted by name.
  std::vector<std::string> Names() const;

  // The modification time of a file as "TT.MM.JJJJ HH:MM" (local time), "" when none.
  std::string LastChange(const std::string& name) const;

  TankFileRead Read(const std::string& name) const;

  // Whether a dialogue (or any other holder of the file's lock) edits the file now.
  bool BeingEdited(const std::string& name) const;

  // Saves the bytes under name, holding the file's lock meanwhile (a file whose lock another
  // holds is not written: kLocked). NAME.BAK follows the dialogue's rule: it is the version
  // from before the first save of an editing session and stays through the later ones; a
  // save over a version this server wrote itself continues that session, a save over any
  // other version (read from disk, or someone else's) begins one. `knownVersion` is the version the page read or last saved
  // ("" for a file the page made new): when the file on disk is another one (or exists at
  // all, for a new file), nothing is written unless `replace` says the user agreed.
  SaveOutcome Save(const std::string& name, std::string_view bytes, const std::string& knownVersion,
                   bool replace);

  // A copy of a file under a new name; an existing file is never replaced (kExists).
  SaveOutcome Copy(const std::string& from, const std::string& to);

 private:
  std::filesystem::path directory_;
  std::mutex saving_;  // one save or copy at a time within the server
  std::map<std::string, std::set<std::string>> written_;  // versions this server saved, by name
};

}  // namespace mulvorak
