// The limits every connection of the web server meets before anything is parsed or computed:
// a request's head and body are read here, within their deadlines and sizes, checked and
// handed to the HTTP library's parser only when whole (a chunked body as plain bytes of
// known length, a Range header dropped). Refusals are 4xx answers with the API's error object.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mulvorak {

struct RequestLimits {
  std::size_t headLines = 100;               // header lines besides the request line
  std::size_t headBytes = 64 * 1024;         // the head with its line ends
  std::size_t bodyBytes = 1 << 20;           // 1 MiB, whether sent with a length or in chunks
  std::chrono::milliseconds headTime{5000};  // from the first wait to the head's end
  std::chrono::milliseconds bodyTime{10000};
  std::chrono::milliseconds idleTime{2000};  // between the requests of one connection
  int perAddress = 64;                       // open connections of one client address
  int requestsPerConnection = 1000;
};

// What the guard makes of a head: the head the parser gets, or a refusal.
struct GuardedHead {
  int status = 0;       // 0: passes; else the refusal's status
  std::string message;  // the refusal's words
  std::string head;     // passes: the head as the parser gets it, without its blank line
  std::optional<std::size_t> length;  // passes: the body's length (none: chunked)
  bool expectsContinue = false;
};

// Checks a head (request line and header lines, each ended by CR LF, without the blank
// line): one Host, a body length the limit allows, no transfer coding but chunked; drops
// Range, Expect and the body's framing, which the guard takes over.
GuardedHead GuardHead(std::string_view head, const RequestLimits& limits);

// The answer bytes of a refusal with the error object and the server's common headers.
std::string RefusalBytes(int status, const std::string& message, const httplib::Headers& common);

// cpp-httplib's server with the guard in front of its request parser.
class GuardedServer : public httplib::Server {
 public:
  GuardedServer(RequestLimits limits, httplib::Headers common)
      : limits_(limits), common_(std::move(common)) {}
  // A listen queue longer than the library's five.
  void SetBacklog(int backlog);

 private:
  bool process_and_close_socket(socket_t sock) override;
  bool Stopping() const { return svr_sock_ == INVALID_SOCKET; }

  RequestLimits limits_;
  httplib::Headers common_;
  std::mutex mutex_;
  std::map<std::string, int> open_;  // connections per client address
};

}  // namespace mulvorak
