// The real program's --serve: it prints its address with a fresh token, answers there, and
// ends cleanly on SIGTERM and Ctrl+C; a wrong call or a folder that is none is refused.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "common/temp_dir.hpp"

namespace mulvorak {
namespace {

// The program started with its standard output on a pipe.
struct Started {
  pid_t pid = -1;
  int out = -1;
};

Started Start(const std::vector<std::string>& arguments, const std::string& path = "") {
  int pipes[2];
  if (pipe(pipes) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    if (!path.empty()) setenv("PATH", path.c_str(), 1);
    dup2(pipes[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(MULVORAK_BINARY)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(MULVORAK_BINARY, argv.data());
    _exit(127);
  }
  close(pipes[1]);
  return {pid, pipes[0]};
}

// What the program wrote until `until` matched or 10 s passed (or the pipe closed).
std::string ReadUntil(int fd, const std::regex& until) {
  std::string out;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::regex_search(out, until) && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

// The exit status, waiting at most 10 s (then the program is killed: -1).
int Wait(pid_t pid) {
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    usleep(50000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

TEST(ServeCommand, PrintsItsAddressAnswersThereAndEndsOnASignal) {
  testing::TempDir dir("serve");
  for (const int signal : {SIGTERM, SIGINT}) {
    const Started server = Start({"--serve", "--port", "0", dir.path().string()});
    ASSERT_GT(server.pid, 0);
    const std::regex address("http://127\\.0\\.0\\.1:([0-9]+)/\\?token=([0-9a-f]{32})\\n");
    const std::string out = ReadUntil(server.out, std::regex("Strg\\+C\\n"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, address)) << out;
    EXPECT_NE(out.find("Ordner: " + dir.path().string()), std::string::npos) << out;
    httplib::Client client("127.0.0.1", std::stoi(m[1]));
    client.set_connection_timeout(5);
    client.set_bearer_token_auth(m[2].str());
    auto res = client.Get("/api/files");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    kill(server.pid, signal);
    EXPECT_NE(ReadUntil(server.out, std::regex("Server beendet\\n")).find("Server beendet"),
              std::string::npos);
    EXPECT_EQ(Wait(server.pid), 0) << "signal " << signal;
    close(server.out);
  }
}

TEST(ServeCommand, TwoServersGetTwoTokensAndAPortTakenIsRefused) {
  testing::TempDir dir("serve");
  const Started first = Start({"--serve", "--port", "0", dir.path().string()});
  const std::string out = ReadUntil(first.out, std::regex("Strg\\+C\\n"));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex(":([0-9]+)/\\?token=([0-9a-f]+)")));
  const std::string port = m[1], token = m[2];

  const Started second = Start({"--serve", "--port", port, dir.path().string()});
  EXPECT_EQ(Wait(second.pid), 1) << "the port asked for is taken";
  close(second.out);
  const Started third = Start({"--serve", "--port", "0", dir.path().string()});
  const std::string thirdOut = ReadUntil(third.out, std::regex("Strg\\+C\\n"));
  EXPECT_EQ(thirdOut.find(token), std::string::npos) << "every server its own token";
  for (const Started& s : {first, third}) {
    kill(s.pid, SIGTERM);
    EXPECT_EQ(Wait(s.pid), 0);
    close(s.out);
  }
}

TEST(ServeCommand, AnotherAddressIsBoundOnlyWhenAskedForAndThenWarned) {
  // 127.0.0.2 is another address of this machine's loopback: the test stays on the machine.
  testing::TempDir dir("serve");
  const Started server =
      Start({"--serve", "--bind", "127.0.0.2", "--port", "0", dir.path().string()});
  const std::string out = ReadUntil(server.out, std::regex("Strg\\+C\\n"));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      out, m, std::regex("http://127\\.0\\.0\\.2:([0-9]+)/\\?token=([0-9a-f]{32})")))
      << out;
  EXPECT_NE(out.find("Achtung: der Server hört auf 127.0.0.2; nur das Zeichen (token) in der "
                     "Adresse schützt den Zugang, unverschlüsselt."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("(ssh -L " + m[1].str() + ":127.0.0.1:" + m[1].str()), std::string::npos)
      << out;
  httplib::Client client("127.0.0.2", std::stoi(m[1]));
  client.set_connection_timeout(5);
  client.set_bearer_token_auth(m[2].str());
  auto res = client.Get("/api/files");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  httplib::Client loopback("127.0.0.1", std::stoi(m[1]));
  loopback.set_connection_timeout(2);
  EXPECT_FALSE(loopback.Get("/api/files")) << "bound to the address asked for only";
  kill(server.pid, SIGTERM);
  EXPECT_EQ(Wait(server.pid), 0);
  close(server.out);
}

TEST(ServeCommand, OpenHandsTheBrowserAPrivatePageNeverTheToken) {
  // A stand-in xdg-open notes its arguments and what the file they name holds, with the
  // rights of the file and its folder.
  testing::TempDir dir("serve");
  const std::filesystem::path bin = dir.path() / "bin", notes = dir.path() / "notes";
  std::filesystem::create_directory(bin);
  {
    std::ofstream script(bin / "xdg-open");
    script
        << "#!/bin/sh\n"
        << "{ echo \"ARGS $*\"; stat -c 'MODE %a' \"$1\" \"$(dirname \"$1\")\"; cat \"$1\"; } > '"
        << notes.string() << ".tmp'\nmv '" << notes.string() << ".tmp' '" << notes.string()
        << "'\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const Started server = Start({"--serve", "--port", "0", "--open", dir.path().string()},
                               bin.string() + ":/usr/bin:/bin");
  const std::string out = ReadUntil(server.out, std::regex("Strg\\+C\\n"));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("/\\?token=([0-9a-f]{32})"))) << out;
  const std::string token = m[1];
  std::string noted;
  for (int i = 0; i < 100 && noted.empty(); ++i) {
    usleep(50000);
    std::ifstream in(notes);
    noted.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string args = noted.substr(0, noted.find('\n'));
  EXPECT_EQ(args.find(token), std::string::npos) << args;
  std::smatch file;
  ASSERT_TRUE(std::regex_search(args, file, std::regex("^ARGS (/.*/open\\.html)$"))) << noted;
  EXPECT_NE(noted.find("MODE 600\nMODE 700\n"), std::string::npos) << noted;
  EXPECT_NE(noted.find("url=http://127.0.0.1:"), std::string::npos) << noted;
  EXPECT_NE(noted.find(token), std::string::npos) << "the page forwards with the token";
  EXPECT_TRUE(std::filesystem::exists(file[1].str()));
  kill(server.pid, SIGTERM);
  EXPECT_EQ(Wait(server.pid), 0);
  close(server.out);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file[1].str()).parent_path()))
      << "the page goes with the server";
}

TEST(ServeCommand, WrongCallsAreRefused) {
  testing::TempDir dir("serve");
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {{"--serve", "--port", "x"}, 64},
      {{"--serve", "--port", "70000"}, 64},
      {{"--serve", "--nothing"}, 64},
      {{"--serve", "a", "b"}, 64},
      {{"--serve", "--port", "0", (dir.path() / "missing").string()}, 1},
  };
  for (const Case& c : cases) {
    const Started s = Start(c.arguments);
    EXPECT_EQ(Wait(s.pid), c.status) << c.arguments.back();
    close(s.out);
  }
}

}  // namespace
}  // namespace mulvorak
