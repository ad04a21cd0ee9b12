/*
 * Checks a report's bytes against a stored golden file and fails the running test with a readable
 * list of differing lines. The raw bytes decide whether they match; splitting into lines and
 * converting to UTF-8 only serve the message. With MULVORAK_UPDATE_GOLDEN set to exactly "1", the
 * golden file is rewritten from the actual bytes and nothing is compared.
 */
#include "report/golden.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/cp437.hpp"

namespace mulvorak::testing {

namespace {

// Splits after every LF; a line keeps its CR LF so that a missing CR shows as a difference.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // The end lies one past the LF, so "a\nb" gives "a\n" and "b"; empty input gives no lines.
    end = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

// One line for the eye: UTF-8, <FF> for a form feed, "|" before CR LF so that trailing
// blanks are seen, <CR>/<LF> where a line does not end properly.
std::string Visible(const std::string& line) {
  std::string body = line;
  std::string ending;
  // The size test comes first because size() - 2 would wrap around on a shorter line.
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

}  // namespace

std::filesystem::path GoldenPath(const std::string& name) {
  // parent_path drops the last component, so a data folder "t/data" leads to "t/report/golden"; a
  // trailing slash would be all it drops.
  return std::filesystem::path(MULVORAK_TEST_DATA).parent_path() / "report" / "golden" / name;
}

std::string DescribeDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return {};
  const std::vector<std::string> e = SplitLines(expected);
  const std::vector<std::string> a = SplitLines(actual);
  std::ostringstream out;
  out << "expected " << e.size() << " lines, got " << a.size() << "\n";
  const std::size_t n = std::max(e.size(), a.size());
  int shown = 0;
  for (std::size_t i = 0; i < n && shown < 20; ++i) {
    const bool haveE = i < e.size(), haveA = i < a.size();
    if (haveE && haveA && e[i] == a[i]) continue;
    out << "line " << i + 1 << ":\n";
    out << "  - " << (haveE ? Visible(e[i]) : "(none)") << "\n";
    out << "  + " << (haveA ? Visible(a[i]) : "(none)") << "\n";
    ++shown;
  }
  if (shown == 20) out << "(further differences not shown)\n";
  return out.str();
}

void ExpectMatchesGolden(const std::string& actual, const std::string& name) {
  const std::filesystem::path path = GoldenPath(name);
  const char* update = std::getenv("MULVORAK_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << actual;
    ASSERT_TRUE(file.good()) << "cannot write " << path;
    std::cout << "[golden] rewrote " << path << "\n";
    return;
  }
  std::ifstream file(path, std::ios::binary);
  // A failed ASSERT leaves only this function; the calling test runs on.
  ASSERT_TRUE(file.good()) << "missing golden file " << path
                           << " (run with MULVORAK_UPDATE_GOLDEN=1 to create it, then review it)";
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string diff = DescribeDifference(expected, actual);
  EXPECT_TRUE(diff.empty()) << "report differs from " << path << "\n" << diff;
}

}  // namespace mulvorak::testing
