// The web front end through a real HTTP client on loopback: the gate every request passes
// (token, Host, Origin, body size, file names, the content policy on every answer), and each
// endpoint against what the batch commands of the real program give for the same file.
#include "web/web_server.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/example_tank.hpp"
#include "common/temp_dir.hpp"
#include "data/data_file.hpp"
#include "platform/file_lock.hpp"
#include "platform/terminal.hpp"
#include "screens/screen_test_support.hpp"
#include "web/web_pages.hpp"

namespace mulvorak {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Standard output of a shell command run in `dir`.
std::string Output(const fs::path& dir, const std::string& commandLine) {
  const std::string command = "cd '" + dir.string() + "' && " + commandLine + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Standard output of the real program run in `dir` with the arguments (no names for the
// report's cover from the environment, as the server of these tests has none).
std::string Batch(const fs::path& dir, const std::string& arguments) {
  return Output(dir,
                "env -u MULVORAK_AUTHOR -u MULVORAK_CHECKER '" MULVORAK_BINARY "' " + arguments);
}

// A server over a fresh folder holding the example of the README (BEISPIEL.ZUB) and the
// example tank of the tests with every load case (TANK1.ZUB).
class WebServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(MULVORAK_TESTS_DIR) / "../examples/BEISPIEL.ZUB",
                  dir_.path() / "BEISPIEL.ZUB");
    Write(dir_.path() / "TANK1.ZUB", WriteDataFile(testing::ExampleTankLines()));
    ServeConfig config;
    config.folder = dir_.path();
    config.port = 0;
    config.token = kToken;
    config.threads = 8;
    config.today = [] { return std::string("01.02.2026"); };
    server_ = std::make_unique<WebServer>(config);
    ASSERT_EQ(server_->Bind(), "");
    thread_ = std::thread([this] { server_->Run(); });
  }
  void TearDown() override {
    server_->Stop();
    thread_.join();
  }

  int Port() const { return server_->Port(); }
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(Port()); }

  // A client as a script uses it: the token in its Authorization header.
  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", Port());
    client.set_connection_timeout(5);
    client.set_read_timeout(20);
    client.set_bearer_token_auth(kToken);
    return client;
  }

  httplib::Result Post(const std::string& path, const json& body) {
    return Client().Post(path, body.dump(), "application/json");
  }

  json PostJson(const std::string& path, const json& body) {
    auto res = Post(path, body);
    EXPECT_TRUE(res);
    if (!res) return {};
    EXPECT_EQ(res->status, 200) << path << ": " << res->body;
    return json::parse(res->body);
  }

  testing::TempDir dir_{"web"};
  std::unique_ptr<WebServer> server_;
  std::thread thread_;
};

TEST_F(WebServerTest, EveryApiCallNeedsTheBearerTokenAndThisServersHost) {
  const std::string bearer = std::string("Bearer ") + kToken;
  const std::string cookie = "mulvorak-" + std::to_string(Port()) + "=" + kToken;
  struct Case {
    const char* what;
    std::string path;
    httplib::Headers headers;
    int status;
  };
  const Case cases[] = {
      {"no token", "/api/files", {}, 403},
      {"a wrong token",
       "/api/files",
       {{"Authorization", "Bearer 0123456789abcdef0123456789abcdee"}},
       403},
      {"the token as bearer", "/api/files", {{"Authorization", bearer}}, 200},
      {"the token in a cookie", "/api/files", {{"Cookie", "other=1; " + cookie}}, 403},
      {"the token in the address", std::string("/api/files?token=") + kToken, {}, 403},
      {"a foreign host (DNS rebinding)",
       "/api/files",
       {{"Authorization", bearer}, {"Host", "evil.example:" + std::to_string(Port())}},
       403},
      {"localhost",
       "/api/files",
       {{"Authorization", bearer}, {"Host", "localhost:" + std::to_string(Port())}},
       200},
      {"the right host on another port",
       "/api/files",
       {{"Authorization", bearer}, {"Host", "127.0.0.1:1"}},
       403},
      // The pages hold no data: they load without a credential, but from this host only.
      {"the page", "/", {}, 200},
      {"the page with its address", std::string("/?token=") + kToken, {}, 200},
      {"a script of the page", "/app.js", {}, 200},
      {"the page for a foreign host",
       "/",
       {{"Host", "evil.example:" + std::to_string(Port())}},
       403},
  };
  for (const Case& c : cases) {
    httplib::Client client("127.0.0.1", Port());
    auto res = client.Get(c.path, c.headers);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what;
    EXPECT_NE(res->get_header_value("Content-Security-Policy").find("default-src 'self'"),
              std::string::npos)
        << c.what;
    EXPECT_FALSE(res->has_header("Set-Cookie")) << c.what;
    if (c.status == 403) {
      EXPECT_EQ(res->body.find("BEISPIEL"), std::string::npos) << c.what;
      EXPECT_EQ(res->body.find(kToken), std::string::npos) << c.what;
    }
  }
  auto page = httplib::Client("127.0.0.1", Port()).Get(std::string("/?token=") + kToken);
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("<script type=\"module\" src=\"/app.js\">"), std::string::npos);
  EXPECT_EQ(page->body.find(kToken), std::string::npos) << "the page itself holds no token";
  auto script = httplib::Client("127.0.0.1", Port()).Get("/api.js");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
  EXPECT_NE(script->body.find("sessionStorage"), std::string::npos);
  EXPECT_NE(script->body.find("history.replaceState"), std::string::npos);
  EXPECT_NE(script->body.find("'Bearer '"), std::string::npos);
}

TEST_F(WebServerTest, ChangesComeOnlyFromThePagesOwnOrigin) {
  const std::string bearer = std::string("Bearer ") + kToken;
  const std::string body = json{{"name", "BEISPIEL"}}.dump();
  struct Case {
    const char* what;
    httplib::Headers headers;
    int status;
  };
  const Case cases[] = {
      {"own origin", {{"Authorization", bearer}, {"Origin", Origin()}}, 200},
      {"foreign origin", {{"Authorization", bearer}, {"Origin", "http://evil.example"}}, 403},
      {"same host other port", {{"Authorization", bearer}, {"Origin", "http://127.0.0.1:1"}}, 403},
      {"the origin of a file", {{"Authorization", bearer}, {"Origin", "null"}}, 403},
      {"no origin (a script)", {{"Authorization", bearer}}, 200},
      {"own origin without the token", {{"Origin", Origin()}}, 403},
  };
  for (const Case& c : cases) {
    httplib::Client client("127.0.0.1", Port());
    auto res = client.Post("/api/compute", c.headers, body, "application/json");
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
    auto save = client.Put("/api/files/BEISPIEL.ZUB", c.headers, json{{"version", ""}}.dump(),
                           "application/json");
    ASSERT_TRUE(save) << c.what;
    if (c.status == 403) {
      EXPECT_EQ(save->status, 403) << c.what;
    }
  }
  EXPECT_FALSE(fs::exists(dir_.path() / "BEISPIEL.BAK")) << "no refused request saved anything";
}

TEST_F(WebServerTest, NamesWithFoldersOrOtherExtensionsAreRefused) {
  for (const std::string name :
       {"..%2FBEISPIEL.ZUB", "../BEISPIEL.ZUB", "sub%2FBEISPIEL.ZUB", "BEISPIEL.TXT",
        "%2Fetc%2Fpasswd", "..", "NAMEISTOOLONG", "A%20B"}) {
    auto res = Client().Get("/api/files/" + name);
    ASSERT_TRUE(res) << name;
    EXPECT_EQ(res->status, 400) << name << ": " << res->body;
    auto save = Client().Put("/api/files/" + name, "{}", "application/json");
    ASSERT_TRUE(save) << name;
    EXPECT_EQ(save->status, 400) << name;
  }
  for (const std::string to : {"../X", "sub/X", "X.BAK", ""}) {
    auto res = Post("/api/files/BEISPIEL.ZUB/copy", {{"to", to}});
    ASSERT_TRUE(res) << to;
    EXPECT_EQ(res->status, 400) << to;
  }
  auto compute = Post("/api/compute", {{"name", "../BEISPIEL"}});
  ASSERT_TRUE(compute);
  EXPECT_EQ(compute->status, 400);
  EXPECT_EQ(json::parse(compute->body)["error"]["message"],
            "kein Dateiname: \"../BEISPIEL\" (ohne Ordner, ohne \"..\")");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
}

TEST_F(WebServerTest, BodiesOverOneMebibyteAreRefusedWith413) {
  const std::string large(kMaxRequestBody + 1, ' ');
  auto res = Client().Post("/api/compute", large, "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 413);
  EXPECT_FALSE(res->get_header_value("Content-Security-Policy").empty());
  auto fits = Client().Post("/api/compute",
                            json{{"name", "BEISPIEL"}}.dump() + std::string(1000, ' '),
                            "application/json");
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->status, 200);
}

TEST_F(WebServerTest, BadRequestsGetAMessageAndA4xxStatus) {
  struct Case {
    const char* path;
    std::string body;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"/api/compute", "not json", 400, "Anfrage ist kein JSON-Objekt"},
      {"/api/compute", "[1]", 400, "Anfrage ist kein JSON-Objekt"},
      {"/api/compute", R"({"fields": {"X-Y": "1"}})", 400, "unbekanntes Feld: \"X-Y\""},
      {"/api/compute", R"({"fields": {"t-I": 8}})", 400, "Feld t-I: kein Text"},
      {"/api/compute", R"({"fields": {"t-I": "123456789"}})", 400, "Feld t-I: höchstens 8 Zeichen"},
      {"/api/compute", R"({"project": "a \"quote\""})", 400,
       "Feld project: Zeichen, die die Eingabe-Datei nicht aufnehmen kann (etwa \")"},
      {"/api/compute", R"({"fields": {"t-I": "8€"}})", 400,
       "Feld t-I: Zeichen, die die Eingabe-Datei nicht aufnehmen kann (etwa \")"},
      {"/api/ring", R"({"name": "BEISPIEL", "case": "XX"})", 400,
       "unbekannter Lastfall \"XX\" (NB, DB, WD)"},
      {"/api/ring", R"({"name": "BEISPIEL", "case": "DB"})", 422,
       "Lastfall DB wird nicht gerechnet (p-B = 0)"},
      {"/api/report", R"({"name": "BEISPIEL", "date": "31.02.2026"})", 400,
       "kein Datum TT.MM.JJJJ"},
      {"/api/report", R"({"name": "BEISPIEL", "format": "cp437"})", 400,
       "Berichtsform \"cp437\" gibt es hier nicht (pdf, text)"},
      {"/api/report", R"({"name": "BEISPIEL", "fields": {"r-I": "0"}})", 422,
       "Menü W-1: r-I <= 0 ; richtigen Wert eingeben"},
      {"/api/design", R"({"name": "BEISPIEL", "vary": "E-I"})", 400,
       "Bemessung variiert t-I, h-F, p-Ver, nicht \"E-I\""},
      {"/api/sweep", R"({"name": "BEISPIEL", "vary": ["t-I=2:100:0.01"]})", 400,
       "9801 Rechenpunkte; hier höchstens 2500 (größere mit mulvorak --sweep)"},
      // A refused range quotes what was typed as typed.
      {"/api/sweep", R"({"name": "BEISPIEL", "vary": ["t-I=ä:2:1"]})", 400,
       "kein Bereich NAME=A:B:S: \"t-I=ä:2:1\""},
      {"/api/sweep", R"({"name": "BEISPIEL", "vary": ["t-I=4:5:1", "t-I=6:7:1"]})", 400,
       "t-I wird zweimal variiert"},
      {"/api/new", R"({"name": "BEISPIEL"})", 409,
       "BEISPIEL.ZUB besteht schon; zum Bearbeiten öffnen"},
      {"/api/compute", R"({"name": "BEISPIEL", "originalCurvature": "ja"})", 400,
       "\"originalCurvature\" ist nicht true oder false"},
      {"/api/sweep", R"({"name": "BEISPIEL", "vary": ["t-I=8:8:1"], "ringCheck": 1})", 400,
       "\"ringCheck\" ist nicht true oder false"},
  };
  for (const Case& c : cases) {
    auto res = Client().Post(c.path, c.body, "application/json");
    ASSERT_TRUE(res) << c.body;
    EXPECT_EQ(res->status, c.status) << c.body << ": " << res->body;
    const json answer = json::parse(res->body, nullptr, false);
    ASSERT_FALSE(answer.is_discarded()) << res->body;
    EXPECT_EQ(answer["error"]["message"], c.message) << c.body;
  }
  auto missing = Client().Get("/api/files/NIX.ZUB");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  auto unknown = Client().Get("/nothing-here");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
}

TEST_F(WebServerTest, ComputeGivesTheJsonDocumentOfTheBatchMode) {
  // The file as it is, and a tank whose mask check fails (the error object).
  Write(dir_.path() / "BAD.ZUB", [] {
    LineArray lines = testing::ExampleTankLines();
    lines[13] = "0";
    return WriteDataFile(lines);
  }());
  for (const std::string name : {"BEISPIEL", "TANK1", "BAD"}) {
    const std::string expected = Batch(dir_.path(), "--json " + name);
    ASSERT_FALSE(expected.empty()) << name;
    auto res = Post("/api/json", {{"name", name}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, expected) << name;
    const json computed = PostJson("/api/compute", {{"name", name}});
    EXPECT_EQ(computed["result"], json::parse(expected)) << name;
  }
  // The page sends every field as it shows it: the same document.
  const json opened = json::parse(Client().Get("/api/files/TANK1.ZUB")->body);
  const json again = PostJson("/api/compute", {{"name", "TANK1"},
                                               {"project", opened["project"]},
                                               {"position", opened["position"]},
                                               {"fields", opened["fields"]}});
  EXPECT_EQ(again["result"], json::parse(Batch(dir_.path(), "--json TANK1")));
  EXPECT_EQ(again["verdict"], PostJson("/api/compute", {{"name", "TANK1"}})["verdict"]);
  EXPECT_EQ(again["messages"], json::array());
}

// "originalCurvature": true is --original-curvature: the same document as the batch mode's.
TEST_F(WebServerTest, TheOriginalCurvatureOnRequestAsInTheBatchMode) {
  auto res = Post("/api/json", {{"name", "BEISPIEL"}, {"originalCurvature", true}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, Batch(dir_.path(), "--json BEISPIEL --original-curvature"));
  EXPECT_EQ(json::parse(res->body)["curvature"], "original");
  const json mended =
      PostJson("/api/compute", {{"name", "BEISPIEL"}, {"originalCurvature", false}});
  EXPECT_EQ(mended["result"]["curvature"], "true");
  EXPECT_EQ(mended["result"]["ring-check"]["passes"], true);
}

TEST_F(WebServerTest, AFailedCheckComesBackAtItsFieldWithTheMasksWords) {
  const json bad = PostJson("/api/compute", {{"name", "BEISPIEL"}, {"fields", {{"r-I", "0"}}}});
  ASSERT_EQ(bad["messages"].size(), 1u);
  EXPECT_EQ(bad["messages"][0]["field"], "r-I");
  // The form of the --json document's "error": the same screen and words, byte for byte.
  EXPECT_EQ(bad["messages"][0]["screen"], "Menü W-1");
  EXPECT_EQ(bad["messages"][0]["message"], " r-I <= 0 ; richtigen Wert eingeben ");
  EXPECT_EQ(bad["messages"][0]["screen"], bad["result"]["error"]["screen"]);
  EXPECT_EQ(bad["messages"][0]["message"], bad["result"]["error"]["message"]);
  EXPECT_EQ(bad["messages"][0]["row"], bad["result"]["error"]["row"]);
  EXPECT_EQ(bad["verdict"]["passes"], false);
  EXPECT_EQ(bad["verdict"]["text"], "NICHT erfüllt");
  EXPECT_EQ(
      bad["verdict"]["words"],
      "Nachweis NICHT erfüllt: Prüfung nicht bestanden (Menü W-1, r-I): r-I <= 0 ; richtigen Wert eingeben");
  EXPECT_EQ(bad["verdict"]["passes"], bad["result"]["verdict"]["passes"])
      << "the one judgement of --json";
  EXPECT_EQ(bad["verdict"]["governing"], bad["result"]["verdict"]["governing"]);
  EXPECT_EQ(bad["result"]["error"]["field"], "r-I");

  // A wall too thin for the computation: its message at t-I, on W-1.
  const json thin = PostJson("/api/compute", {{"name", "BEISPIEL"}, {"fields", {{"t-I", "5"}}}});
  ASSERT_EQ(thin["messages"].size(), 1u);
  EXPECT_EQ(thin["messages"][0]["field"], "t-I");
  EXPECT_EQ(thin["result"]["error"]["kind"], "computation");
  EXPECT_EQ(thin["messages"][0]["screen"], thin["result"]["error"]["screen"]);
  EXPECT_EQ(thin["messages"][0]["message"], thin["result"]["error"]["message"]);

  // A thicker wall: a smaller governing ratio, still passing.
  const json base = PostJson("/api/compute", {{"name", "BEISPIEL"}});
  const json thick = PostJson("/api/compute", {{"name", "BEISPIEL"}, {"fields", {{"t-I", "12"}}}});
  EXPECT_EQ(base["verdict"]["text"], "erfüllt");
  EXPECT_EQ(base["verdict"]["words"],
            "Nachweis erfüllt: größte Ausnutzung 0.729 (alpha-EZ-mb, EZ, Sohle)");
  EXPECT_LT(thick["verdict"]["max-ratio"].get<double>(),
            base["verdict"]["max-ratio"].get<double>());
}

TEST_F(WebServerTest, ReportsAreTheBytesOfPrintForTheSameDate) {
  const std::string pdf = Batch(dir_.path(), "--print TANK1 -o - --format pdf --date 03.04.2026");
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  auto res = Post("/api/report", {{"name", "TANK1"}, {"format", "pdf"}, {"date", "03.04.2026"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/pdf");
  EXPECT_EQ(res->get_header_value("Content-Disposition"), "attachment; filename=\"TANK1.pdf\"");
  EXPECT_TRUE(res->body == pdf) << "the PDF differs from --print's";

  auto text = Post("/api/report", {{"name", "BEISPIEL"}, {"format", "text"}});  // the server's date
  ASSERT_TRUE(text);
  EXPECT_EQ(text->body,
            Batch(dir_.path(), "--print BEISPIEL -o - --format text --date 01.02.2026"));
}

// cairo numbers the surfaces of a process: the picture's group is "surface1" in a fresh
// --plot and counts on in a server.
std::string WithoutSurfaceNumber(const std::string& svg) {
  return std::regex_replace(svg, std::regex("id=\"surface[0-9]+\""), "id=\"surface\"");
}

TEST_F(WebServerTest, TheReportsCoverTellsWhetherItsInputsAreTheFiles) {
  const auto pdfText = [&](const std::string& pdf) {
    Write(dir_.path() / "cover.pdf", pdf);
    const std::string text = Output(dir_.path(), "pdftotext -l 1 cover.pdf -");
    fs::remove(dir_.path() / "cover.pdf");
    return text;
  };
  auto asStored =
      Post("/api/report", {{"name", "TANK1"}, {"author", "A. Ingenieur"}, {"revision", "b"}});
  ASSERT_TRUE(asStored);
  ASSERT_EQ(asStored->status, 200);
  const std::string stored = pdfText(asStored->body);
  EXPECT_NE(stored.find("A. Ingenieur"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("nicht gespeichert"), std::string::npos) << stored;

  auto changed = Post("/api/report", {{"name", "TANK1"}, {"fields", {{"t-I", "10"}}}});
  ASSERT_TRUE(changed);
  ASSERT_EQ(changed->status, 200);
  EXPECT_NE(pdfText(changed->body).find("Eingaben nicht gespeichert"), std::string::npos)
      << "typed and not saved: no digest of a file that holds other inputs";

  auto unreadableName = Post("/api/report", {{"name", "TANK1"}, {"author", "\u0007"}});
  ASSERT_TRUE(unreadableName);
  EXPECT_EQ(unreadableName->status, 400);
}

TEST_F(WebServerTest, RingPicturesAreThoseOfPlot) {
  for (const std::string code : {"NB", "DB", "WD"}) {
    auto res = Post("/api/ring", {{"name", "TANK1"}, {"case", code}, {"date", "03.04.2026"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/svg+xml");
    EXPECT_TRUE(WithoutSurfaceNumber(res->body) ==
                WithoutSurfaceNumber(Batch(dir_.path(), "--plot TANK1 --case " + code +
                                                            " -o - --date 03.04.2026")))
        << code << ": the picture differs from --plot's";
  }
}

TEST_F(WebServerTest, DesignAndSweepAreTheBatchStudies) {
  const json design = PostJson("/api/design", {{"name", "BEISPIEL"}, {"vary", "t-I"}});
  const json batch = json::parse(Batch(dir_.path(), "--design BEISPIEL --json"));
  EXPECT_EQ(design["candidates"], batch["candidates"]);
  EXPECT_EQ(design["answer"], batch["answer"]);
  EXPECT_TRUE(design["answer-field"].is_string());
  EXPECT_NE(design["answer-text"].get<std::string>().find("Antwort: t-I = "), std::string::npos);

  auto csv = Post("/api/sweep", {{"name", "BEISPIEL"},
                                 {"vary", {"t-I=6:12:1", "h-F=1000:3000:1000"}},
                                 {"format", "csv"}});
  ASSERT_TRUE(csv);
  EXPECT_EQ(csv->body, Batch(dir_.path(),
                             "--sweep BEISPIEL --vary t-I=6:12:1 --vary h-F=1000:3000:1000 --csv"));
  const json sweep = PostJson("/api/sweep", {{"name", "BEISPIEL"},
                                             {"vary", {"t-I=6:12:1", "h-F=1000:3000:1000"}}});
  EXPECT_EQ(sweep["points"].size(), 21u);
}

TEST_F(WebServerTest, TheFolderListsTankFilesWithVerdicts) {
  Write(dir_.path() / "lower.zub", WriteDataFile(testing::ExampleTankLines()));
  Write(dir_.path() / "NOTES.TXT", "x");
  Write(dir_.path() / "EMPTY.ZUB", "");
  const json files = json::parse(Client().Get("/api/files")->body)["files"];
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0]["name"], "BEISPIEL.ZUB");
  EXPECT_EQ(files[0]["verdict"]["passes"], true);
  EXPECT_NE(files[0]["project"].get<std::string>().find("Lagertank"), std::string::npos);
  EXPECT_EQ(files[1]["name"], "EMPTY.ZUB");
  EXPECT_EQ(files[1]["error"], "Datei enthält keine Eingaben");
  EXPECT_EQ(files[2]["name"], "TANK1.ZUB");
  EXPECT_FALSE(files[2]["changed"].get<std::string>().empty());
}

TEST_F(WebServerTest, SaveWritesTheFieldsAsTheMasksAcceptThemAndKeepsTheOldVersion) {
  const std::string before = Bytes(dir_.path() / "BEISPIEL.ZUB");
  LineArray old;
  ReadDataFile(before, old);
  json opened = json::parse(Client().Get("/api/files/BEISPIEL.ZUB")->body);
  json request = {{"project", opened["project"]},
                  {"position", opened["position"]},
                  {"fields", {{"t-I", "10,5"}, {"j/n-E-S", "n"}}},
                  {"version", opened["version"]}};
  auto res = Client().Put("/api/files/BEISPIEL.ZUB", request.dump(), "application/json");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(Bytes(dir_.path() / "BEISPIEL.BAK"), before);
  LineArray saved;
  ReadDataFile(Bytes(dir_.path() / "BEISPIEL.ZUB"), saved);
  EXPECT_EQ(saved[14], "10.5    ") << "padded to the field, the comma a point";
  EXPECT_EQ(saved[59].substr(0, 1), "N") << "the answer raised";
  EXPECT_EQ(saved[3], "W");
  for (int line : {1, 2, 4, 36, 37, 100, 200}) EXPECT_EQ(saved[line], old[line]) << line;
  json answer = json::parse(res->body);
  EXPECT_EQ(answer["backup"], "BEISPIEL.BAK");
  EXPECT_EQ(answer["fields"]["t-I"], "10.5    ");

  // A later save of the same page keeps NAME.BAK as the version from before the first.
  request["version"] = answer["version"];
  request["fields"]["t-I"] = "11";
  auto later = Client().Put("/api/files/BEISPIEL.ZUB", request.dump(), "application/json");
  ASSERT_TRUE(later);
  ASSERT_EQ(later->status, 200) << later->body;
  EXPECT_EQ(Bytes(dir_.path() / "BEISPIEL.BAK"), before);
  answer = json::parse(later->body);

  // Another program saves meanwhile: the page's version is old, so nothing is replaced
  // without the question; after it, the version on disk becomes the backup.
  const std::string theirs = WriteDataFile(testing::ExampleTankLines());
  Write(dir_.path() / "BEISPIEL.ZUB", theirs);
  request["version"] = answer["version"];
  auto stale = Client().Put("/api/files/BEISPIEL.ZUB", request.dump(), "application/json");
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->status, 409);
  EXPECT_EQ(Bytes(dir_.path() / "BEISPIEL.ZUB"), theirs);
  request["replace"] = true;
  auto replaced = Client().Put("/api/files/BEISPIEL.ZUB", request.dump(), "application/json");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->status, 200);
  EXPECT_EQ(Bytes(dir_.path() / "BEISPIEL.BAK"), theirs);
}

TEST_F(WebServerTest, SaveWritesWhatTheDialoguesF7Writes) {
  // The dialogue: a new file, the example tank typed into the masks (r-I 1250, t-I 8, every
  // answer N), through the results to the W10 bar, F7 there.
  auto dialogue =
      test::Walk(test::ExampleTankToComputation().Add(test::ExampleTankToW10()).Add(keys::F(7)));
  LineArray f7;
  ASSERT_TRUE(dialogue->ReadSavedFile(f7));
  // The pages: the same tank as a new file, the same fields typed, saved.
  json request = PostJson("/api/new", {{"name", "F7TANK"}});
  request["project"] = "Halle 3";
  request["position"] = "Pos. 7";
  request["fields"]["r-I"] = "1250";
  request["fields"]["t-I"] = "8";
  for (const char* answer : {"j/n-lambda-Betr.", "j/n-E-S", "j/n-Sandbett"})
    request["fields"][answer] = "N";
  auto res = Client().Put("/api/files/F7TANK.ZUB", request.dump(), "application/json");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  LineArray web;
  ASSERT_EQ(ReadDataFile(Bytes(dir_.path() / "F7TANK.ZUB"), web), kDataLines);
  // The texts as the start mask's editor leaves them (the screen test sets them unpadded).
  EXPECT_EQ(web[1], "Halle 3" + std::string(52, ' '));
  EXPECT_EQ(web[1].substr(0, f7[1].size()), f7[1]);
  EXPECT_EQ(web[2].substr(0, f7[2].size()), f7[2]);
  for (int line = 3; line <= kDataLines; ++line) EXPECT_EQ(web[line], f7[line]) << "line " << line;
}

TEST_F(WebServerTest, SaveLeavesTheFieldsOfAGroupTheAnswerLeftOutAsTheyAre) {
  // lambda-Betr. and E-S are asked for only after "J"; with "N" the masks never edit them.
  json request = PostJson("/api/new", {{"name", "GRUPPEN"}});
  request["fields"]["lambda-Betr."] = "0,7";
  request["fields"]["E-S"] = "12,5";
  request["fields"]["j/n-lambda-Betr."] = "j";
  request["fields"]["j/n-E-S"] = "n";
  auto res = Client().Put("/api/files/GRUPPEN.ZUB", request.dump(), "application/json");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  LineArray lines;
  ReadDataFile(Bytes(dir_.path() / "GRUPPEN.ZUB"), lines);
  EXPECT_EQ(lines[57], "J");
  EXPECT_EQ(lines[58], "0.7     ") << "shown: accepted";
  EXPECT_EQ(lines[59], "N");
  EXPECT_EQ(lines[60], "12,5") << "left out: as typed";
}

TEST_F(WebServerTest, AFileADialogueEditsIsNotSaved) {
  const fs::path path = dir_.path() / "BEISPIEL.ZUB";
  const std::string before = Bytes(path);
  const json opened = json::parse(Client().Get("/api/files/BEISPIEL.ZUB")->body);
  EXPECT_EQ(opened["editing"], false);
  json request = {{"fields", {{"t-I", "10"}}}, {"version", opened["version"]}};
  {
    LockState state = LockState::kNoFile;
    FileLock dialogue = FileLock::TryLock(path, state);  // as the dialogue holds it
    ASSERT_EQ(state, LockState::kHeld);
    EXPECT_EQ(json::parse(Client().Get("/api/files")->body)["files"][0]["editing"], true);
    EXPECT_EQ(json::parse(Client().Get("/api/files/BEISPIEL.ZUB")->body)["editing"], true);
    for (const bool replace : {false, true}) {
      request["replace"] = replace;
      auto res = Client().Put("/api/files/BEISPIEL.ZUB", request.dump(), "application/json");
      ASSERT_TRUE(res);
      EXPECT_EQ(res->status, 409);
      EXPECT_EQ(json::parse(res->body)["error"]["message"],
                "BEISPIEL.ZUB ist schon in Bearbeitung (im Dialog); nichts gespeichert");
    }
    EXPECT_EQ(Bytes(path), before);
    EXPECT_FALSE(fs::exists(dir_.path() / "BEISPIEL.BAK"));
  }
  request["replace"] = false;
  auto res = Client().Put("/api/files/BEISPIEL.ZUB", request.dump(), "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << "the dialogue has ended";
  EXPECT_FALSE(FileLock::LockedElsewhere(path)) << "the server holds the lock only while it saves";
}

TEST_F(WebServerTest, NewAndCopyNeverReplaceAFile) {
  const json made = PostJson("/api/new", {{"name", "neu"}});
  EXPECT_EQ(made["name"], "NEU.ZUB");
  EXPECT_EQ(made["fields"]["E-I"], "210000  ");
  EXPECT_EQ(made["fields"]["S-E"], "    1.25");
  EXPECT_FALSE(fs::exists(dir_.path() / "NEU.ZUB")) << "nothing is written before the save";
  json request = {{"project", "Neu, mit Komma"}, {"fields", made["fields"]}, {"version", ""}};
  request["fields"]["r-I"] = "1000";
  request["fields"]["t-I"] = "6";
  auto saved = Client().Put("/api/files/NEU.ZUB", request.dump(), "application/json");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->status, 200) << saved->body;
  LineArray lines;
  ReadDataFile(Bytes(dir_.path() / "NEU.ZUB"), lines);
  EXPECT_EQ(lines[1], "Neu, mit Komma" + std::string(45, ' '));
  EXPECT_EQ(lines[11], "210000  ");
  auto twice = Client().Put("/api/files/NEU.ZUB", request.dump(), "application/json");
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->status, 409) << "a second new file of the same name asks first";

  const std::string original = Bytes(dir_.path() / "BEISPIEL.ZUB");
  EXPECT_EQ(PostJson("/api/files/BEISPIEL.ZUB/copy", {{"to", "kopie"}})["name"], "KOPIE.ZUB");
  EXPECT_EQ(Bytes(dir_.path() / "KOPIE.ZUB"), original);
  const std::string tank1 = Bytes(dir_.path() / "TANK1.ZUB");
  auto over = Post("/api/files/BEISPIEL.ZUB/copy", {{"to", "TANK1"}});
  ASSERT_TRUE(over);
  EXPECT_EQ(over->status, 409);
  EXPECT_EQ(Bytes(dir_.path() / "TANK1.ZUB"), tank1);
}

TEST(WebPages, LoadNothingFromElsewhere) {
  // Offline and under the page-only policy: no address of another host in any page (the SVG
  // namespace is a name, not a load), and every page is served.
  const std::regex foreign("(https?:)?//[A-Za-z0-9.-]+");
  ASSERT_GE(WebPages().size(), 5u);
  for (const WebPage& page : WebPages()) {
    const std::string text(page.bytes);
    EXPECT_FALSE(text.empty()) << page.path;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), foreign);
         it != std::sregex_iterator(); ++it)
      EXPECT_EQ(it->str(), "http://www.w3.org") << page.path;
  }
}

TEST_F(WebServerTest, TheFormIsThatOfTheParameterTable) {
  const json form = json::parse(Client().Get("/api/form")->body);
  ASSERT_EQ(form["parameters"].size(), 31u) << "33 rows less the two unlabelled fields";
  const json& eI = form["parameters"][0];
  EXPECT_EQ(eI["label"], "E-I");
  EXPECT_EQ(eI["unit"], "N/mm²");
  EXPECT_EQ(eI["width"], 8);
  EXPECT_EQ(eI["default"], "210000  ");
  EXPECT_EQ(eI["group"], "W-1");
  EXPECT_EQ(form["shownWhen"]["W-3.2"], "j/n-lambda-Betr.");
  EXPECT_EQ(form["shownWhen"]["W-3.4"], "j/n-E-S");
  EXPECT_EQ(form["masks"][0]["title"], "Eingaben für Geometrie und Werkstoff");
  // The result fields by their JSON names, with unit and picture from the output-field table,
  // the utilisation ratios marked.
  const json& outputs = form["outputs"];
  EXPECT_EQ(outputs["M-F"]["unit"], "Nmm/mm");
  EXPECT_EQ(outputs["zul-Sigma-m-B"]["unit"], "N/mm²");
  EXPECT_EQ(outputs["alpha-NB-m"]["ratio"], true);
  EXPECT_EQ(outputs["alpha-axial"]["ratio"], true);
  EXPECT_EQ(outputs["alpha-grenz"]["ratio"], false);
  EXPECT_FALSE(outputs["p-F"]["picture"].get<std::string>().empty());
}

TEST_F(WebServerTest, EightClientsAtOnceAreAllAnswered) {
  constexpr int kClients = 8, kEach = 25;
  std::atomic<int> answered = 0;
  std::vector<std::thread> clients;
  const std::string body = json{{"name", "TANK1"}, {"fields", {{"t-I", "9"}}}}.dump();
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&] {
      httplib::Client client = Client();
      for (int i = 0; i < kEach; ++i) {
        auto res = client.Post("/api/compute", body, "application/json");
        if (res && res->status == 200 && res->body.find("\"verdict\"") != std::string::npos)
          ++answered;
      }
    });
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(answered, kClients * kEach);
}

TEST_F(WebServerTest, ReportsAndPicturesDrawnAtOnceAreAllTheSame) {
  // The PDF form and the pictures share one font face and cairo: drawn on the server's
  // threads at the same time, each answer is still the whole document.
  constexpr int kClients = 8, kEach = 3;
  const json request = {
      {"name", "TANK1"}, {"format", "pdf"}, {"date", "03.04.2026"}, {"case", "DB"}};
  const std::string pdf = Post("/api/report", request)->body;
  const std::string svg = WithoutSurfaceNumber(Post("/api/ring", request)->body);
  std::atomic<int> same = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      httplib::Client client = Client();
      for (int i = 0; i < kEach; ++i) {
        const bool picture = (c + i) % 2 == 1;
        auto res =
            client.Post(picture ? "/api/ring" : "/api/report", request.dump(), "application/json");
        if (res && res->status == 200 &&
            (picture ? WithoutSurfaceNumber(res->body) == svg : res->body == pdf))
          ++same;
      }
    });
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(same, kClients * kEach);
}

}  // namespace
}  // namespace mulvorak
