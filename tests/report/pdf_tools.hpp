// The poppler tools on a PDF made by a test: the file they read, text extraction split into
// pages and lines, the document info and the boxes of the words.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mulvorak::testing {

// A PDF written to a file of its own for the tools, removed afterwards.
class PdfFile {
 public:
  explicit PdfFile(const std::string& bytes) {
    static int count = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("mulvorak-pdf-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".pdf");
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~PdfFile() { std::filesystem::remove(path_); }
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // What a poppler tool writes on standard output for this file.
  std::string Tool(const std::string& tool, const std::string& options = {}) const {
    std::string command = tool + " " + options + " '" + path_.string() + "'";
    if (tool == "pdftotext") command += " -";  // to standard output, as the other tools write
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
      ADD_FAILURE() << "cannot run " << command;
      return out;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return out;
  }

 private:
  std::filesystem::path path_;
};

inline std::string TrimmedRight(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// Pages of lines without trailing blanks and without the empty lines that end a page (text
// extraction cannot see those).
using Pages = std::vector<std::vector<std::string>>;
inline Pages Normalised(const std::string& text, char pageEnd) {
  Pages pages(1);
  std::string line;
  for (const char c : text) {
    if (c == '\n' || c == pageEnd) {
      if (c == '\n') pages.back().push_back(TrimmedRight(line));
      line.clear();
      if (c == pageEnd) pages.emplace_back();
    } else {
      line += c;
    }
  }
  if (!line.empty()) pages.back().push_back(TrimmedRight(line));
  for (auto& page : pages)
    while (!page.empty() && page.back().empty()) page.pop_back();
  if (pageEnd == '\f' && !pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// The value of a "Key: value" line of pdfinfo.
inline std::string Info(const std::string& info, const std::string& key) {
  std::istringstream lines(info);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + ":", 0) != 0) continue;
    const std::size_t value = line.find_first_not_of(' ', key.size() + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  return "(none)";
}

// The words of a line, split at blanks.
inline std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The number in attribute `name="..."` of an element of pdftotext -bbox.
inline double Attribute(const std::string& element, const std::string& name) {
  const std::size_t at = element.find(" " + name + "=\"");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << name << " in " << element;
    return 0;
  }
  return std::stod(element.substr(at + name.size() + 3));
}

// The boxes of the words of pdftotext -bbox, page by page.
struct WordBox {
  std::string element;  // the tag with its attributes
  double xMin, yMin, xMax, yMax;
  std::string text;  // the word (XML escapes as pdftotext writes them)
};
inline std::vector<std::vector<WordBox>> WordBoxes(const std::string& bbox) {
  std::vector<std::vector<WordBox>> pages;
  for (std::size_t at = bbox.find('<'); at != std::string::npos; at = bbox.find('<', at + 1)) {
    if (bbox.compare(at, 6, "<page ") == 0) pages.emplace_back();
    if (bbox.compare(at, 6, "<word ") != 0 || pages.empty()) continue;
    const std::size_t close = bbox.find('>', at);
    const std::string e = bbox.substr(at, close - at);
    const std::string text = bbox.substr(close + 1, bbox.find("</word>", close) - close - 1);
    pages.back().push_back({e, Attribute(e, "xMin"), Attribute(e, "yMin"), Attribute(e, "xMax"),
                            Attribute(e, "yMax"), text});
  }
  return pages;
}

}  // namespace mulvorak::testing
