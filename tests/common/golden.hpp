// Golden files: the expected bytes of a whole report stream, JSON document or screen picture
// live beside the tests in tests/<folder>/golden/; one switch, MULVORAK_UPDATE_GOLDEN=1,
// rewrites them from the actual bytes, and a mismatch prints the differing lines readably.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.hpp"

namespace mulvorak::testing {

// How the lines of a golden file are shown in a difference: UTF-8 text as it is (screen
// pictures, JSON), or a printer stream in code page 437 whose line ends and form feeds must
// be seen.
enum class GoldenText { kUtf8, kPrinterStream };

// From the build's name of the tests folder, not from __FILE__: builds with
// -ffile-prefix-map (Debian's build flags) make __FILE__ relative.
inline std::filesystem::path GoldenPath(const std::string& folder, const std::string& name) {
  return std::filesystem::path(MULVORAK_TESTS_DIR) / folder / "golden" / name;
}

namespace golden_detail {

// Splits after every LF; a line keeps its line end so that a missing CR shows as a difference.
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

// One line for the eye. A printer stream: UTF-8, <FF> for a form feed, "|" before CR LF so
// that trailing blanks are seen, <CR>/<LF> where a line does not end properly.
inline std::string Visible(const std::string& line, GoldenText text) {
  std::string body = line;
  if (text == GoldenText::kUtf8) {
    if (!body.empty() && body.back() == '\n') body.pop_back();
    return body;
  }
  std::string ending;
  if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) {
    body.resize(body.size() - 2);
    ending = "|";
  } else {
    ending = "|<no CR LF>";
  }
  std::string out;
  for (char c : Cp437ToUtf8(body)) {
    if (c == '\f') out += "<FF>";
    else if (c == '\r') out += "<CR>";
    else if (c == '\n') out += "<LF>";
    else out += c;
  }
  return out + ending;
}

}  // namespace golden_detail

// The line-by-line difference of two texts, empty when they are equal.
inline std::string GoldenDifference(const std::string& expected, const std::string& actual,
                                    GoldenText text) {
  if (expected == actual) return {};
  const std::vector<std::string> e = golden_detail::SplitLines(expected);
  const std::vector<std::string> a = golden_detail::SplitLines(actual);
  std::ostringstream out;
  out << "expected " << e.size() << " lines, got " << a.size() << "\n";
  const std::size_t n = std::max(e.size(), a.size());
  int shown = 0;
  for (std::size_t i = 0; i < n && shown < 20; ++i) {
    const bool haveE = i < e.size(), haveA = i < a.size();
    if (haveE && haveA && e[i] == a[i]) continue;
    out << "line " << i + 1 << ":\n";
    out << "  - " << (haveE ? golden_detail::Visible(e[i], text) : "(none)") << "\n";
    out << "  + " << (haveA ? golden_detail::Visible(a[i], text) : "(none)") << "\n";
    ++shown;
  }
  if (shown == 20) out << "(further differences not shown)\n";
  return out.str();
}

// Compares `actual` with the golden file `name` of tests/<folder>/golden/: empty on a match
// (or when the switch rewrote the file), else what differs.
inline std::string CompareWithGolden(const std::string& actual, const std::string& folder,
                                     const std::string& name, GoldenText text) {
  const std::filesystem::path path = GoldenPath(folder, name);
  const char* update = std::getenv("MULVORAK_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << actual;
    if (!file.good()) return "cannot write " + path.string();
    std::cout << "[golden] rewrote " << path << "\n";
    return {};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file.good())
    return "missing golden file " + path.string() +
           " (run with MULVORAK_UPDATE_GOLDEN=1 to create it, then review it)";
  const std::string expected((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  const std::string diff = GoldenDifference(expected, actual, text);
  return diff.empty() ? diff : path.string() + " differs:\n" + diff;
}

inline void ExpectMatchesGolden(const std::string& actual, const std::string& folder,
                                const std::string& name, GoldenText text) {
  const std::string diff = CompareWithGolden(actual, folder, name, text);
  EXPECT_TRUE(diff.empty()) << diff;
}

}  // namespace mulvorak::testing
