/*
 * Takes over each connection from the HTTP library: it reads one whole request under limits of
 * time, size and count, and only then lets the library parse it from memory. The head is checked
 * and rewritten, a chunked body is decoded, and the request is put together again with a single
 * Content-Length. Bytes beyond a request stay buffered as the start of the next one on the same
 * connection. A request that breaks a limit gets a JSON error and ends the connection; a client
 * that goes away gets no answer. The count of connections per address is shared between
 * connections and guarded by a mutex.
 */
#include "web/request_guard.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "web/web_api.hpp"

namespace mulvorak {

namespace {

using Clock = std::chrono::steady_clock;

// Applies to each wait for the socket to take bytes, not to a whole answer.
constexpr std::chrono::milliseconds kWriteTime{5000};
constexpr std::chrono::milliseconds kSlice{100};  // how often a wait looks whether to stop
constexpr std::size_t kChunkLine = 1024;          // a chunk's size line with its extensions

// Changes only ASCII letters and does not depend on the locale, which is enough for the header
// names and values compared here.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

const char* ReasonOf(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
  }
}

// The address and port of a socket's end (the peer's or its own).
void EndOf(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  // On failure ip and port keep the caller's values. A connection whose peer cannot be read is
  // therefore counted under the empty address it started with.
  if ((peer ? getpeername(sock, raw, &length) : getsockname(sock, raw, &length)) != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

// kClosed also stands for a socket error and for a server that is stopping; in all three cases
// nobody is left to answer.
enum class Got { kData, kClosed, kTimeout };

// One connection's socket with the bytes read from it and not yet used.
class Connection {
 public:
  Connection(int sock, std::function<bool()> stopping)
      : sock_(sock), stopping_(std::move(stopping)) {}

  // May hold more than the current request when the client sends several without waiting. Its
  // storage can move with each read, so callers keep positions in it and not views across a read.
  std::string pending;

  // Reads what comes before `deadline` onto `pending` (or into nothing when `keep` is
  // false); a server that stops ends every wait.
  Got More(Clock::time_point deadline, bool keep = true) {
    for (;;) {
      if (stopping_()) return Got::kClosed;
      // Worked out anew on each turn, so interrupted and empty polls use up the same deadline and
      // cannot extend it.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return Got::kTimeout;
      pollfd p{sock_, POLLIN, 0};
      // With 3 seconds left this waits at most 100 ms, then goes round to look at the stop signal
      // and the deadline again.
      const int ready = poll(&p, 1, static_cast<int>(std::min(left, kSlice).count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return Got::kClosed;
      if (ready == 0) continue;
      char buffer[16384];
      const ssize_t n = recv(sock_, buffer, sizeof buffer, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) return Got::kClosed;
      if (keep) pending.append(buffer, static_cast<std::size_t>(n));
      return Got::kData;
    }
  }

  // Sends all bytes, or false when the peer takes none for the write time.
  bool Send(std::string_view bytes) const {
    // The socket may take only part of the bytes; the rest is offered again until nothing is left.
    while (!bytes.empty()) {
      const ssize_t n = SendSome(bytes.data(), bytes.size());
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  ssize_t SendSome(const char* data, std::size_t size) const {
    for (;;) {
      if (!Writable()) return -1;
      // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
      // which by default ends the whole process.
      const ssize_t n = send(sock_, data, size, MSG_NOSIGNAL);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return n;
    }
  }

  bool Writable() const {
    pollfd p{sock_, POLLOUT, 0};
    return poll(&p, 1, static_cast<int>(kWriteTime.count())) > 0 && (p.revents & POLLOUT);
  }

  // A refusal, then what the client still sends read into nothing for a moment, so that it
  // reads the answer before the connection closes.
  void Refuse(int status, const std::string& message, const httplib::Headers& common) {
    if (!Send(RefusalBytes(status, message, common))) return;
    // Closes only the sending side: the client sees the end of the answer while its remaining
    // bytes can still be read.
    shutdown(sock_, SHUT_WR);
    const auto until = Clock::now() + std::chrono::milliseconds(1000);
    // Closing with unread bytes can reset the connection and cost the client the answer. Each read
    // counts as a full 16384 bytes however few came, so this ends after 512 reads or one second.
    std::size_t drained = 0;
    while (drained < (8u << 20) && More(until, false) == Got::kData) drained += 16384;
  }

  int Socket() const { return sock_; }

 private:
  int sock_;
  std::function<bool()> stopping_;
};

// One whole request as the library's parser reads it; answers go to the socket.
class RequestStream : public httplib::Stream {
 public:
  // Holds a reference to the connection, which must outlive the stream, but its own copy of the
  // request, so the caller may already have removed those bytes from the buffer.
  RequestStream(const Connection& connection, std::string request)
      : connection_(connection), request_(std::move(request)) {
    EndOf(connection.Socket(), true, remoteIp_, remotePort_);
    EndOf(connection.Socket(), false, localIp_, localPort_);
  }
  bool is_readable() const override { return at_ < request_.size(); }
  bool is_writable() const override { return connection_.Writable(); }
  // Serves bytes from memory only and returns 0 at the end, so the parser never waits for the
  // client and cannot read into the next request.
  ssize_t read(char* ptr, size_t size) override {
    const std::size_t n = std::min(size, request_.size() - at_);
    std::memcpy(ptr, request_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override { return connection_.SendSome(ptr, size); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = remoteIp_;
    port = remotePort_;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = localIp_;
    port = localPort_;
  }
  socket_t socket() const override { return connection_.Socket(); }

 private:
  const Connection& connection_;
  std::string request_;
  std::size_t at_ = 0;
  std::string remoteIp_, localIp_;
  int remotePort_ = 0, localPort_ = 0;
};

// The open connections of one address, counted while this lives.
class AddressSlot {
 public:
  AddressSlot(std::mutex& mutex, std::map<std::string, int>& open, std::string address)
      : mutex_(mutex), open_(open), address_(std::move(address)) {
    std::lock_guard lock(mutex_);
    // A new address starts at 0 and becomes 1. The count is taken once, this connection included,
    // and does not follow later changes, so it can be read without the lock.
    count_ = ++open_[address_];
  }
  ~AddressSlot() {
    std::lock_guard lock(mutex_);
    // Dropping the entry at 0 keeps the map down to addresses that have a connection open.
    if (--open_[address_] == 0) open_.erase(address_);
  }
  AddressSlot(const AddressSlot&) = delete;
  AddressSlot& operator=(const AddressSlot&) = delete;
  int Count() const { return count_; }

 private:
  std::mutex& mutex_;
  std::map<std::string, int>& open_;
  std::string address_;
  int count_ = 0;
};

// Inside an optional, status 0 means that the connection ended and no answer is to be sent; an
// empty optional means success.
struct Refusal {
  int status = 0;
  std::string message;
};

std::string TooLarge(const RequestLimits& limits) {
  return "Anfrage zu groß (höchstens " + std::to_string(limits.bodyBytes >> 20) + " MiB)";
}

// Reads the body of `length` bytes that begins at `at`, within the deadline.
std::optional<Refusal> ReadLength(Connection& c, std::size_t at, std::size_t length,
                                  Clock::time_point deadline) {
  // With at = 100 and length = 50 this reads until 150 bytes are there. Bytes after those belong
  // to the next request and stay.
  while (c.pending.size() < at + length) {
    const Got got = c.More(deadline);
    if (got == Got::kTimeout) return Refusal{408, "Anfrage kam zu langsam"};
    if (got == Got::kClosed) return Refusal{0, ""};
  }
  return std::nullopt;
}

// Decodes the chunked body that begins at `at` into `body`, counting it against the limit;
// `end` is then where the request ends in `pending`.
std::optional<Refusal> ReadChunked(Connection& c, std::size_t at, std::string& body,
                                   std::size_t& end, Clock::time_point deadline,
                                   const RequestLimits& limits) {
  // Finds the line that starts at `from` and is at most `max` bytes long, reading more as needed.
  // An overlong line is refused whether or not its end has arrived.
  const auto line = [&](std::size_t from, std::size_t max,
                        std::size_t& lineEnd) -> std::optional<Refusal> {
    for (;;) {
      lineEnd = c.pending.find("\r\n", from);
      if (lineEnd != std::string::npos && lineEnd - from <= max) return std::nullopt;
      if (c.pending.size() - from > max) return Refusal{400, "Teilstück ohne Längenzeile"};
      const Got got = c.More(deadline);
      if (got == Got::kTimeout) return Refusal{408, "Anfrage kam zu langsam"};
      if (got == Got::kClosed) return Refusal{0, ""};
    }
  };
  std::size_t trailer = 0;
  for (;;) {
    std::size_t lineEnd = 0;
    if (auto refusal = line(at, kChunkLine, lineEnd)) return refusal;
    std::string_view sizeText = std::string_view(c.pending).substr(at, lineEnd - at);
    sizeText = Trimmed(sizeText.substr(0, sizeText.find(';')));
    // Only bare hex digits pass, as stoul would also take a sign or 0x. Eight digits give at most
    // FFFFFFFF, which fits an unsigned long, so stoul cannot throw. "1A;x=1" is cut to "1A" and
    // gives 26.
    if (sizeText.empty() || sizeText.size() > 8 ||
        sizeText.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
      return Refusal{400, "Teilstück mit falscher Länge"};
    const std::size_t size = std::stoul(std::string(sizeText), nullptr, 16);
    at = lineEnd + 2;
    if (size == 0) break;
    // Tested before the chunk is read, so a chunk that would pass the limit is refused on its
    // announced size alone.
    if (body.size() + size > limits.bodyBytes) return Refusal{413, TooLarge(limits)};
    if (auto refusal = ReadLength(c, at, size + 2, deadline)) return refusal;
    if (c.pending.compare(at + size, 2, "\r\n") != 0)
      return Refusal{400, "Teilstück ohne Zeilenende"};
    body.append(c.pending, at, size);
    // For "5", CRLF, "hello", CRLF starting at 100, the data begins at 103 and the next size line
    // at 110.
    at += size + 2;
  }
  for (;;) {  // the trailer's lines, read and dropped
    std::size_t lineEnd = 0;
    if (auto refusal = line(at, limits.headBytes, lineEnd)) return refusal;
    trailer += lineEnd + 2 - at;
    if (trailer > limits.headBytes) return Refusal{431, "Anfrage mit zu vielen Kopfzeilen"};
    // An empty line ends the trailer, and with it the request.
    const bool last = lineEnd == at;
    at = lineEnd + 2;
    if (last) break;
  }
  end = at;
  return std::nullopt;
}

}  // namespace

// Expects the head up to and including the line end of its last header, without the blank line.
// The returned head also lacks the blank line, because the caller still adds the length. Status
// stays as GuardedHead sets it unless a rule refuses the request.
GuardedHead GuardHead(std::string_view head, const RequestLimits& limits) {
  GuardedHead out;
  const auto refuse = [&](int status, std::string message) {
    out.status = status;
    out.message = std::move(message);
    return out;
  };
  std::size_t lineEnd = head.find("\r\n");
  if (lineEnd == std::string_view::npos) return refuse(400, "Anfrage ohne Kopfzeilen");
  out.head.append(head.substr(0, lineEnd + 2));
  int hosts = 0, codings = 0;
  bool chunked = false;
  std::optional<std::size_t> length;
  for (std::size_t at = lineEnd + 2; at < head.size(); at = lineEnd + 2) {
    lineEnd = head.find("\r\n", at);
    if (lineEnd == std::string_view::npos) lineEnd = head.size();
    const std::string_view line = head.substr(at, lineEnd - at);
    const std::size_t colon = line.find(':');
    // Refuses continuation lines, which begin with a blank or tab, and blanks before the colon. A
    // name such as "Content-Length " would otherwise match none of the comparisons below and be
    // passed on unchecked.
    if (colon == std::string_view::npos || colon == 0 || line.front() == ' ' ||
        line.front() == '\t' || line.substr(0, colon).find_first_of(" \t") != std::string::npos)
      return refuse(400, "Kopfzeile ohne Namen");
    const std::string name = Lower(line.substr(0, colon));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (name == "host") {
      if (++hosts > 1) return refuse(400, "Anfrage mit zwei Host-Angaben");
    } else if (name == "transfer-encoding") {
      ++codings;
      if (Lower(value) != "chunked" || codings > 1)
        return refuse(400, "Übertragung nur am Stück oder in Teilstücken (chunked)");
      chunked = true;
      // Left out of the new head because the body is handed on already decoded.
      continue;
    } else if (name == "content-length") {
      // Digits only, and at most 18 of them, so the value stays below 10^18 and stoull cannot
      // throw.
      if (value.empty() || value.size() > 18 ||
          value.find_first_not_of("0123456789") != std::string_view::npos)
        return refuse(400, "falsche Längenangabe");
      const std::size_t n = std::stoull(std::string(value));
      // The same length given twice is accepted, 5 and 5 for instance; 5 and 6 would leave the end
      // of the body open.
      if (length && *length != n) return refuse(400, "zwei verschiedene Längenangaben");
      if (n > limits.bodyBytes) return refuse(413, TooLarge(limits));
      length = n;
      continue;
    } else if (name == "content-encoding") {
      // The body limit counts bytes as they arrive, so a packed body would be measured by its
      // packed size.
      if (Lower(value) != "identity") return refuse(415, "Anfrage nur ungepackt");
    } else if (name == "range" || name == "if-range") {
      continue;  // answers are always whole
    } else if (name == "expect") {
      out.expectsContinue = Lower(value) == "100-continue";
      // Not passed on, since the connection loop sends the interim answer itself.
      continue;
    }
    out.head.append(line);
    out.head.append("\r\n");
  }
  // Each of the two would mark a different end of the body, and so a different start of the next
  // request on this connection.
  if (chunked && length) return refuse(400, "Längenangabe und Teilstücke zugleich");
  // An empty length tells the caller to read chunks; a request with neither header has a body of 0
  // bytes.
  out.length = chunked ? std::nullopt : std::optional<std::size_t>(length.value_or(0));
  return out;
}

// Builds the answer by hand, since a refused request never reaches the library. The length is
// counted in bytes of the finished body, so umlauts in the UTF-8 message count correctly.
std::string RefusalBytes(int status, const std::string& message, const httplib::Headers& common) {
  const std::string body = ErrorAnswer(status, message).body;
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) + "\r\n";
  for (const auto& [name, value] : common) out += name + ": " + value + "\r\n";
  out += "Content-Type: application/json; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  return out;
}

void GuardedServer::SetBacklog(int backlog) {
  // Read once, so that the value tested is the value used. Before the server has a socket, the
  // call does nothing.
  const socket_t sock = svr_sock_;
  if (sock != INVALID_SOCKET) ::listen(sock, backlog);  // a listening socket takes the new length
}

// Owns the socket from here on: every way out of the loop leads to the single close at the end,
// and Connection itself never closes it.
bool GuardedServer::process_and_close_socket(socket_t sock) {
  Connection c(sock, [this] { return Stopping(); });
  std::string address;
  int port = 0;
  EndOf(sock, true, address, port);
  // Lives until the function returns, so a refused connection is counted too while its refusal is
  // sent. With a limit of 4, the fifth connection sees 5 and gets the 429.
  const AddressSlot slot(mutex_, open_, address);
  if (slot.Count() > limits_.perAddress) {
    c.Refuse(429, "zu viele Verbindungen von " + address, common_);
  } else {
    Clock::time_point waitUntil = Clock::now() + limits_.headTime;
    for (int served = 0; served < limits_.requestsPerConnection && !Stopping(); ++served) {
      // The head: its first byte within the wait, all of it within the head time.
      while (c.pending.empty() || c.pending.find_first_not_of("\r\n") == std::string::npos) {
        // Line ends alone are not a request yet; they are dropped without extending the wait.
        c.pending.clear();
        if (c.More(waitUntil) != Got::kData) break;
      }
      // Nothing came in time, or the client left between requests: the connection ends without an
      // answer.
      if (c.pending.empty()) break;
      // A later request gets the full head time from its first bytes, as the idle wait came
      // before. For the first request, one span from the connection's start covers both.
      if (served > 0) waitUntil = Clock::now() + limits_.headTime;
      std::size_t end = std::string::npos, lines = 0, scanned = 0;
      Refusal refusal;
      for (;;) {
        // The blank line may be split between two reads, with up to three of its four bytes
        // already scanned. After 10 scanned bytes the search resumes at 7.
        end = c.pending.find("\r\n\r\n", scanned > 3 ? scanned - 3 : 0);
        const std::size_t upTo = end == std::string::npos ? c.pending.size() : end + 4;
        // Counts only the newly arrived part, so no line is counted twice.
        lines += static_cast<std::size_t>(
            std::count(c.pending.begin() + static_cast<std::ptrdiff_t>(scanned),
                       c.pending.begin() + static_cast<std::ptrdiff_t>(upTo), '\n'));
        scanned = upTo;
        // The 2 allows for the request line and the closing blank line. This is tested even when
        // the end has been found, as an oversized head can arrive in one read.
        if (upTo > limits_.headBytes || lines > limits_.headLines + 2) {
          refusal = {431, "Anfrage mit zu vielen oder zu langen Kopfzeilen (höchstens " +
                              std::to_string(limits_.headLines) + " Zeilen, " +
                              std::to_string(limits_.headBytes >> 10) + " KiB)"};
          break;
        }
        if (end != std::string::npos) break;
        const Got got = c.More(waitUntil);
        if (got == Got::kTimeout) refusal = {408, "Anfrage kam zu langsam"};
        if (got != Got::kData) break;
      }
      if (refusal.status == 0 && end == std::string::npos) break;  // the client went
      GuardedHead head;
      if (refusal.status == 0) {
        // end + 2 keeps the last header's line end and leaves off the blank line, as GuardHead
        // expects.
        head = GuardHead(std::string_view(c.pending).substr(0, end + 2), limits_);
        if (head.status != 0) refusal = {head.status, head.message};
      }
      std::string body;
      std::size_t requestEnd = end + 4;
      if (refusal.status == 0) {
        // Sent only after the head has passed, and only if a body is due and none of it has
        // arrived; a client that already started sending is not waiting.
        if (head.expectsContinue && (!head.length || *head.length > 0) &&
            c.pending.size() == end + 4 && !c.Send("HTTP/1.1 100 Continue\r\n\r\n"))
          break;
        const Clock::time_point bodyUntil = Clock::now() + limits_.bodyTime;
        std::optional<Refusal> failed;
        if (head.length) {
          failed = ReadLength(c, end + 4, *head.length, bodyUntil);
          if (!failed) {
            body.assign(c.pending, end + 4, *head.length);
            requestEnd = end + 4 + *head.length;
          }
        } else {
          failed = ReadChunked(c, end + 4, body, requestEnd, bodyUntil, limits_);
        }
        if (failed) refusal = *failed;
        if (failed && failed->status == 0) break;  // the client went
      }
      if (refusal.status != 0) {
        c.Refuse(refusal.status, refusal.message, common_);
        // After a refusal the start of the next request is not known, so the connection cannot go
        // on.
        break;
      }
      std::string request = std::move(head.head);
      // The length is that of the decoded body, so a body sent in chunks of 5 and 3 bytes goes on
      // as Content-Length: 8. The blank line left out so far follows here.
      request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
      request += body;
      // Removes exactly this request; what remains is the beginning of the next.
      c.pending.erase(0, requestEnd);
      RequestStream stream(c, std::move(request));
      bool closed = false;
      // With a limit of 100 this is true at served = 99, so the library knows while answering that
      // the connection will close.
      const bool last = served + 1 == limits_.requestsPerConnection;
      if (!process_request(stream, last, closed, nullptr) || closed) break;
      // From now on the shorter or longer idle time applies until the next request's first byte.
      waitUntil = Clock::now() + limits_.idleTime;
    }
  }
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return true;
}

}  // namespace mulvorak
