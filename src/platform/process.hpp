// External programs run as helpers (the continuum model's solver): a program found on PATH,
// started without a shell in a folder of its own, its output kept in a file there, ended when
// it runs beyond its time; and the private temporary folder such a run works in.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mulvorak {

// The program's path when `name` names an executable file on PATH (or is itself a path with
// a slash); nothing otherwise.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

struct ProcessRun {
  bool started = false;   // false: the program could not be started (reason says why)
  bool timedOut = false;  // ended by the watch after `limit`
  int exitStatus = -1;    // the exit status when it ended by itself, -1 after a signal
  std::string output;     // its standard output and error (the first 64 KiB)
  std::string reason;     // German, when not started
};

// Runs argv[0] (a path) with argv in `folder`, standard input from /dev/null, standard output
// and error into folder/outputFile. The program runs in a process group of its own, which is
// killed when it runs longer than `limit`. `environment` entries ("NAME=VALUE") replace or
// join those of this process.
ProcessRun RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                      const std::string& outputFile, std::chrono::milliseconds limit,
                      const std::vector<std::string>& environment = {});

// A fresh folder below the system's temporary folder, readable by its owner only (mkdtemp,
// mode 0700), removed with everything in it when the object ends.
class PrivateFolder {
 public:
  // Empty path() when no folder could be made.
  explicit PrivateFolder(const std::string& tag);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace mulvorak
