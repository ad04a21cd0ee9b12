// Helpers of the end-to-end tests outside the terminal: running a command and collecting its
// output, a private temporary folder, file bytes and folder listings, and today's date as the
// program prints it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/temp_dir.hpp"

namespace mulvorak::e2e {

// The real program under test.
inline const std::filesystem::path kBinary = MULVORAK_BINARY;

// Files checked in beside these tests (tests/e2e/data).
std::filesystem::path FixturePath(const std::string& name);

struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal when the command was killed
  std::string out;  // everything it wrote on standard output
  std::string err;  // and on standard error
};

// Runs argv[0] (searched in PATH) with exactly the environment `env` in folder `dir` (the
// current one when empty), standard input from /dev/null, and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env,
                         const std::filesystem::path& dir = {});

// The environment every started program gets: PATH, HOME, a UTF-8 locale; nothing of the
// caller's MULVORAK_PRINTER or TMUX leaks in.
std::map<std::string, std::string> CleanEnvironment();

// An argument list or an environment as execve and posix_spawn take it: the texts and the
// null-ended list of pointers to them, made before a fork (after it, only system calls).
class ExecList {
 public:
  explicit ExecList(std::vector<std::string> texts);
  // NAME=value for every variable.
  explicit ExecList(const std::map<std::string, std::string>& env);
  ExecList(const ExecList&) = delete;
  ExecList& operator=(const ExecList&) = delete;
  char* const* get() const { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

using testing::TempDir;  // a private temporary folder

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// Name -> bytes of every entry of a folder (a sub-folder as "<folder>", a symbolic link as
// "<link TARGET>", a pipe or device as "<special>"): a failed save must leave this exactly as
// it was, with no temporary file behind.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& dir);

// Looks at `holds` every few milliseconds until it holds or `timeout` has passed: whether it
// came to hold.
bool HoldsWithin(std::chrono::milliseconds timeout, const std::function<bool()>& holds);

// Today as dd.mm.yyyy in local time.
std::string TodayText();

// A tmpfs mounted on a fresh folder, unmounted and removed on destruction. Mounting needs root
// with the capability; ok() tells whether it worked, error() why not.
class TmpfsMount {
 public:
  // size: the mount's size option, e.g. "64k". Check ok() before use.
  TmpfsMount(const std::filesystem::path& at, const std::string& size);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  bool ok() const { return mounted_; }
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }
  // Makes the whole file system read-only (true on success).
  bool RemountReadOnly();

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace mulvorak::e2e
