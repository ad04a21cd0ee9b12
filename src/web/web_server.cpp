#include "web/web_server.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <random>
#include <set>
#include <string_view>
#include <utility>

#include "platform/clock.hpp"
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

// The value of a cookie in a Cookie header ("a=1; b=2").
std::string CookieValue(const std::string& header, const std::string& name) {
  std::size_t at = 0;
  while (at < header.size()) {
    std::size_t end = header.find(';', at);
    if (end == std::string::npos) end = header.size();
    std::string part = header.substr(at, end - at);
    part.erase(0, part.find_first_not_of(' '));
    if (part.size() > name.size() && part.compare(0, name.size(), name) == 0 &&
        part[name.size()] == '=')
      return part.substr(name.size() + 1);
    at = end + 1;
  }
  return {};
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
  httplib::Server server;
  std::string token;
  int port = 0;
  std::set<std::string> hosts;  // the Host headers that name this server
  std::string cookieName;
  std::string boundHost;  // the bound address and port as a Host header names them

  explicit Impl(ServeConfig c)
      : config(std::move(c)),
        folder(config.folder),
        api(
            folder, config.today ? config.today : [] { return FormatDate(Today()); },
            config.threads, config.signers),
        token(config.token.empty() ? NewServeToken() : config.token) {}

  // Where the request's token came from, if it carries the right one.
  enum class Credential { kNone, kBearer, kCookie, kQuery };
  Credential CredentialOf(const httplib::Request& req) const {
    const std::string authorization = req.get_header_value("Authorization");
    if (authorization.rfind("Bearer ", 0) == 0)
      return SameSecret(authorization.substr(7), token) ? Credential::kBearer : Credential::kNone;
    if (SameSecret(CookieValue(req.get_header_value("Cookie"), cookieName), token))
      return Credential::kCookie;
    if (req.has_param("token") && SameSecret(req.get_param_value("token"), token))
      return Credential::kQuery;
    return Credential::kNone;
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
    const Credential credential = CredentialOf(req);
    if (credential == Credential::kNone) {
      Refuse(res, 403,
             "Zugang nur mit dem Zeichen (token) der Adresse, die mulvorak --serve ausgegeben hat");
      return R::Handled;
    }
    const bool changing = req.method != "GET" && req.method != "HEAD";
    if (changing) {
      // A page of another origin could make the browser send the cookie; a script that
      // sends the token itself in its header cannot be such a page.
      const std::string origin = req.get_header_value("Origin");
      const bool own = origin == "http://" + host;
      if (!own && !(origin.empty() && credential == Credential::kBearer)) {
        Refuse(res, 403,
               "Änderungen nur von der Seite dieses Servers (Origin \"" + origin.substr(0, 80) +
                   "\")");
        return R::Handled;
      }
    }
    if (credential == Credential::kQuery && !changing) {
      // The first visit: the token goes into a cookie, and out of the address bar; on to the
      // page (never to a path of the request, which could carry anything).
      res.status = 303;
      res.set_header("Location", "/");
      res.set_header("Set-Cookie",
                     cookieName + "=" + token + "; Path=/; HttpOnly; SameSite=Strict");
      return R::Handled;
    }
    return R::Unhandled;
  }

  void Routes() {
    server.set_payload_max_length(kMaxRequestBody);
    server.new_task_queue = [n = static_cast<std::size_t>(std::max(1, config.threads))] {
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
    server.set_default_headers({{"Content-Security-Policy", kContentSecurityPolicy},
                                {"X-Content-Type-Options", "nosniff"},
                                {"X-Frame-Options", "DENY"},
                                {"Referrer-Policy", "no-referrer"},
                                {"Cache-Control", "no-store"}});
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      return Gate(req, res);
    });
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&,
                                                                     httplib::Response& res) {
      if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
      const std::string message = res.status == 413   ? "Anfrage zu groß (höchstens 1 MiB)"
                                  : res.status == 404 ? "nicht vorhanden"
                                                      : "Anfrage nicht möglich";
      Refuse(res, res.status, message);
      return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                    std::exception_ptr ep) {
      std::string what = "unerwarteter Fehler";
      try {
        std::rethrow_exception(ep);
      } catch (const std::exception& e) {
        what += std::string(": ") + e.what();
      } catch (...) {
      }
      Refuse(res, 500, what);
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
  const std::string p = ":" + std::to_string(s.port);
  const bool v6 = s.config.bind.find(':') != std::string::npos;
  s.boundHost = (v6 ? "[" + s.config.bind + "]" : s.config.bind) + p;
  s.hosts = {"127.0.0.1" + p, "localhost" + p, s.boundHost};
  s.cookieName = "mulvorak-" + std::to_string(s.port);  // cookies do not tell ports apart
  return {};
}

int WebServer::Port() const { return impl_->port; }
const std::string& WebServer::Token() const { return impl_->token; }

std::string WebServer::Url() const {
  return "http://" + impl_->boundHost + "/?token=" + impl_->token;
}

void WebServer::Run() { impl_->server.listen_after_bind(); }
void WebServer::Stop() { impl_->server.stop(); }

}  // namespace mulvorak
