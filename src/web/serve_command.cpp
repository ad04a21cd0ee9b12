/*
 * Turns a command line into a running web server and, at its end, into an exit status. The
 * arguments fill a ServeConfig; then the ending signals are blocked, the server is built and
 * bound, its address printed and, with --open, passed to the browser through a small local HTML
 * file. Run holds the calling thread while a second thread waits for the signal and stops the
 * server. The order matters: threads inherit the signal mask, and the address is taken from the
 * server only once it is bound.
 */
#include "web/serve_command.hpp"

#include <fcntl.h>
#include <getopt.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "platform/usable_cpus.hpp"
#include "web/web_server.hpp"

extern char** environ;

namespace mulvorak {

namespace {

constexpr const char* kServeUsage =
    "Aufruf: mulvorak --serve [--port N] [--open] [--bind ADRESSE] [ORDNER]\n"
    "  die Eingabe-Dateien von ORDNER (ohne Angabe: das aktuelle Verzeichnis) im Browser;\n"
    "  der Server hört nur auf 127.0.0.1 (Port 8437 oder der nächste freie; --port 0: ein\n"
    "  beliebiger freier), --bind ADRESSE hört auf einer anderen Adresse dieses Rechners;\n"
    "  --open öffnet die Adresse mit xdg-open. Ende mit Strg+C.\n";

int Usage(std::ostream& err, const std::string& what) {
  err << "mulvorak: " << what << "\n" << kServeUsage;
  return 64;
}

// A page that forwards the browser to the address with its token, in a folder only this
// user may enter: the token never stands on a command line, where every local user reads
// it. The folder goes when the server ends.
class ForwardingPage {
 public:
  // Success shows only in Path(): it stays empty when the folder, the file, the write or the close
  // fails.
  explicit ForwardingPage(const std::string& url) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = std::string(runtime && *runtime ? runtime : "/tmp") + "/mulvorak-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) return;  // mode 0700
    // Stored before the file is made, so that the destructor removes the folder even when the page
    // fails.
    folder_ = folder;
    const std::string path = folder + "/open.html";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string page =
        "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
        "<meta name=\"referrer\" content=\"no-referrer\">"
        "<meta http-equiv=\"refresh\" content=\"0; url=" +
        url +
        "\">"
        "<title>Mulvorak</title></head>\n<body><a href=\"" +
        url + "\">Mulvorak öffnen</a></body></html>\n";
    // A short write counts as a failure, since a cut page could lose the address.
    const bool written = write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size());
    if (close(fd) == 0 && written) path_ = path;
  }
  ~ForwardingPage() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  // A copy's destructor would delete the folder while the other object still names a page in it.
  ForwardingPage(const ForwardingPage&) = delete;
  ForwardingPage& operator=(const ForwardingPage&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string folder_, path_;
};

// Hands the forwarding page to the desktop's browser; the program does not wait for it.
void OpenInBrowser(const ForwardingPage& page, std::ostream& err) {
  if (page.Path().empty()) {
    err << "mulvorak: keine Seite zum Öffnen anlegbar; die Adresse bitte selbst öffnen\n";
    return;
  }
  pid_t pid = 0;
  std::string program = "xdg-open";
  std::string path = page.Path();
  char* argv[] = {program.data(), path.data(), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    err << "mulvorak: xdg-open nicht gefunden; die Adresse bitte selbst öffnen\n";
    return;
  }
  // Reaps the child when it ends, so that no zombie stays while the server runs; pid is captured
  // by value because this function may return first.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

int RunServeCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const option options[] = {
      {"serve", no_argument, nullptr, 's'}, {"port", required_argument, nullptr, 'p'},
      {"open", no_argument, nullptr, 'o'},  {"bind", required_argument, nullptr, 'b'},
      {"help", no_argument, nullptr, 'h'},  {nullptr, 0, nullptr, 0}};
  ServeConfig config;
  bool open = false, bindGiven = false;
  // Zero makes glibc's getopt start afresh, even if the process has parsed options before.
  optind = 0;
  // getopt prints nothing itself; with the leading colon below, a missing value comes back as ':'
  // and an unknown option as '?', which falls to default.
  opterr = 0;
  int c;
  while ((c = getopt_long(argc, argv, ":h", options, nullptr)) != -1) {
    switch (c) {
      case 's': break;
      case 'p': {
        const std::string text = optarg;
        int port = -1;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), port);
        // The whole text must be a number in range: "80x" stops before its end, "" yields an error
        // code, "70000" parses but is too large.
        if (res.ec != std::errc() || res.ptr != text.data() + text.size() || port < 0 ||
            port > 65535)
          return Usage(err, "--port braucht eine Zahl von 0 bis 65535: \"" + text + "\"");
        config.port = port;
        config.nextFreePort = false;  // a port asked for is that port or none
        break;
      }
      case 'o': open = true; break;
      case 'b':
        config.bind = optarg;
        bindGiven = true;
        break;
      case 'h': out << kServeUsage; return 0;
      case ':': return Usage(err, std::string("Option ohne Wert: ") + argv[optind - 1]);
      default: return Usage(err, std::string("unbekannte Option: ") + argv[optind - 1]);
    }
  }
  if (optind < argc - 1)
    return Usage(err, std::string("unerwartetes Argument: ") + argv[optind + 1]);
  if (optind == argc - 1) config.folder = argv[optind];
  std::error_code error;
  if (!std::filesystem::is_directory(config.folder, error)) {
    err << "mulvorak: \"" << config.folder.string() << "\" ist kein Ordner\n";
    return 1;
  }
  config.folder = std::filesystem::absolute(config.folder, error);
  config.threads = UsableCpus();
  config.signers = SignersFromEnvironment();  // MULVORAK_AUTHOR, MULVORAK_CHECKER

  // Ctrl+C and SIGTERM end the server from a thread of their own; every other thread the
  // server starts inherits the blocked signals.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  // Must come before the server exists and any thread starts: a thread with these signals
  // unblocked could take one, and its default action would end the process without the cleanup
  // below.
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);

  WebServer server(config);
  if (const std::string failure = server.Bind(); !failure.empty()) {
    err << "mulvorak: " << failure << "\n";
    return 1;
  }
  out << "Mulvorak im Browser: " << server.Url() << "\n"
      << "Ordner: " << config.folder.string() << "\n";
  if (bindGiven && config.bind != "127.0.0.1")
    out << "Achtung: der Server hört auf " << config.bind
        << "; nur das Zeichen (token) in der Adresse schützt den Zugang, unverschlüsselt.\n"
        << "Besser: auf 127.0.0.1 lassen und von einem anderen Rechner durch einen Tunnel\n"
        << "(ssh -L " << server.Port() << ":127.0.0.1:" << server.Port()
        << " BENUTZER@DIESER-RECHNER) auf http://127.0.0.1:" << server.Port() << " zugreifen.\n";
  out << "Beenden mit Strg+C\n" << std::flush;
  // Declared outside the if block so that the page lives until this function returns: the browser
  // reads it at a time of its own.
  std::unique_ptr<ForwardingPage> page;
  if (open) {
    page = std::make_unique<ForwardingPage>(server.Url());
    OpenInBrowser(*page, err);
  }

  std::atomic<bool> ended = false;
  std::thread signals([&server, &ended, ending] {
    int signal = 0;
    sigwait(&ending, &signal);
    // A signal that comes before the server listens: asked again until it has ended.
    while (!ended) {
      server.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  server.Run();
  // Set before the wake-up, so that a thread woken by it skips the loop and does not call Stop.
  ended = true;
  // The server ended by itself (it never does but on a signal): wake the signal thread.
  pthread_kill(signals.native_handle(), SIGTERM);
  // Joined before server and ended go out of scope, as the thread refers to both.
  signals.join();
  out << "Server beendet\n" << std::flush;
  return 0;
}

}  // namespace mulvorak
