// --print -o - for its reader: on a terminal the UTF-8 text that it shows, through a pipe
// the code page 437 bytes that a printer behind it expects, and --format always wins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "e2e/process.hpp"
#include "e2e/recorded_pty.hpp"

namespace mulvorak::e2e {
namespace {

class PrintToStandardOutput : public ::testing::Test {
 protected:
  // The shipped example, whose project text says "Erdüberdeckung".
  void SetUp() override {
    WriteBytes(dir.path() / "EXAMPLE.ZUB",
               ReadBytes(std::filesystem::path(MULVORAK_TESTS_DIR) / "../examples/BEISPIEL.ZUB"));
  }
  // "Erdüberdeckung" and "N/mm²" as UTF-8 and as code page 437.
  static constexpr std::string_view kUtf8Word =
      "Erd\xC3\xBC"
      "berdeckung";
  static constexpr std::string_view kCp437Word =
      "Erd\x81"
      "berdeckung";
  static constexpr std::string_view kUtf8Unit = "N/mm\xC2\xB2";
  static constexpr std::string_view kCp437Unit = "N/mm\xFD";
  TempDir dir;
};

TEST_F(PrintToStandardOutput, ATerminalGetsTheTextForm) {
  RecordedPty pty({.workDir = dir.path(),
                   .args = {"--print", "EXAMPLE", "-o", "-", "--date", "01.02.2003"}});
  // The last page's last line ends the report; the terminal turns each LF into CR LF.
  ASSERT_TRUE(pty.WaitForOutput(kUtf8Unit));
  ASSERT_TRUE(pty.WaitForOutput("\f"));
  const std::string& shown = pty.Output();
  EXPECT_NE(shown.find(kUtf8Word), std::string::npos);
  EXPECT_EQ(shown.find(kCp437Word), std::string::npos);
  EXPECT_EQ(shown.find(kCp437Unit), std::string::npos);
}

TEST_F(PrintToStandardOutput, APipeGetsCodePage437UnlessFormatSays) {
  const ProcessResult piped =
      RunProcess({kBinary.string(), "--print", "EXAMPLE", "-o", "-", "--date", "01.02.2003"},
                 CleanEnvironment(), dir.path());
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(piped.out.find(kCp437Word), std::string::npos);
  EXPECT_NE(piped.out.find(kCp437Unit), std::string::npos);
  EXPECT_NE(piped.out.find("\r\n"), std::string::npos);
  EXPECT_EQ(piped.out.find(kUtf8Word), std::string::npos);

  const ProcessResult asText = RunProcess({kBinary.string(), "--print", "EXAMPLE", "-o", "-",
                                           "--date", "01.02.2003", "--format", "text"},
                                          CleanEnvironment(), dir.path());
  ASSERT_EQ(asText.status, 0) << asText.err;
  EXPECT_NE(asText.out.find(kUtf8Word), std::string::npos);
  EXPECT_EQ(asText.out.find("\r\n"), std::string::npos);
}

TEST_F(PrintToStandardOutput, FormatWinsOnATerminalToo) {
  RecordedPty pty({.workDir = dir.path(),
                   .args = {"--print", "EXAMPLE", "-o", "-", "--date", "01.02.2003", "--format",
                            "cp437"}});
  ASSERT_TRUE(pty.WaitForOutput(kCp437Unit));
  EXPECT_EQ(pty.Output().find(kUtf8Unit), std::string::npos);
}

}  // namespace
}  // namespace mulvorak::e2e
