// mulvorak --fe and --print --fe: without the solver a clear message and a non-zero exit;
// wrong calls refused by name; with ccx installed the JSON section "fe" with its checks
// below their limits and finite ratios, and the report's page before the summary.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>
#include <filesystem>
#include <cstddef>

#include "common/example_tank.hpp"
#include "platform/process.hpp"
#include "shell/batch.hpp"
#include "shell_test_support.hpp"

namespace mulvorak {
namespace {

using namespace mulvorak::testing;
using nlohmann::json;

// Runs the command line through CallCommandLine in a temporary folder and judges it by exit
// status, output and error text. The base fixture writes the example tank as TANK.ZUB, and Call
// hands over that folder, a fixed date and the solver to use. Tests of the missing solver and of
// wrong calls run on a machine without ccx too; the derived fixture skips its tests there, since
// they read real solver results. Those results are held against a second call without --fe.
class FeCommand : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(dir.path() / "TANK.ZUB", WriteDataFile(ExampleTankLines())); }
  CallResult Call(std::vector<std::string> args, const std::string& ccx = "ccx") {
    BatchEnvironment env;
    env.directory = dir.path();
    env.today = "01.02.2003";
    env.ccx = ccx;
    return CallCommandLine(std::move(args), env);
  }
  TempDir dir;
};

TEST_F(FeCommand, WithoutTheSolverSaysHowToInstallIt) {
  // The first element spells out its type because the loop cannot deduce one from nested braces
  // alone.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--fe", "TANK"},
                                               {"--fe", "TANK", "--json"},
                                               {"--print", "TANK", "--fe", "-o", "x.txt"}}) {
    // Nothing creates this path in the temporary folder, so the solver is missing even where ccx
    // is installed.
    const CallResult r = Call(args, (dir.path() / "no-such-ccx").string());
    EXPECT_EQ(r.status, kExitFileError);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("apt-get install calculix-ccx"), std::string::npos) << r.err;
    // Only the third call names x.txt: a run that ends for want of the solver must not leave a
    // report behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.txt"));
  }
}

TEST_F(FeCommand, WrongCallsAreRefusedByName) {
  struct Case {
    std::vector<std::string> args;
    const char* words;
  };
  const Case cases[] = {
      {{"--fe", "TANK", "--case", "EZ"}, "unbekannter Lastfall: \"EZ\""},
      {{"--fe", "TANK", "--format", "pdf"}, "unbekannte Option mit --fe: --format"},
      {{"--fe", "TANK", "EXTRA"}, "unerwartetes Argument: EXTRA"},
      {{"--json", "TANK", "--fe"}, "--fe"},
      {{"--fe", "NICHTDA"}, "NICHTDA"},
  };
  for (const Case& c : cases) {
    const CallResult r = Call(c.args, (dir.path() / "no-such-ccx").string());
    // The last row is a missing file and not a wrong call, so the status is only required to
    // differ from success.
    EXPECT_NE(r.status, kExitOk) << c.words;
    EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
  }
  // A load case the tank does not have.
  WriteBytes(dir.path() / "PLAIN.ZUB", WriteDataFile(PlainExampleTankLines()));
  // This call keeps the default solver name and the test has no skip, so the load case must be
  // refused as a usage error even where ccx is missing.
  const CallResult r = Call({"--fe", "PLAIN", "--case", "WD"});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("WD"), std::string::npos) << r.err;
}

class FeCommandWithCcx : public FeCommand {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, and gtest then leaves out the test body as well.
    if (!FindProgram("ccx")) GTEST_SKIP() << "ccx nicht installiert";
    FeCommand::SetUp();
  }
};

TEST_F(FeCommandWithCcx, JsonHasTheChecksAndFiniteRatiosOfOneCase) {
  const CallResult r = Call({"--fe", "TANK", "--json", "--case", "DB"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const json j = json::parse(r.out);
  EXPECT_EQ(j["file"], "TANK.ZUB");
  const json& fe = j["fe"];
  EXPECT_TRUE(fe["solver"].get<std::string>().starts_with("CalculiX"));
  EXPECT_GT(fe["elements"].get<int>(), 360);
  for (const char* check : {"uniform-pressure", "bedded-ring", "mesh"}) {
    EXPECT_TRUE(fe["checks"][check]["passes"].get<bool>()) << check;
    EXPECT_LE(fe["checks"][check]["deviation"].get<double>(),
              fe["checks"][check]["limit"].get<double>());
  }
  ASSERT_EQ(fe["cases"].size(), 1u);
  for (const char* point : {"M-F", "N-F", "M-S", "N-S", "M-U", "N-U"}) {
    const json& v = fe["cases"]["DB"][point];
    const double ratio = v["ratio"].get<double>();
    EXPECT_TRUE(std::isfinite(ratio)) << point;
    // The tolerance is relative: a ratio of 2 may be off by 2e-6.
    EXPECT_NEAR(ratio, v["windels"].get<double>() / v["fe"].get<double>(), 1e-6 * std::fabs(ratio))
        << point;
  }
  // The Windels values are those of --json.
  const json plain = json::parse(Call({"--json", "TANK"}).out);
  // Compared as JSON text and so without a tolerance: both calls must write the very same number.
  EXPECT_EQ(fe["cases"]["DB"]["M-F"]["windels"].dump(), plain["cases"]["DB"]["M-F"].dump());
}

TEST_F(FeCommandWithCcx, ReportHasTheComparisonPageBeforeTheSummary) {
  const CallResult r = Call({"--print", "TANK", "--fe", "-o", "-", "--format", "text"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const std::size_t page = r.out.find("Vergleich mit einem FE-Kontinuumsmodell");
  ASSERT_NE(page, std::string::npos);
  // The last form feed is taken as the start of the summary, so the comparison heading has to
  // stand before it.
  const std::size_t summary = r.out.rfind("\f");
  EXPECT_LT(page, summary);
  EXPECT_NE(r.out.find("Wiederkehrende Druckpruefung (WD)", page), std::string::npos);
  // Without --fe the heading must be absent, which shows that the page found above comes from the
  // option.
  const CallResult plain = Call({"--print", "TANK", "-o", "-", "--format", "text"});
  EXPECT_EQ(plain.out.find("Vergleich mit einem FE-Kontinuumsmodell"), std::string::npos);
}

}  // namespace
}  // namespace mulvorak
