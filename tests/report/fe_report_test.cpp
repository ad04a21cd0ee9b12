// The continuum comparison's page and JSON from a comparison given by numbers: every line
// fits the report's 72 columns, the ratios are Windels / FE (none where FE is 0), and the
// JSON carries each check and each point of each case.
#include "report/fe_report.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <cstddef>

namespace mulvorak {
namespace {

FeComparison Sample() {
  FeComparison fe;
  fe.solver = "CalculiX 2.20";
  fe.elements = 2880;
  fe.uniform = {0.0027, 0.01, {}, {}, 360};
  fe.bedded = {0.0016, 0.02, {}, {}, 360};
  fe.mesh = {0.03, 0.02, {}, {}, 10800};  // above its limit
  fe.cases.push_back({LoadCase::NB,
                      {461.8, -24.8, 27.1, -24.7, -399.2, -30.0, 37},
                      {57.2, -16.8, 147.1, 0, -119.5, -67.5, 106.2}});
  return fe;
}

std::size_t Characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(FeReport, LinesFitTheReportAndSayWhatFailed) {
  for (const bool umlauts : {true, false}) {
    const auto lines = FeComparisonLines(Sample(), umlauts);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Vergleich mit einem FE-Kontinuumsmodell");
    std::string all;
    for (const std::string& line : lines) {
      EXPECT_LE(Characters(line), 72u) << line;
      all += line + "\n";
    }
    EXPECT_NE(all.find("nicht erf"), std::string::npos);
    EXPECT_NE(all.find("   8.073"), std::string::npos) << all;             // 461.8 / 57.2
    EXPECT_NE(all.find("0.00              -"), std::string::npos) << all;  // N-S: FE 0, no ratio
    EXPECT_EQ(all.find("ä") == std::string::npos, !umlauts);
  }
}

TEST(FeReport, JsonCarriesChecksAndCases) {
  const auto j = nlohmann::json::parse(FeJson("TANK.ZUB", Sample()));
  EXPECT_EQ(j["file"], "TANK.ZUB");
  EXPECT_EQ(j["fe"]["solver"], "CalculiX 2.20");
  EXPECT_EQ(j["fe"]["elements"], 2880);
  EXPECT_FALSE(j["fe"]["checks"]["mesh"]["passes"].get<bool>());
  EXPECT_TRUE(j["fe"]["checks"]["bedded-ring"]["passes"].get<bool>());
  EXPECT_FLOAT_EQ(j["fe"]["checks"]["uniform-pressure"]["deviation"].get<float>(), 0.0027f);
  const auto& nb = j["fe"]["cases"]["NB"];
  EXPECT_FLOAT_EQ(nb["M-F"]["ratio"].get<float>(), static_cast<float>(461.8 / 57.2));
  EXPECT_TRUE(nb["N-S"]["ratio"].is_null());
  EXPECT_EQ(nb["fi-M-U"]["fe"], 106);
}

}  // namespace
}  // namespace mulvorak
