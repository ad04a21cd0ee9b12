// The real program in a real terminal: tmux runs it in an 80 x 25 window, the test types as a
// person would and reads the window. The title appears, a new file is named and saved with
// F7, and Esc ends the program with the terminal as it was before.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;

std::string Quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class TmuxSession {
 public:
  explicit TmuxSession(const std::filesystem::path& dir)
      : tmux_("tmux -u -f /dev/null -S " + Quoted((dir / "tmux.sock").string())) {}
  ~TmuxSession() {
    // The server may have ended with the program already; nothing to report then.
    [[maybe_unused]] const int ended = std::system((tmux_ + " kill-server >/dev/null 2>&1").c_str());
  }

  bool Start(const std::filesystem::path& dir, const std::string& command) {
    return std::system((tmux_ + " new-session -d -x 80 -y 25 -c " + Quoted(dir.string()) +
                        " " + Quoted(command)).c_str()) == 0;
  }
  void Keys(const std::string& keys) {
    EXPECT_EQ(std::system((tmux_ + " send-keys " + keys).c_str()), 0) << "send-keys " << keys;
  }
  std::string Pane() { return Output(tmux_ + " capture-pane -p"); }

  // Polls until the pane (or the condition) holds, for up to ten seconds.
  bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 200; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool WaitForText(const std::string& text) {
    return WaitFor([&] { return Pane().find(text) != std::string::npos; });
  }

 private:
  std::string tmux_;
};

TEST(Terminal, TitleNewFileSavedWithF7AndEscRestoresTheTerminal) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession tmux(dir.path());
  // The shell notes the terminal settings before and after the program and its exit status.
  const std::string command = "stty -g > before; LC_ALL=C.UTF-8 " + Quoted(MULVORAK_BINARY) +
                              "; echo $? > status; stty -g > after; echo ENDE; sleep 600";
  ASSERT_TRUE(tmux.Start(dir.path(), command));

  ASSERT_TRUE(tmux.WaitForText("Programm-Name :  Mulvorak")) << tmux.Pane();
  const std::string title = tmux.Pane();
  EXPECT_NE(title.find("Menü A"), std::string::npos) << title;
  EXPECT_NE(title.find("Tragsicherheits- und Stabilitätsnachweise für erdgedeckte Tanks"),
            std::string::npos);
  EXPECT_NE(title.find("┌────"), std::string::npos);

  // Project text, position left blank, method W, no existing file, the new file "neu7".
  tmux.Keys("Testprojekt Enter Enter W Enter Enter neu7 Enter");
  ASSERT_TRUE(tmux.WaitForText("F7Speich")) << tmux.Pane();
  tmux.Keys("F7");
  const auto saved = dir.path() / "NEU7.ZUB";
  ASSERT_TRUE(tmux.WaitFor([&] { return ReadBytes(saved).size() >= 200 * 4; })) << tmux.Pane();
  std::string expected = "\"" + Padded("Testprojekt", 59) + "\"\r\n\"" + Padded("", 59) +
                         "\"\r\n\"W\"\r\n";
  for (int k = 4; k <= 200; ++k) expected += "\"\"\r\n";
  EXPECT_EQ(ReadBytes(saved), expected);

  // F1 back to the title, Esc in the start mask ends the program.
  tmux.Keys("F1");
  ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Pane().find("F7Speich") == std::string::npos; }));
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("ENDE")) << tmux.Pane();
  EXPECT_EQ(ReadBytes(dir.path() / "status"), "0\n");
  EXPECT_EQ(ReadBytes(dir.path() / "after"), ReadBytes(dir.path() / "before"));
  EXPECT_FALSE(ReadBytes(dir.path() / "before").empty());
  EXPECT_EQ(tmux.Pane().find("Programm-Name"), std::string::npos) << tmux.Pane();
}

}  // namespace
}  // namespace mulvorak
