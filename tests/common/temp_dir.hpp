// A fresh folder below the system's temporary folder for one test, removed with everything in
// it (a test that took the owner's rights away gets them back first, so nothing stays behind).
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace mulvorak::testing {

class TempDir {
 public:
  // tag: a word in the folder's name that says which test made it.
  explicit TempDir(const std::string& tag = "test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("mulvorak-" + tag + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    path_ = pattern;
  }
  // The owner's rights go back to the folder and to everything below it first, never through
  // a symbolic link: a link may point out of the folder (to a device, say).
  ~TempDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto giveBack = [](const fs::path& p) {
      std::error_code ignored;
      fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ignored);
    };
    giveBack(path_);
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (!it->is_symlink(ec)) giveBack(it->path());
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace mulvorak::testing
