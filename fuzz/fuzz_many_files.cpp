// Fuzzes the batch mode's JSON over many input files in one process: the input is cut at each
// byte 0x1E into two to six input files of one folder (a single piece is written twice), and
// `--json` and `--check --json` run over all of them. Whatever the files hold:
// - `--json` writes one JSON document per file with inputs, in the order named, each naming
//   its file;
// - `--check --json` writes one array with an entry per file, in the same order; a file
//   without a document of `--json` is one that `--check` could not judge (its error);
// - `--json` ends with 0, 1 or 2, and with 0 whenever `--check` finds every file passing;
// - the first file's document, when its calculation ran, is the one `--json` gives for that
//   file alone.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/temp_dir.hpp"
#include "require.hpp"
#include "shell/batch.hpp"

namespace {

using namespace mulvorak;

struct Ran {
  int status = 0;
  std::string out;
};

Ran Run(std::vector<std::string> arguments, const BatchEnvironment& env) {
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  const int status = RunCommandLine(static_cast<int>(arguments.size()), argv.data(), env, out, err);
  return {status, out.str()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static mulvorak::testing::TempDir dir("fuzz-many");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    std::filesystem::remove_all(entry.path());
  std::vector<std::string> names;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (names.size() < 6) {
    const std::size_t cut = rest.find('\x1E');
    const std::string name = "T" + std::to_string(names.size()) + ".ZUB";
    std::ofstream(dir.path() / name, std::ios::binary) << rest.substr(0, cut);
    names.push_back(name);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  if (names.size() == 1) {
    std::filesystem::copy_file(dir.path() / names[0], dir.path() / "T1.ZUB");
    names.push_back("T1.ZUB");
  }

  BatchEnvironment env;
  env.directory = dir.path();
  env.today = "01.02.2026";
  std::vector<std::string> json = {"mulvorak", "--json"}, check = {"mulvorak", "--check"};
  for (const std::string& name : names) {
    json.push_back(name);
    check.push_back(name);
  }
  check.push_back("--json");

  const Ran documents = Run(json, env);
  Require(documents.status >= 0 && documents.status <= 2, "an exit status of 0, 1 or 2");
  std::istringstream stream(documents.out);
  std::size_t n = 0;
  std::vector<bool> documented(names.size(), false);
  nlohmann::json first;
  while ((stream >> std::ws).peek() != std::char_traits<char>::eof()) {
    nlohmann::json parsed;
    try {
      stream >> parsed;  // one document; the next follows
    } catch (const nlohmann::json::exception&) {
      Require(false, "one JSON document after another");
    }
    while (n < names.size() && parsed["file"] != names[n]) ++n;
    Require(n < names.size(), "the documents in the order named");
    if (n == 0) first = parsed;
    documented[n++] = true;
  }

  const Ran verdicts = Run(check, env);
  Require(verdicts.status != 0 || documents.status == 0, "--json ends well where --check does");
  const nlohmann::json array = nlohmann::json::parse(verdicts.out, nullptr, false);
  Require(array.is_array() && array.size() == names.size(), "an entry per file");
  for (std::size_t i = 0; i < names.size(); ++i) {
    Require(array[i]["file"] == names[i], "the entries in the order named");
    if (!documented[i])
      Require(array[i]["verdict"].is_null() && array[i]["error"].is_string(),
              "a file without a document is one --check could not judge");
  }

  // (A file whose checks fail is written shorter among many than alone.)
  if (documented.front() && !first.contains("error")) {
    const Ran alone = Run({"mulvorak", "--json", names.front()}, env);
    Require(nlohmann::json::parse(alone.out, nullptr, false) == first,
            "the first document is that file's alone");
  }
  return 0;
}
