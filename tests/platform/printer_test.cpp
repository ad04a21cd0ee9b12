#include "platform/printer.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "common/temp_dir.hpp"

namespace mulvorak {
namespace {

namespace fs = std::filesystem;

// Printer bytes as the report sends them: code page 437 lines with CR LF and a form feed.
const std::string kPage = "      Seite 1\r\n      Stabilit\x84t \xFD\r\n\x0C\r\n";

class PrinterTest : public ::testing::Test {
 protected:
  static std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  testing::TempDir tmp_{"printer"};  // removed with everything in it, rights given back
  const fs::path dir_ = tmp_.path();
};

TEST_F(PrinterTest, DefaultSinkAppendsToLpt1InTheDirectory) {
  ASSERT_TRUE(SendToPrinter(kPage, "", dir_).ok);
  const PrintResult second = SendToPrinter("second\r\n", "", dir_);
  EXPECT_TRUE(second.ok) << second.reason;
  // A second print follows the first, as on paper.
  EXPECT_EQ(Get(dir_ / "LPT1.PRN"), kPage + "second\r\n");
}

TEST_F(PrinterTest, NamedFileIsAppendedToRelativeToTheDirectoryOrAbsolute) {
  ASSERT_TRUE(SendToPrinter("a", "out.prn", dir_).ok);
  ASSERT_TRUE(SendToPrinter("b", (dir_ / "out.prn").string(), "/").ok);
  EXPECT_EQ(Get(dir_ / "out.prn"), "ab");
  EXPECT_FALSE(fs::exists(dir_ / "LPT1.PRN"));
}

TEST_F(PrinterTest, UnopenableSinkFailsWithItsReason) {
  fs::create_directory(dir_ / "folder");
  PrintResult result = SendToPrinter(kPage, "nofolder/out.prn", dir_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, "Druckausgabe nicht m\x94glich (Datei nicht vorhanden)");
  result = SendToPrinter(kPage, "folder", dir_);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, "Druckausgabe nicht m\x94glich (Name ist ein Ordner)");
}

TEST_F(PrinterTest, CommandReceivesTheBytesOnItsStandardInput) {
  const fs::path out = dir_ / "copy";
  const PrintResult result = SendToPrinter(kPage, "|cat > '" + out.string() + "'", dir_);
  EXPECT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(Get(out), kPage);
}

TEST_F(PrinterTest, FailingCommandsAreFailures) {
  const std::string large(1 << 20, 'x');  // far more than a pipe holds
  const struct {
    const char* command;
    const std::string* bytes;
    const char* reason;
  } cases[] = {
      {"|exit 3", &kPage, "Druckbefehl fehlgeschlagen (Status 3)"},
      // Its first line on standard error tells why.
      {"|cat >/dev/null; echo 'kein Papier' >&2; echo more >&2; exit 1", &kPage,
       "Druckbefehl fehlgeschlagen (Status 1): kein Papier"},
      // Exits at once without reading: not all bytes reached the printer.
      {"|true", &large, "Druckbefehl hat nicht alle Daten angenommen"},
      {"|kill -9 $$", &kPage, "Druckbefehl abgebrochen (Signal 9)"},
      {"|   ", &kPage, "Kein Druckbefehl angegeben"},
  };
  for (const auto& c : cases) {
    const PrintResult result = SendToPrinter(*c.bytes, c.command, dir_);
    EXPECT_FALSE(result.ok) << c.command;
    EXPECT_EQ(result.reason, c.reason) << c.command;
  }
}

TEST_F(PrinterTest, CommandThatCannotBeFoundReportsTheShellsStatus) {
  const PrintResult result = SendToPrinter(kPage, "|no-such-printer-command-mulvorak", dir_);
  EXPECT_FALSE(result.ok);
  // 127 is the shell's status for a command it cannot find; its message follows.
  EXPECT_EQ(result.reason.rfind("Druckbefehl fehlgeschlagen (Status 127): ", 0), 0u)
      << result.reason;
  EXPECT_NE(result.reason.find("no-such-printer-command-mulvorak"), std::string::npos);
}

TEST_F(PrinterTest, SigpipeIsIgnoredOnlyWhileWriting) {
  // The early exit of "|true" must not end this program, and afterwards SIGPIPE is back to
  // what it was.
  struct sigaction before {
  }, after{};
  ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &before), 0);
  EXPECT_FALSE(SendToPrinter(std::string(1 << 20, 'x'), "|true", dir_).ok);
  ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(PrinterTest, PrinterPipeWhoseReaderGoesAwayIsNoReceiver) {
  // Without a reader the pipe is refused at once; a reader that closes it half-way makes the
  // print fail instead of SIGPIPE ending the program.
  const fs::path fifo = dir_ / "DRUCKER";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(SendToPrinter(kPage, "DRUCKER", dir_).reason, "kein Empf\x84nger");
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::thread closing([reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::close(reader);
  });
  const PrintResult result = SendToPrinter(std::string(1 << 20, 'x'), "DRUCKER", dir_);
  closing.join();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, "kein Empf\x84nger");
}

TEST_F(PrinterTest, CommandOutputDoesNotReachTheScreen) {
  // The dialogue's screen is on standard output; a command's chatter ("request id is ...")
  // would run over it.
  const fs::path captured = dir_ / "stdout";
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, 1);
  const PrintResult result = SendToPrinter(kPage, "|cat; echo request id is 7", dir_);
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  ::close(file);
  EXPECT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(Get(captured), "");
}

TEST(PrinterSink, ComesFromMulvorakPrinter) {
  ::unsetenv("MULVORAK_PRINTER");
  EXPECT_EQ(PrinterSinkFromEnvironment(), "");
  ::setenv("MULVORAK_PRINTER", "|lp -o raw", 1);
  EXPECT_EQ(PrinterSinkFromEnvironment(), "|lp -o raw");
  ::unsetenv("MULVORAK_PRINTER");
}

}  // namespace
}  // namespace mulvorak
