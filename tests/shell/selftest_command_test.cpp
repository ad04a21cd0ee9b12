// mulvorak --selftest: the closing line and the exit status, the manual in its two forms, and
// the calls it refuses.
#include "shell/selftest_command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/temp_dir.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

// The self-test's report names the date it ran on.
CallResult Invoke(std::vector<std::string> args, const std::filesystem::path& dir = ".") {
  return CallCommandLine(dir, std::move(args), "31.12.2026");
}

std::string LastLine(const std::string& text) {
  const auto end = text.find_last_not_of('\n');
  const auto start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(SelfTestCommand, PassesOnThisBuildAndEndsWithTheCounts) {
  const CallResult c = Invoke({"--selftest"});
  EXPECT_EQ(c.status, kExitOk) << c.out << c.err;
  EXPECT_TRUE(std::regex_match(LastLine(c.out), std::regex("[1-9][0-9]* passed, 0 failed")))
      << LastLine(c.out);
  EXPECT_NE(c.out.find("bestanden       VB-01"), std::string::npos);
  EXPECT_EQ(c.err, "");
}

TEST(SelfTestCommand, WritesTheManualAsTextAndAsPdf) {
  testing::TempDir dir("selftest-manual");
  const CallResult verbose = Invoke({"--selftest", "-v", "-o", "handbuch.txt"}, dir.path());
  ASSERT_EQ(verbose.status, kExitOk) << verbose.err;
  const FileRead text = ReadWholeFile(dir.path() / "handbuch.txt");
  ASSERT_EQ(text.error, FileError::None);
  EXPECT_EQ(text.bytes, verbose.out);  // -v shows the manual the file holds
  for (const char* part : {"V e r i f i k a t i o n s h a n d b u c h",
                           "Datum           : 31.12.2026", "1  Was geprüft wird und wie",
                           "Fall VB-01: Rechenbeispiel", "NB fi-min-M-U", "3  Zusammenfassung"})
    EXPECT_NE(text.bytes.find(part), std::string::npos) << part;
  EXPECT_EQ(LastLine(text.bytes), LastLine(verbose.out));
  // The page on the method's limits before the summary: the ratios with the solver, else
  // the words that it is missing.
  const std::size_t limits = text.bytes.find("Grenzen des Verfahrens\n");
  ASSERT_NE(limits, std::string::npos);
  EXPECT_LT(limits, text.bytes.find("3  Zusammenfassung"));
  EXPECT_NE(text.bytes.find(FindProgram("ccx") ? "Rechenbeispiel (E-S 5.5, h-F 1000)  "
                                               : "übersprungen: ccx nicht installiert",
                            limits),
            std::string::npos);
  // The contents on the page after the cover: each case on the page its entry names.
  std::vector<std::string> manual(1);
  for (const char ch : text.bytes)
    ch == '\f' ? manual.emplace_back(), void() : manual.back().push_back(ch);
  ASSERT_GT(manual.size(), 3u);
  EXPECT_NE(manual[1].find("Inhalt\n"), std::string::npos) << manual[1];
  int listed = 0;
  for (std::size_t p = 1; p < manual.size() && manual[p].find("Inhalt") != std::string::npos; ++p) {
    std::istringstream rows(manual[p]);
    const std::regex entry("^(Fall [A-Z]{2}-[0-9]{2}): .*   ([0-9]+)$");  // padded to the number
    for (std::string row; std::getline(rows, row);) {
      std::smatch m;
      if (!std::regex_match(row, m, entry)) continue;
      ++listed;
      const std::size_t page = std::stoul(m[2]);
      ASSERT_LE(page, manual.size());
      EXPECT_NE(manual[page - 1].find(m[1].str() + ": "), std::string::npos) << row;
    }
  }
  EXPECT_GT(listed, 10);
  for (std::size_t start = 0; start < text.bytes.size();) {  // pages of 64 lines at most
    const auto ff = text.bytes.find('\f', start);
    const std::string page =
        text.bytes.substr(start, ff == std::string::npos ? std::string::npos : ff - start);
    EXPECT_LE(std::count(page.begin(), page.end(), '\n'), 64);
    start = ff == std::string::npos ? text.bytes.size() : ff + 1;
  }

  const CallResult pdf =
      Invoke({"--selftest", "-o", "handbuch.pdf", "--author", "Dipl.-Ing. A. M\u00fcller"},
             dir.path());
  ASSERT_EQ(pdf.status, kExitOk) << pdf.err;
  const FileRead bytes = ReadWholeFile(dir.path() / "handbuch.pdf");
  ASSERT_EQ(bytes.error, FileError::None);
  EXPECT_EQ(bytes.bytes.substr(0, 5), "%PDF-");
  // Every page under the report's footer, "Seite x von y", and who ran it on the cover and
  // beside the date.
  const std::string shown =
      Output("pdftotext -layout '" + (dir.path() / "handbuch.pdf").string() + "' -");
  std::vector<std::string> pages(1);
  for (const char ch : shown)
    ch == '\f' ? pages.emplace_back(), void() : pages.back().push_back(ch);
  if (pages.back().empty()) pages.pop_back();
  ASSERT_GT(pages.size(), 3u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string number =
        "Seite " + std::to_string(i + 1) + " von " + std::to_string(pages.size());
    EXPECT_NE(pages[i].find(number), std::string::npos) << number << "\n" << pages[i];
    EXPECT_NE(pages[i].find("31.12.2026 \u00b7 Dipl.-Ing. A. M\u00fcller"), std::string::npos)
        << pages[i];
  }
  EXPECT_NE(pages[0].find("Ausgef\u00fchrt von  : Dipl.-Ing. A. M\u00fcller"), std::string::npos)
      << pages[0];
}

TEST(SelfTestCommand, RefusesOutputsItCannotWriteAndOtherOptions) {
  EXPECT_EQ(Invoke({"--selftest", "-o", "handbuch.doc"}).status, kExitUsage);
  EXPECT_EQ(Invoke({"--selftest", "-o", "-"}).status, kExitUsage);
  EXPECT_EQ(Invoke({"--selftest", "--vary", "t-I=1:2:1"}).status, kExitUsage);
  EXPECT_EQ(Invoke({"--selftest", "BEISPIEL"}).status, kExitUsage);
  testing::TempDir dir("selftest-nofolder");
  const CallResult c = Invoke({"--selftest", "-o", "fehlt/handbuch.txt"}, dir.path());
  EXPECT_EQ(c.status, kExitFileError);
  EXPECT_NE(c.err.find("fehlt/handbuch.txt"), std::string::npos);
}

}  // namespace
}  // namespace mulvorak
