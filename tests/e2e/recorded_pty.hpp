// The real program on a bare pseudo-terminal that records every byte the program writes to
// it: for what a terminal is asked to do (a window-size request, a cursor sequence) rather
// than what it shows. The test plays the terminal: it types bytes and changes the window's
// size as a terminal honouring a request would.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mulvorak::e2e {

class RecordedPty {
 public:
  struct Options {
    std::filesystem::path workDir;
    std::string term = "xterm-256color";
    int cols = 80;
    int rows = 25;
    std::vector<std::string> args = {};  // none: the dialogue
  };

  explicit RecordedPty(const Options& options);  // starts the program with options.args
  ~RecordedPty();                                // kills it if it still runs
  RecordedPty(const RecordedPty&) = delete;
  RecordedPty& operator=(const RecordedPty&) = delete;

  // Everything the program has written so far.
  const std::string& Output() const { return output_; }
  // Waits until the output from byte `from` on contains `text`.
  ::testing::AssertionResult WaitForOutput(std::string_view text, std::size_t from = 0,
                                           std::chrono::milliseconds timeout =
                                               std::chrono::milliseconds(15000));
  void Type(std::string_view bytes);
  // The window gets the new size; the program gets SIGWINCH.
  void Resize(int cols, int rows);

 private:
  bool ReadSome(int timeoutMs);  // false once the program has closed the terminal

  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

}  // namespace mulvorak::e2e
