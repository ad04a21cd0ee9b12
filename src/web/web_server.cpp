#include "web/web_server.hpp"

#include <httplib.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <random>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <vector>
#include <string_view>
#include <utility>

#include "platform/clock.hpp"
#include "web/request_guard.hpp"
#include "web/tank_folder.hpp"
#include "web/web_api.hpp"
#include "web/web_pages.hpp"

namespace mulvorak {

namespace {

// The page may load and fetch from its own origin only; the ring pictures are shown as
// blob: images the page makes itself from the server's SVG.
constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' blob:; "
    "connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'self'; "
    "frame-ancestors 'none'";

// Compares in a time that does not depend on where the texts first differ.
bool SameSecret(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

void Answer(httplib::Response& res, const ApiAnswer& answer) {
  res.status = answer.status;
  res.set_content(answer.body, answer.type.c_str());
  if (!answer.download.empty())
    res.set_header("Content-Disposition", "attachment; filename=\"" + answer.download + "\"");
}

void Refuse(httplib::Response& res, int status, const std::string& message) {
  Answer(res, ErrorAnswer(status, message));
}

// The connections one address may hold: every client the server is built for, and a few
// more for a client whose connection the server closed while its thread still ends it.
constexpr int kPerAddress = kServeClients + kServeClients / 8;

// The headers of every answer, refusals of the request guard included.
httplib::Headers CommonHeaders() {
  return {{"Content-Security-Policy", kContentSecurityPolicy},
          {"X-Content-Type-Options", "nosniff"},
          {"X-Frame-Options", "DENY"},
          {"Referrer-Policy", "no-referrer"},
          {"Cache-Control", "no-store"}};
}

// The addresses of this machine's interfaces of one family, as a Host header names them.
std::vector<std::string> InterfaceHosts(int family) {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != family) continue;
    char text[INET6_ADDRSTRLEN] = {};
    if (family == AF_INET) {
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, text,
                sizeof text);
      out.emplace_back(text);
    } else {
      const auto* v6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
      if (IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr)) continue;  // needs a zone a Host cannot name
      inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
      out.push_back(std::string("[") + text + "]");
    }
  }
  freeifaddrs(list);
  return out;
}

}  // namespace

std::string NewServeToken() {
  std::random_device source;  // /dev/urandom on Linux
  std::string token;
  constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 0; i < 4; ++i) {
    std::uint32_t word = source();
    for (int d = 0; d < 8; ++d, word >>= 4) token += kDigits[word & 0xF];
  }
  return token;
}

struct WebServer::Impl {
  ServeConfig config;
  TankFolder folder;
  WebApi api;
  GuardedServer server;
  std::string token;
  int port = 0;
  std::set<std::string> hosts;  // the Host headers that name this server
  std::string boundHost;        // the bound address and port as a Host header names them
  std::atomic<bool> inRun = false, stopped = false;

  explicit Impl(ServeConfig c)
      : config(std::move(c)),
        folder(config.folder),
        api(
            folder, config.today ? config.today : [] { return FormatDate(Today()); },
            config.threads, config.signers),
        server(RequestLimits{.bodyBytes = kMaxRequestBody, .perAddress = kPerAddress},
               CommonHeaders()),
        token(config.token.empty() ? NewServeToken() : config.token) {}

  // Whether the request carries the token in its Authorization header, the only place the
  // server takes it from (a cookie would go to every server on this host: cookies ignore
  // ports; an address is seen by whoever sees the address bar or the history).
  bool Authorized(const httplib::Request& req) const {
    const std::string authorization = req.get_header_value("Authorization");
    return authorization.rfind("Bearer ", 0) == 0 && SameSecret(authorization.substr(7), token);
  }

  httplib::Server::HandlerResponse Gate(const httplib::Request& req, httplib::Response& res) const {
    using R = httplib::Server::HandlerResponse;
    const std::string host = req.get_header_value("Host");
    if (hosts.count(host) == 0) {
      Refuse(res, 403,
             "fremder Host \"" + host.substr(0, 80) + "\": nur http://127.0.0.1:" +
                 std::to_string(port) + " oder http://localhost:" + std::to_string(port));
      return R::Handled;
    }
    // The pages hold no data: they load without the token, which their script then sends
    // with every call of the API.
    if (req.path.rfind("/api/", 0) != 0 && (req.method == "GET" || req.method == "HEAD"))
      return R::Unhandled;
    if (!Authorized(req)) {
      Refuse(res, 403,
             "Zugang nur mit dem Zeichen (token) der Adresse, die mulvorak --serve ausgegeben hat");
      return R::Handled;
    }
    if (req.method != "GET" && req.method != "HEAD") {
      // A change comes from the page of this server or from a script (no Origin at all).
      const std::string origin = req.get_header_value("Origin");
      if (req.has_header("Origin") && origin != "http://" + host) {
        Refuse(res, 403,
               "Änderungen nur von der Seite dieses Servers (Origin \"" + origin.substr(0, 80) +
                   "\")");
        return R::Handled;
      }
    }
    return R::Unhandled;
  }

  void Routes() {
    server.set_payload_max_length(kMaxRequestBody);
    // One thread per open connection: those one address may hold, and as many again as the
    // studies have threads, so that one address never takes every thread.
    server.new_task_queue =
        [n = static_cast<std::size_t>(kPerAddress + std::max(8, config.threads))] {
          return new httplib::ThreadPool(n);
        };
    server.set_keep_alive_timeout(2);
    server.set_tcp_nodelay(true);
    // SO_REUSEADDR only: the library's default SO_REUSEPORT would let a second server bind
    // the same port and take half of this one's requests.
    server.set_socket_options([](int sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });  // an answer goes out at once, not after the peer's delayed ACK
    server.set_default_headers(CommonHeaders());
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      return Gate(req, res);
    });
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&,
                                                                     httplib::Response& res) {
      if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
      const std::string message = res.status == 413   ? "Anfrage zu groß (höchstens 1 MiB)"
                                  : res.status == 404 ? "nicht vorhanden"
                                  : res.status == 414 ? "Adresse zu lang"
                                                      : "Anfrage nicht möglich";
      if (res.status >= 500) res.status = 400;  // the library's own refusals are the request's
      Refuse(res, res.status, message);
      return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                    std::exception_ptr ep) {
      std::string what = "unerwarteter Fehler";
      int status = 500;
      try {
        std::rethrow_exception(ep);
      } catch (const nlohmann::json::exception& e) {
        status = 400;  // a member of the request that is not what its place needs
        what = std::string("Anfrage nicht lesbar: ") + e.what();
      } catch (const std::exception& e) {
        what += std::string(": ") + e.what();
      } catch (...) {
      }
      Refuse(res, status, what);
    });

    for (const WebPage& page : WebPages()) {
      const std::string path = page.path == "/index.html" ? std::string("/")
                                                          : std::string(page.path);
      server.Get(path, [&page](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(page.bytes), std::string(page.type).c_str());
      });
    }
    const auto body = [](const httplib::Request& req) { return std::string_view(req.body); };
    server.Get("/api/form", [this](const httplib::Request&, httplib::Response& res) {
      Answer(res, api.Form());
    });
    server.Get("/api/files", [this](const httplib::Request&, httplib::Response& res) {
      Answer(res, api.Files());
    });
    server.Get("/api/files/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
      Answer(res, api.Open(req.matches[1].str()));
    });
    server.Put("/api/files/(.+)",
               [this, body](const httplib::Request& req, httplib::Response& res) {
                 Answer(res, api.Save(req.matches[1].str(), body(req)));
               });
    server.Post("/api/files/(.+)/copy",
                [this, body](const httplib::Request& req, httplib::Response& res) {
                  Answer(res, api.Copy(req.matches[1].str(), body(req)));
                });
    const std::pair<const char*, ApiAnswer (WebApi::*)(std::string_view) const> posts[] = {
        {"/api/new", &WebApi::New},    {"/api/compute", &WebApi::Compute},
        {"/api/json", &WebApi::Json},  {"/api/report", &WebApi::Report},
        {"/api/ring", &WebApi::Ring},  {"/api/design", &WebApi::Design},
        {"/api/sweep", &WebApi::Sweep}};
    for (const auto& post : posts) {
      const auto call = post.second;
      server.Post(post.first,
                  [this, call, body](const httplib::Request& req, httplib::Response& res) {
                    Answer(res, (api.*call)(body(req)));
                  });
    }
  }
};

WebServer::WebServer(ServeConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {
  impl_->Routes();
}

WebServer::~WebServer() = default;

std::string WebServer::Bind() {
  Impl& s = *impl_;
  if (s.config.port == 0) {
    s.port = s.server.bind_to_any_port(s.config.bind);
  } else {
    const int tries = s.config.nextFreePort ? 100 : 1;
    for (int i = 0; i < tries && s.port <= 0; ++i)
      if (s.server.bind_to_port(s.config.bind, s.config.port + i)) s.port = s.config.port + i;
  }
  if (s.port <= 0)
    return "kein freier Port auf " + s.config.bind + " ab " + std::to_string(s.config.port);
  s.server.SetBacklog(2 * kServeClients);
  const std::string p = ":" + std::to_string(s.port);
  const bool v6 = s.config.bind.find(':') != std::string::npos;
  s.boundHost = (v6 ? "[" + s.config.bind + "]" : s.config.bind) + p;
  s.hosts = {"127.0.0.1" + p, "localhost" + p, s.boundHost};
  // Every address: the other computers reach it by the addresses of this one's interfaces.
  if (s.config.bind == "0.0.0.0" || s.config.bind == "::") {
    for (const std::string& host : InterfaceHosts(AF_INET)) s.hosts.insert(host + p);
    if (v6)
      for (const std::string& host : InterfaceHosts(AF_INET6)) s.hosts.insert(host + p);
  }
  return {};
}

int WebServer::Port() const { return impl_->port; }
const std::string& WebServer::Token() const { return impl_->token; }

std::string WebServer::Url() const {
  return "http://" + impl_->boundHost + "/?token=" + impl_->token;
}

// Stop may come before Run listens (the library ignores a stop before it runs): Run then
// does not begin, or Stop waits until it listens.
void WebServer::Run() {
  impl_->inRun = true;
  if (!impl_->stopped) impl_->server.listen_after_bind();
  impl_->inRun = false;
}

void WebServer::Stop() {
  impl_->stopped = true;
  while (impl_->inRun && !impl_->server.is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl_->server.stop();
}

}  // namespace mulvorak
