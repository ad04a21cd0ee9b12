// The HTTP server of the web front end: cpp-httplib on the loopback address (another address
// only when asked for), the pages and the API of web_api.hpp behind one rule set that every
// request passes first: the Host header names this server (against DNS rebinding), the
// API call carries the server's token in an Authorization: Bearer header (the pages, which
// hold no data, load without it), and a request that can change anything comes from the
// page's own origin. The request guard's limits act before any of it (request_guard.hpp);
// every answer carries a Content-Security-Policy that allows the page's own origin only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "report/report_document.hpp"

namespace mulvorak {

inline constexpr int kDefaultServePort = 8437;
inline constexpr std::size_t kMaxRequestBody = 1 << 20;  // 1 MiB
// The clients the server answers at once without one waiting for another (its connection
// threads, the listen queue, the connections one address may hold).
inline constexpr int kServeClients = 64;

struct ServeConfig {
  std::filesystem::path folder = ".";
  std::string bind = "127.0.0.1";
  int port = kDefaultServePort;        // 0: any free port
  bool nextFreePort = true;            // the next free one (up to 100 further) when port is taken
  std::string token;                   // "" = a fresh random one
  int threads = 8;                     // the server's pool; the studies share the same count
  std::function<std::string()> today;  // dd.mm.yyyy; the system clock when not set
  ReportSigners signers;               // the names on the PDF report's cover
};

// A fresh random token: 32 hexadecimal digits from the system's random source.
std::string NewServeToken();

class WebServer {
 public:
  explicit WebServer(ServeConfig config);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds the port; "" on success, else why not (German).
  std::string Bind();
  int Port() const;
  const std::string& Token() const;
  // The address to open, with the token: "http://127.0.0.1:8437/?token=...".
  std::string Url() const;

  // Answers requests until Stop (from any thread, a signal's thread included).
  void Run();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mulvorak
