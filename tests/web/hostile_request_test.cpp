// The web server under hostile requests on loopback, sent as raw bytes where a client library
// would refuse to send them: each limit answers with a 4xx and the error object before any
// work, and the server goes on answering others.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "common/temp_dir.hpp"
#include "web/request_guard.hpp"
#include "web/web_server.hpp"

namespace mulvorak {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// A raw connection to the server.
class Raw {
 public:
  // A failed connect is only recorded, not thrown; callers ask Connected() before they rely on the
  // socket.
  explicit Raw(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  ~Raw() { close(fd_); }
  // The destructor closes the descriptor, so a copy would close it a second time.
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;

  bool Connected() const { return connected_; }
  // Sends everything, since one send() may take only part of the bytes. False means that the
  // connection broke on the way, which the flooding cases use as their sign to stop.
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      // The server may close while the test is still sending. Without MSG_NOSIGNAL the resulting
      // SIGPIPE would end the whole test process instead of giving an error here.
      const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  // What the server sends until it closes or `limit` passes.
  std::string Answer(std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    std::string out;
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      // Waiting in steps of 50 ms lets the loop look at the deadline again even when nothing
      // arrives.
      if (poll(&p, 1, 50) <= 0) continue;
      char buffer[65536];
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      // 0 is an orderly close and a negative value an error such as a reset; what came before is
      // returned in both cases. A server that keeps the connection open costs the caller the whole
      // limit.
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

 private:
  int fd_;
  bool connected_ = false;
};

int StatusOf(const std::string& answer) {
  // The prefix is 9 characters long and atoi stops at the blank after the number, so "HTTP/1.1 413
  // ..." gives 413. An empty or foreign answer gives 0, which matches no expected status.
  return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

// The error object's message of an answer, "" when it has none.
std::string MessageOf(const std::string& answer) {
  const std::size_t body = answer.find("\r\n\r\n");
  if (body == std::string::npos) return "";
  // With exceptions switched off, a body that is no JSON comes back as a discarded value and ends
  // as "", so the caller's comparison fails instead of the test being thrown out.
  const json parsed = json::parse(answer.substr(body + 4), nullptr, false);
  if (parsed.is_discarded() || !parsed.contains("error")) return "";
  return parsed["error"]["message"].get<std::string>();
}

// The resident memory of this process (the server runs in it), in MiB.
long ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string word;
  // Looks for the VmRSS entry word by word; its value is in KiB. -1 means that the entry was not
  // found.
  while (status >> word)
    if (word == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib / 1024;
    }
  return -1;
}

// Runs a real server on its own thread over a temporary folder that holds one example file. The
// tests talk to it through raw sockets where the exact bytes matter and through httplib otherwise.
class HostileRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(MULVORAK_TESTS_DIR) / "../examples/BEISPIEL.ZUB",
                  dir_.path() / "BEISPIEL.ZUB");
    Start("127.0.0.1");
  }
  void Start(const std::string& bind) {
    // A test may call Start again with another bind address. The old thread has to be joined
    // first, because assigning to a std::thread that is still joinable terminates the process.
    if (server_) TearDown();
    ServeConfig config;
    config.folder = dir_.path();
    config.bind = bind;
    // Port 0 lets the system choose a free port, so the tests ask Port() for the number and do not
    // collide with other programs.
    config.port = 0;
    config.token = kToken;
    config.threads = 4;
    // A fixed date keeps the answers independent of the day the test runs.
    config.today = [] { return std::string("01.02.2026"); };
    server_ = std::make_unique<WebServer>(config);
    // Bind reports failure as a text and success as "". It runs before the thread starts, so a
    // failure stops Start here with that text shown.
    ASSERT_EQ(server_->Bind(), "");
    thread_ = std::thread([this] { server_->Run(); });
  }
  void TearDown() override {
    // The order matters: Stop makes Run return, join waits for that, and only then may the object
    // go that the thread was using.
    server_->Stop();
    thread_.join();
    server_.reset();
  }
  int Port() const { return server_->Port(); }
  std::string Host() const { return "127.0.0.1:" + std::to_string(Port()); }

  // A request with the token and this server's host, the body with its length.
  std::string Request(const std::string& method, const std::string& path,
                      const std::string& body = "", const std::string& headers = "") const {
    // A GET without a body gets no Content-Length, other methods send one even for 0 bytes. Each
    // line in `headers` must bring its own line end. "Connection: close" lets Answer return as
    // soon as the server is done instead of at its limit.
    return method + " " + path + " HTTP/1.1\r\nHost: " + Host() + "\r\nAuthorization: Bearer " +
           kToken + "\r\n" + headers +
           (body.empty() && method == "GET"
                ? std::string()
                : "Content-Length: " + std::to_string(body.size()) + "\r\n") +
           "Connection: close\r\n\r\n" + body;
  }
  std::string Exchange(const std::string& bytes) {
    Raw raw(Port());
    EXPECT_TRUE(raw.Connected());
    // The result of Send is left aside on purpose: a server that refuses early may close before it
    // has taken all bytes, and the answer is what counts.
    raw.Send(bytes);
    return raw.Answer();
  }
  // The server still answers a plain call.
  bool Alive() {
    httplib::Client client("127.0.0.1", Port());
    // The short timeouts turn a server that hangs into a plain false instead of a test that
    // blocks.
    client.set_connection_timeout(2);
    client.set_read_timeout(2);
    client.set_bearer_token_auth(kToken);
    auto res = client.Get("/api/files");
    return res && res->status == 200;
  }

  testing::TempDir dir_{"hostile"};
  std::unique_ptr<WebServer> server_;
  std::thread thread_;
};

TEST_F(HostileRequestTest, ADeeplyNestedBodyIsRefusedAndTheServerLives) {
  // The two runs of brackets are 120000 bytes, far below the 1 MiB limit on bodies, so it is the
  // depth that gets them refused.
  const std::string deep = std::string(60000, '[') + std::string(60000, ']');
  const std::string deepObject =
      "{\"fields\": " + std::string(60000, '[') + std::string(60000, ']') + "}";
  for (const auto& [method, path, body] :
       {std::tuple{"POST", "/api/compute", deep}, std::tuple{"POST", "/api/report", deepObject},
        std::tuple{"PUT", "/api/files/BEISPIEL.ZUB", deepObject}}) {
    const std::string answer = Exchange(Request(method, path, body));
    EXPECT_EQ(StatusOf(answer), 400) << path;
    EXPECT_EQ(MessageOf(answer), "Anfrage zu tief verschachtelt (höchstens 64 Ebenen)") << path;
  }
  // 64 levels are a request (if no good one), 65 are not.
  const auto nested = [](int levels) {
    // The outer object is one level, so levels - 1 arrays go inside it: nested(64) is the object
    // and 63 arrays.
    return "{\"x\": " + std::string(static_cast<std::size_t>(levels - 1), '[') +
           std::string(static_cast<std::size_t>(levels - 1), ']') + "}";
  };
  // Only the depth message is ruled out here; the request may still be refused for its content.
  EXPECT_NE(MessageOf(Exchange(Request("POST", "/api/compute", nested(64)))),
            "Anfrage zu tief verschachtelt (höchstens 64 Ebenen)");
  EXPECT_EQ(MessageOf(Exchange(Request("POST", "/api/compute", nested(65)))),
            "Anfrage zu tief verschachtelt (höchstens 64 Ebenen)");
  EXPECT_TRUE(Alive());
}

TEST_F(HostileRequestTest, AChunkedBodyCountsAgainstTheLimit) {
  Raw raw(Port());
  ASSERT_TRUE(raw.Connected());
  raw.Send("POST /api/compute HTTP/1.1\r\nHost: " + Host() + "\r\nAuthorization: Bearer " + kToken +
           "\r\nTransfer-Encoding: chunked\r\n\r\n");
  // Chunk sizes are hexadecimal, so "10000" announces the 0x10000 = 65536 blanks that follow. No
  // total length is sent, which means the server has to count the bytes as they come in.
  const std::string chunk = std::string("10000\r\n") + std::string(0x10000, ' ') + "\r\n";
  // The loop also ends when Send fails, because the server may close once the limit is passed.
  for (int i = 0; i < 48 && raw.Send(chunk); ++i) {  // 3 MiB in 64 KiB pieces
  }
  raw.Send("0\r\n\r\n");
  const std::string answer = raw.Answer();
  EXPECT_EQ(StatusOf(answer), 413) << answer.substr(0, 200);
  EXPECT_EQ(MessageOf(answer), "Anfrage zu groß (höchstens 1 MiB)");
  // Refusals carry the Content-Security-Policy header too.
  EXPECT_NE(answer.find("Content-Security-Policy: "), std::string::npos);

  // A small chunked body is the request it spells.
  const std::string body = R"({"name": "BEISPIEL"})";
  // The 20 bytes of the body go out as chunks of 5 and f (15). The cut falls inside the member's
  // name, so the JSON is readable only if the pieces are joined first.
  const std::string chunked =
      Exchange("POST /api/compute HTTP/1.1\r\nHost: " + Host() + "\r\nAuthorization: Bearer " +
               kToken + "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n5\r\n" +
               body.substr(0, 5) + "\r\nf\r\n" + body.substr(5) + "\r\n0\r\n\r\n");
  EXPECT_EQ(StatusOf(chunked), 200) << chunked.substr(0, 300);
  EXPECT_NE(chunked.find("\"verdict\""), std::string::npos);
}

TEST_F(HostileRequestTest, HeadLinesAreLimitedInNumberAndSizeBeforeTheHeadEnds) {
  std::string many = "GET /api/files HTTP/1.1\r\nHost: " + Host() + "\r\n";
  // With the Host line these are 102 header lines. No blank line follows, so a server that waited
  // for the end of the head would not answer in this way.
  for (int i = 0; i < 101; ++i) many += "X-" + std::to_string(i) + ": 1\r\n";
  const std::string manyAnswer = Exchange(many);  // the head has not ended
  EXPECT_EQ(StatusOf(manyAnswer), 431);
  EXPECT_NE(MessageOf(manyAnswer).find("Kopfzeilen"), std::string::npos);
  std::string large = "GET /api/files HTTP/1.1\r\nHost: " + Host() + "\r\n";
  // Ten lines of 7000 characters stay far below the number of lines allowed, so this 431 comes
  // from the size, about 70000 bytes.
  for (int i = 0; i < 10; ++i)
    large += "X-" + std::to_string(i) + ": " + std::string(7000, 'a') + "\r\n";
  EXPECT_EQ(StatusOf(Exchange(large)), 431);
  // 100 header lines are still a request.
  std::string fits = Request("GET", "/api/files");
  std::string extra;
  // The 96 lines join Host, Authorization and Connection; together with the request line the head
  // has 100 lines. They are inserted right behind the request line.
  for (int i = 0; i < 96; ++i) extra += "X-" + std::to_string(i) + ": 1\r\n";
  fits.insert(fits.find("\r\n") + 2, extra);
  EXPECT_EQ(StatusOf(Exchange(fits)), 200);

  // A flood of header lines without a token leaves the server small.
  const long before = ResidentMiB();
  Raw flood(Port());
  ASSERT_TRUE(flood.Connected());
  flood.Send("GET / HTTP/1.1\r\nHost: " + Host() + "\r\n");
  const std::string lines(1 << 20, 'a');
  std::size_t sent = 0;
  // Offers up to 192 lines of 1 MiB each. `sent` grows only after a complete send, so it stays
  // below 192 MiB if the server closes the connection on the way.
  for (; sent < (192u << 20) && flood.Send("X: " + lines + "\r\n"); sent += lines.size()) {
  }
  EXPECT_LT(sent, 192u << 20) << "the server stopped reading";
  EXPECT_LT(ResidentMiB() - before, 100);
  EXPECT_TRUE(Alive());
}

TEST_F(HostileRequestTest, SlowClientsLeaveTheOthersAnsweredAndAreDropped) {
  std::vector<std::unique_ptr<Raw>> slow;
  // Twenty unfinished heads against the four threads of the fixture: if each held a thread while
  // waiting, the plain requests below would get no answer within their one second.
  for (int i = 0; i < 20; ++i) {
    slow.push_back(std::make_unique<Raw>(Port()));
    ASSERT_TRUE(slow.back()->Connected());
    slow.back()->Send("GET /api/files HTTP/1.1\r\nHost: ");
  }
  // Answered while the slow ones still trickle (their head has five seconds).
  httplib::Client client("127.0.0.1", Port());
  client.set_connection_timeout(1);
  client.set_read_timeout(1);
  client.set_bearer_token_auth(kToken);
  for (int i = 0; i < 3; ++i) {
    // One more byte of the Host value for each connection keeps them all busy without ever ending
    // the head.
    for (auto& s : slow) s->Send("1");
    auto res = client.Get("/api/form");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
  // A head that does not end in its time is answered 408 and the connection closed.
  const std::string dropped = slow.front()->Answer(std::chrono::milliseconds(8000));
  EXPECT_EQ(StatusOf(dropped), 408);
  EXPECT_EQ(MessageOf(dropped), "Anfrage kam zu langsam");
}

TEST_F(HostileRequestTest, OneAddressHoldsAtMostItsShareOfConnections) {
  std::vector<std::unique_ptr<Raw>> open;
  // This opens exactly as many connections as one address may hold, none of which sends a byte.
  // The next one is the first too many.
  for (int i = 0; i < kServeClients + kServeClients / 8; ++i) {
    open.push_back(std::make_unique<Raw>(Port()));
    ASSERT_TRUE(open.back()->Connected());
  }
  // connect() can succeed as soon as the system has queued the connection, before the server has
  // counted it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // all of them taken up
  Raw more(Port());
  // Nothing is sent on this connection either: the refusal comes for the connection itself, not
  // for a request.
  const std::string answer = more.Answer();
  EXPECT_EQ(StatusOf(answer), 429) << answer;
  EXPECT_EQ(MessageOf(answer), "zu viele Verbindungen von 127.0.0.1");
  open.clear();
  bool alive = false;
  // The server notices the closed connections with some delay, and until then this address may
  // still be over its share, hence the repeated tries.
  for (int i = 0; i < 20 && !alive; ++i) alive = Alive();  // the closed ones counted off
  EXPECT_TRUE(alive);
}

TEST_F(HostileRequestTest, EveryRefusalIsA4xxWithTheErrorObject) {
  // Both pieces end with their own line end, so the cases can string them together and close the
  // head with one more.
  const std::string h = "Host: " + Host() + "\r\n",
                    auth = std::string("Authorization: Bearer ") + kToken + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    int status;
  };
  // The overlong length is refused although no body follows, so the announcement alone is enough.
  // The overlong address gets its 414 without a token. The PUT names a file that SetUp has put
  // there: a "replace" that is no boolean must not count as consent, and the answer is a conflict,
  // 409.
  const Case cases[] = {
      {"two Host headers", "GET /api/files HTTP/1.1\r\n" + h + h + auth + "\r\n", 400},
      {"two Host headers, the second foreign",
       "GET /api/files HTTP/1.1\r\n" + h + "Host: evil.example\r\n" + auth + "\r\n", 400},
      {"length and chunks",
       "POST /api/compute HTTP/1.1\r\n" + h + auth +
           "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
       400},
      {"a length that is no number",
       "POST /api/compute HTTP/1.1\r\n" + h + auth + "Content-Length: -1\r\n\r\n", 400},
      {"a length over the limit",
       "POST /api/compute HTTP/1.1\r\n" + h + auth + "Content-Length: 99999999999\r\n\r\n", 413},
      {"another transfer coding",
       "POST /api/compute HTTP/1.1\r\n" + h + auth + "Transfer-Encoding: gzip\r\n\r\n", 400},
      {"a packed body",
       "POST /api/compute HTTP/1.1\r\n" + h + auth +
           "Content-Encoding: gzip\r\nContent-Length: 2\r\n\r\n{}",
       415},
      {"a chunk of a wrong length",
       "POST /api/compute HTTP/1.1\r\n" + h + auth + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
       400},
      {"a header line without a name", "GET /api/files HTTP/1.1\r\n" + h + auth + ": x\r\n\r\n",
       400},
      {"a folded header line", "GET /api/files HTTP/1.1\r\n" + h + auth + " folded\r\n\r\n", 400},
      {"no request line", "\r\nnonsense\r\n\r\n", 400},
      {"an address too long", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n" + h + "\r\n", 414},
      {"a member of the wrong kind",
       Request("PUT", "/api/files/BEISPIEL.ZUB", R"({"replace": {"a": 1}, "version": 5})"), 409},
      {"a member of the wrong kind (report)",
       Request("POST", "/api/report", R"({"name": "BEISPIEL", "author": ["x"]})"), 400},
  };
  for (const Case& c : cases) {
    // Several of these requests do not ask for the connection to be closed, so this returns
    // quickly only if the server closes it itself after refusing.
    const std::string answer = Exchange(c.bytes);
    EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer.substr(0, 300);
    EXPECT_FALSE(MessageOf(answer).empty()) << c.what << ": " << answer.substr(0, 300);
  }
  EXPECT_TRUE(Alive());
}

TEST_F(HostileRequestTest, ARangeIsIgnoredAndAnswersAreWhole) {
  httplib::Client client("127.0.0.1", Port());
  client.set_bearer_token_auth(kToken);
  auto whole = client.Get("/api/form");
  auto ranged = client.Get("/api/form", {{"Range", "bytes=0-0,0-0,0-0,0-0,0-0,0-0"}});
  ASSERT_TRUE(whole && ranged);
  // 200 and not 206: a server that honoured the six overlapping ranges would send partial content,
  // here the same byte several times.
  EXPECT_EQ(ranged->status, 200);
  EXPECT_EQ(ranged->body, whole->body);
  EXPECT_FALSE(ranged->has_header("Content-Range"));
}

TEST_F(HostileRequestTest, TextMembersAreLimitedToTheirWidthBeforeUse) {
  httplib::Client client("127.0.0.1", Port());
  client.set_read_timeout(5);
  client.set_bearer_token_auth(kToken);
  struct Case {
    json body;
    const char* message;
  };
  // 61 characters are one more than allowed. Cases with nullptr check only the status and the size
  // of the answer, not the wording.
  const Case cases[] = {
      {{{"name", "BEISPIEL"}, {"author", std::string(100000, 'x')}, {"format", "text"}},
       "\"author\": höchstens 60 Zeichen"},
      {{{"name", "BEISPIEL"}, {"checker", std::string(61, 'x')}},
       "\"checker\": höchstens 60 Zeichen"},
      {{{"name", "BEISPIEL"}, {"revision", std::string(61, 'x')}},
       "\"revision\": höchstens 60 Zeichen"},
      {{{"name", std::string(100000, 'A')}}, nullptr},
      {{{"name", "BEISPIEL"}, {"format", std::string(100000, 'p')}}, nullptr},
      {{{"project", std::string(100000, 'x')}}, "Feld project: höchstens 59 Zeichen"},
  };
  for (const Case& c : cases) {
    auto res = client.Post("/api/report", c.body.dump(), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    const json answer = json::parse(res->body);
    if (c.message) {
      EXPECT_EQ(answer["error"]["message"], c.message);
    }
    // The texts sent are up to 100000 characters long, so an answer that repeated one of them
    // would be far over this bound.
    EXPECT_LT(res->body.size(), 400u) << "a refusal quotes no more than a little";
  }
  // 60 characters (not bytes) are a name for the cover.
  std::string umlauts;
  // "ä" takes two bytes in UTF-8, so the name has 60 characters but 120 bytes; a limit that
  // counted bytes would refuse it.
  for (int i = 0; i < 60; ++i) umlauts += "ä";
  auto fits =
      client.Post("/api/report",
                  json{{"name", "BEISPIEL"}, {"format", "text"}, {"author", umlauts}}.dump(),
                  "application/json");
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->status, 200) << fits->body;
}

TEST_F(HostileRequestTest, TextsWithAPrinterControlCodeAreRefusedByName) {
  httplib::Client client("127.0.0.1", Port());
  client.set_bearer_token_auth(kToken);
  struct Case {
    const char* path;
    json body;
    const char* message;
  };
  // In code page 437 these signs sit on codes below 32, "←" for instance on 27, which is Esc. The
  // message has to name the field, whether it came as a member of its own or inside "fields".
  const Case cases[] = {
      {"/api/compute",
       {{"project", "Tank ← Ost"}},
       "Feld project: das Zeichen \"←\" ist für den Drucker ein Steuerzeichen und nicht erlaubt"},
      {"/api/compute",
       {{"position", "§ 12"}},
       "Feld position: das Zeichen \"§\" ist für den Drucker ein Steuerzeichen und nicht erlaubt"},
      {"/api/compute",
       {{"fields", {{"t-I", "8¶"}}}},
       "Feld t-I: das Zeichen \"¶\" ist für den Drucker ein Steuerzeichen und nicht erlaubt"},
      {"/api/compute",
       {{"project", "Tank ♥"}},
       "Feld project: das Zeichen \"♥\" ist für den Drucker ein Steuerzeichen und nicht erlaubt"},
  };
  for (const Case& c : cases) {
    auto res = client.Post(c.path, c.body.dump(), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << res->body;
    EXPECT_EQ(json::parse(res->body)["error"]["message"], c.message);
  }
  auto save =
      client.Put("/api/files/NEU.ZUB", json{{"project", "▲ oben"}}.dump(), "application/json");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->status, 400);
  // The refusal must come before anything is written, so not even an empty file may be left.
  EXPECT_FALSE(fs::exists(dir_.path() / "NEU.ZUB"));
  // Characters that are no control code stay welcome.
  auto plain = client.Post("/api/compute",
                           json{{"name", "BEISPIEL"}, {"project", "Tank Ä ½ ░"}}.dump(),
                           "application/json");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 200) << plain->body;
}

TEST_F(HostileRequestTest, EveryAddressMeansTheAddressesOfThisMachine) {
  // Replaces the loopback server from SetUp by one that listens on all interfaces.
  Start("0.0.0.0");
  std::vector<std::string> addresses;
  ifaddrs* list = nullptr;
  ASSERT_EQ(getifaddrs(&list), 0);
  for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
    // An interface may have no address at all, and the cast below is valid only for IPv4 entries.
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, text,
              sizeof text);
    addresses.emplace_back(text);
  }
  freeifaddrs(list);
  // With an empty list the loop below would check nothing and the test would pass for no reason.
  ASSERT_FALSE(addresses.empty());
  // Every connection of the test goes to loopback; the Host header names the interface.
  for (const std::string& address : addresses) {
    const std::string answer =
        Exchange("GET /api/files HTTP/1.1\r\nHost: " + address + ":" + std::to_string(Port()) +
                 "\r\nAuthorization: Bearer " + kToken + "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(StatusOf(answer), 200) << address;
  }
  const std::string foreign =
      Exchange("GET /api/files HTTP/1.1\r\nHost: 192.0.2.1:" + std::to_string(Port()) +
               "\r\nAuthorization: Bearer " + kToken + "\r\nConnection: close\r\n\r\n");
  // The address is from a block reserved for documentation, so no interface should have it. The
  // token is right, so the 403 is for the Host alone.
  EXPECT_EQ(StatusOf(foreign), 403);
}

TEST(RequestGuard, TheHeadTheParserGetsHasNoFramingOfItsOwn) {
  const RequestLimits limits;
  // GuardHead is given the head without the blank line that ends it. It takes the body's length
  // and the Expect wish out into fields of their own, and drops Range, so that the parser behind
  // it cannot judge the framing differently.
  const GuardedHead head = GuardHead(
      "POST /a HTTP/1.1\r\nHost: h\r\nRange: bytes=0-1\r\nContent-Length: 3\r\nExpect: "
      "100-continue\r\nX: y\r\n",
      limits);
  EXPECT_EQ(head.status, 0);
  EXPECT_EQ(head.head, "POST /a HTTP/1.1\r\nHost: h\r\nX: y\r\n");
  EXPECT_EQ(head.length, 3u);
  EXPECT_TRUE(head.expectsContinue);
  const GuardedHead chunked =
      GuardHead("POST /a HTTP/1.1\r\nhost: h\r\nTransfer-Encoding: Chunked\r\n", limits);
  EXPECT_EQ(chunked.status, 0);
  // A chunked body leaves the length unset, which is not the same as a length of 0. Here "host"
  // and "Chunked" also show that case does not matter.
  EXPECT_FALSE(chunked.length);
  // "Host" and "HOST" are the same header, so this counts as two, even with equal values.
  EXPECT_EQ(GuardHead("GET / HTTP/1.1\r\nHost: a\r\nHOST: a\r\n", limits).status, 400);
  EXPECT_EQ(GuardHead("POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n", limits)
                .status,
            400);
}

}  // namespace
}  // namespace mulvorak
