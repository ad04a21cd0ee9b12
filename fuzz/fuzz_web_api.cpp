// Fuzzes the web front end's API on the bodies a page or a script may send: the JSON of a
// tank (name, texts, fields by label) through the field acceptance, the mask checks and the
// calculation, and the answers of compute, --json and the design search's refusals. Whatever
// the body holds:
// - the answer is 200, or a 4xx with the error object {"error": {"message": ...}};
// - every JSON answer parses and a compute's result is the --json answer's document;
// - nothing is written into the folder.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/temp_dir.hpp"
#include "require.hpp"
#include "web/web_api.hpp"

namespace {

using namespace mulvorak;

void RequireAnswer(const ApiAnswer& answer) {
  Require(answer.status == 200 || (answer.status >= 400 && answer.status < 500),
          "a 2xx or 4xx status");
  const nlohmann::json parsed = nlohmann::json::parse(answer.body, nullptr, false);
  Require(!parsed.is_discarded(), "a JSON answer");
  if (answer.status != 200) Require(parsed["error"]["message"].is_string(), "the error object");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static mulvorak::testing::TempDir dir("fuzz-web");
  static TankFolder folder(dir.path());
  static WebApi api(
      folder, [] { return std::string("01.02.2026"); }, 1);
  const std::string_view body(reinterpret_cast<const char*>(data), size);

  const ApiAnswer computed = api.Compute(body);
  RequireAnswer(computed);
  const ApiAnswer json = api.Json(body);
  Require(json.status == computed.status, "compute and --json take the same bodies");
  if (computed.status == 200) {
    RequireAnswer(json);
    Require(nlohmann::json::parse(computed.body)["result"] == nlohmann::json::parse(json.body),
            "compute carries the --json document");
  }
  RequireAnswer(api.New(body));
  RequireAnswer(api.Open(body.substr(0, 40)));
  Require(std::filesystem::is_empty(dir.path()), "nothing written");
  return 0;
}
