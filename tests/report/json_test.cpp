// The JSON output: number and string texts, the whole object of the example tank (golden
// file), the values that only exist under their conditions, the error objects, and the
// same bytes for the same input whatever ran before.
#include "report/json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "common/example_tank.hpp"
#include "common/json_of_lines.hpp"
#include "common/golden.hpp"
#include "common/non_finite.hpp"
#include "data/load_cases.hpp"
#include "study/verification_quantities.hpp"

namespace mulvorak {
namespace {

using nlohmann::json;
using testing::ExampleTankLines;
using testing::JsonOfLines;
using testing::JsonRun;

TEST(JsonNumber, ShortestTextThatReadsBackToTheFloat) {
  // The shortest round-trip texts of these floats, by hand: 0.1f prints as 0.1 although it
  // is 0.100000001490116; 1e-5 and 2.4e-5 are unit weights in N/mm^3.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {235.0f, "235"},
      {0.1f, "0.1"},
      {-24.8f, "-24.8"},
      {1e-05f, "1e-05"},
      {2.4e-05f, "2.4e-05"},
      {6.7f, "6.7"},
      {16.051357f, "16.051357"},
      {3.4028235e38f, "3.4028235e+38"},
      {1.0f / 3.0f, "0.33333334"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(JsonNumber(value), text);
  EXPECT_EQ(JsonNumber(std::nanf("")), "null");
  EXPECT_EQ(JsonNumber(INFINITY), "null");

  // Any finite float reads back to itself.
  std::mt19937 gen(7);
  for (int i = 0; i < 20000; ++i) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
    if (!std::isfinite(f)) continue;
    const std::string text = JsonNumber(f);
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
  }
}

TEST(JsonString, EscapesQuotesBackslashAndControlCharacters) {
  const std::pair<std::string, const char*> cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\TANK", "\"C:\\\\TANK\""},
      {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
      {std::string("\0", 1), "\"\\u0000\""},
      {"Men\xC3\xBC", "\"Men\xC3\xBC\""},  // UTF-8 passes unchanged
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(JsonString(text), expected);
    EXPECT_EQ(json::parse(JsonString(text)).get<std::string>(), text);
  }
}

TEST(Json, ExampleTankWithEveryCase) {
  // The example tank with p-B, p-P, a sand-bed test and a settlement: every object of the
  // schema. The golden file pins keys, order, layout and every number's text.
  const JsonRun run = JsonOfLines("TANK1.ZUB", ExampleTankLines());
  ASSERT_FALSE(run.failed) << run.json;
  testing::ExpectMatchesGolden(run.json, "report", "example_tank.json", testing::GoldenText::kUtf8);

  // The numbers are the calculation's floats, read back exactly.
  const InputChainResult chain = RunInputChain(ExampleTankLines());
  ASSERT_TRUE(chain.Passed());
  const WorkingValues& in = chain.values;
  const CalculationResults& r = *chain.results();
  const json j = json::parse(run.json);
  EXPECT_EQ(j["file"], "TANK1.ZUB");
  // alpha-axial governs: its verdict has no load case, the one null that is no number.
  EXPECT_TRUE(j["verdict"]["governing"]["case"].is_null());
  EXPECT_FALSE(testing::HoldsNull(j));
  EXPECT_EQ(j["project"],
            "Tanklager S\xC3\xBC"
            "d");  // code page 437 0x81 is U+00FC
  EXPECT_EQ(j["inputs"]["N-variabel"], " ");
  EXPECT_EQ(j["inputs"]["j/n-Sandbett"], 1);
  EXPECT_EQ(j["inputs"]["t-eff-I"].get<float>(), in.tEffI);
  EXPECT_EQ(j["cases"]["NB"]["M-U"].get<float>(), r.operating[LoadCase::NB]->mU);
  EXPECT_EQ(j["cases"]["NB"]["M-U-kind"], "min");
  EXPECT_EQ(j["cases"]["DB"]["w-F"].get<float>(), r.operating[LoadCase::DB]->wF);
  EXPECT_EQ(j["cases"]["WD"]["p-i"].get<float>(), 0.015f);
  EXPECT_EQ(j["cases"]["ED"]["min-M-U"].get<float>(), r.assembly.states[LoadCase::ED]->mU);
  EXPECT_EQ(j["cases"]["EZ"]["max-M-U"].get<float>(), r.assembly.states[LoadCase::EZ]->mU);
  EXPECT_EQ(j["allowable"]["w-F-dB"].get<float>(), r.operating[LoadCase::DB]->wF);
  EXPECT_EQ(j["longitudinal"]["Sigma-m-L"].get<float>(), *r.longitudinal.sigmaML);
  const json& nb = j["verification"]["NB"];
  EXPECT_EQ(nb["alpha-NB-mb"]["value"].get<float>(), r.verification.cases[LoadCase::NB]->alphaMb);
  EXPECT_EQ(nb["alpha-NB-mb"]["stress"].get<float>(),
            r.verification.cases[LoadCase::NB]->governingMb.value);
  EXPECT_EQ(nb["alpha-NB-mb"]["location"],
            LocationText(r.verification.cases[LoadCase::NB]->governingMb.loc));
  EXPECT_EQ(nb["max-Sigma-v-m-nB"]["value"].get<float>(),
            r.verification.cases[LoadCase::NB]->comparison->m.value);
  EXPECT_TRUE(j["verification"]["WD"].contains("max-Sigma-v-mb-wD"));
  EXPECT_EQ(j["buckling"]["alpha-axial"].get<float>(), r.verification.buckling->alphaAxial);
  EXPECT_EQ(j["buckling"]["location"], "First");
}

TEST(Json, ValuesNotComputedAreAbsent) {
  // No p-B, p-P, sand bed or settlement, no ground water.
  LineArray lines = ExampleTankLines();
  lines[32] = "";
  lines[33] = "";
  lines[61] = "N";
  lines[62] = "";
  const JsonRun run = JsonOfLines("TANK1.ZUB", lines);
  ASSERT_FALSE(run.failed) << run.json;
  const json j = json::parse(run.json);
  EXPECT_FALSE(j["intermediate"].contains("p-w-45"));  // no water above the springline
  EXPECT_TRUE(j["cases"].contains("NB"));
  EXPECT_TRUE(j["cases"].contains("EZ"));
  for (const char* key : {"DB", "WD", "ED"}) {
    EXPECT_FALSE(j["cases"].contains(key)) << key;
    EXPECT_FALSE(j["verification"].contains(key)) << key;
  }
  EXPECT_FALSE(j["assembly"].contains("G-W"));
  EXPECT_FALSE(j["allowable"].contains("w-F-dB"));
  EXPECT_FALSE(j["longitudinal"].contains("max-M-L"));
  EXPECT_FALSE(j["longitudinal"].contains("Sigma-m-L"));
  EXPECT_TRUE(j["longitudinal"].contains("I-L-Tank"));
  EXPECT_FALSE(j["verification"]["NB"].contains("max-Sigma-v-m-nB"));
  EXPECT_FALSE(j.contains("buckling"));
  // Without ground water the uplift is the one null of the document.
  EXPECT_TRUE(j["uplift"].is_null());
  EXPECT_EQ(run.json.find("null"), run.json.rfind("null"));

  // Ground water between springline and crown forms p-w-45.
  lines[51] = "2000";
  EXPECT_TRUE(json::parse(JsonOfLines("TANK1.ZUB", lines).json)["intermediate"].contains("p-w-45"));
}

// The uplift of the example tank with t-I 12 (r-I 1250, t-eff-I 10.7, h-F 1000, gamma-B-Erd
// / -Hin 20, gamma-B-E-Gw / -H-Gw 11, gamma-Beton 24 kN/m^3) against a hand calculation of
// its formulas in double precision (python3, 10 digits): B = gamma-W (area of the circle
// below h-Gw), G-St = gamma-St pi (r^2 - (r - t)^2) = 6.568716919, the cover 2 r wide from
// the crown to the slab's underside and the shoulders 2 r^2 - pi r^2 / 2 = 670630.7394 mm^2
// beside the upper half, each wet below the water, the slab lighter by gamma-W submerged.
//  surface: cover 2500 (11e-6 1000) = 27.5, shoulders 11e-6 670630.7394 = 7.376938133
//  crown:   cover 2500 (11e-6 500 + 20e-6 500) = 38.75
//  springline and below: cover 50, shoulders dry 20e-6 670630.7394 = 13.41261479
//  slab 200 at the surface: cover 2500 11e-6 800 = 22, G-Beton 2500 14e-6 200 = 7
// alpha-Auftrieb = 1.3 B / G-stb, alpha-UPL = B / (0.9 G-stb), R-erf = max(0, 1.3 B - G-stb),
// R-erf-gesamt = R-erf L-A (L-A 12000; without L-A null).
TEST(Json, UpliftEqualsItsFormulas) {
  struct Case {
    const char* what;
    const char* hGw;
    const char* dBeton;
    const char* lA;
    double b, gSt, gBoden, gBeton, gStb, eta, alphaAuftrieb, alphaUpl, rErf;
    std::optional<double> rErfGesamt;
  };
  const Case cases[] = {
      {"water at the surface", "3500", "", "12000", 49.08738521, 6.568716919, 34.87693813, 0,
       41.44565505, 0.8443239515, 1.539693381, 1.315977249, 22.36794572, 268415.3487},
      {"water above the crown", "3000", "", "12000", 49.08738521, 6.568716919, 46.12693813, 0,
       52.69565505, 1.07350707, 1.210984107, 1.035029151, 11.11794572, 133415.3487},
      {"water at the springline", "1250", "", "12000", 24.54369261, 6.568716919, 63.41261479, 0,
       69.98133171, 2.851295966, 0.4559330268, 0.3896863477, 0, 0},
      {"water below the springline", "800", "", "12000", 13.54165007, 6.568716919, 63.41261479, 0,
       69.98133171, 5.167858523, 0.2515548741, 0.2150041659, 0, 0},
      {"water at the surface of a slab, no L-A", "3500", "200", "", 49.08738521, 6.568716919,
       29.37693813, 7, 42.94565505, 0.8748817006, 1.48591518, 1.270012975, 20.86794572,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineArray lines = testing::PlainExampleTankLines();
    lines[51] = c.hGw;
    lines[38] = c.dBeton;
    lines[17] = c.lA;
    lines[14] = "12";
    const JsonRun run = JsonOfLines("TANK1.ZUB", lines);
    ASSERT_FALSE(run.failed) << run.json;
    const json u = json::parse(run.json)["uplift"];
    ASSERT_TRUE(u.is_object()) << run.json;
    const std::pair<const char*, double> expected[] = {{"B", c.b},
                                                       {"G-St", c.gSt},
                                                       {"G-Boden", c.gBoden},
                                                       {"G-Beton", c.gBeton},
                                                       {"G-stb", c.gStb},
                                                       {"eta", c.eta},
                                                       {"alpha-Auftrieb", c.alphaAuftrieb},
                                                       {"alpha-UPL", c.alphaUpl},
                                                       {"R-erf", c.rErf}};
    for (const auto& [key, value] : expected)
      EXPECT_NEAR(u[key].get<double>(), value, std::fabs(value) * 1e-4) << key;
    if (c.rErfGesamt)
      EXPECT_NEAR(u["R-erf-gesamt"].get<double>(), *c.rErfGesamt, *c.rErfGesamt * 1e-4);
    else EXPECT_TRUE(u["R-erf-gesamt"].is_null());
    EXPECT_EQ(u.size(), 10u);
  }
}

// The ring of the example tank (t-I 8) fails its alpha check in ground water up to the
// surface; its uplift needs no ring and stands beside the error (hand values as above with
// t-eff-I 6.7: G-St = 4.119731092, G-stb = 38.99666923, alpha-Auftrieb = 1.636385928).
TEST(Json, AFailedRingStillShowsItsUplift) {
  LineArray lines = testing::PlainExampleTankLines();
  lines[51] = "3500";
  const JsonRun run = JsonOfLines("TANK1.ZUB", lines);
  ASSERT_TRUE(run.failed) << run.json;
  const json j = json::parse(run.json);
  EXPECT_EQ(j["error"]["kind"], "computation");
  ASSERT_TRUE(j["uplift"].is_object()) << run.json;
  EXPECT_NEAR(j["uplift"]["G-St"].get<double>(), 4.119731092, 4.119731092 * 1e-4);
  EXPECT_NEAR(j["uplift"]["G-stb"].get<double>(), 38.99666923, 38.99666923 * 1e-4);
  EXPECT_NEAR(j["uplift"]["alpha-Auftrieb"].get<double>(), 1.636385928, 1.636385928 * 1e-4);
  // A mask failure comes before the uplift: none.
  lines[13] = "0";
  EXPECT_FALSE(json::parse(JsonOfLines("TANK1.ZUB", lines).json).contains("uplift"));
}

TEST(Json, TheSpringlineMomentCarriesTheKindThatGoverns) {
  // A side pressure above the cover load (lambda-Betr. typed as 1.0) makes p (First/Ulme)
  // negative: the maximum springline moment governs, under "M-U" with its kind, and the
  // quantities name it max-M-U.
  LineArray lines = ExampleTankLines();
  lines[57] = "J";
  lines[58] = "1";
  const InputChainResult chain = RunInputChain(lines);
  ASSERT_TRUE(chain.Passed());
  const CalculationResults& r = *chain.results();
  const json cases = json::parse(JsonOfLines("TANK1.ZUB", lines).json)["cases"];
  for (const LoadCaseRow& row : kLoadCases) {
    if (!row.operating) continue;
    SCOPED_TRACE(row.code);
    ASSERT_TRUE(r.operating[row.id]);
    const LoadCaseResult& c = *r.operating[row.id];
    ASSERT_FALSE(c.mUIsMin);
    ASSERT_TRUE(cases.contains(std::string(row.code)));
    const json& cj = cases[std::string(row.code)];
    EXPECT_EQ(cj["M-U"].get<float>(), c.mU);
    EXPECT_EQ(cj["M-U-kind"], "max");
    EXPECT_EQ(cj["fi-M-U"], c.fiMU);
    EXPECT_FALSE(cj.contains("max-M-U") || cj.contains("min-M-U"));
    const std::string code(row.code);
    EXPECT_EQ(QuantityValue(code + " max-M-U", chain.values, r), std::optional<double>(c.mU));
    EXPECT_EQ(QuantityValue(code + " fi-max-M-U", chain.values, r), std::optional<double>(c.fiMU));
    EXPECT_FALSE(QuantityValue(code + " min-M-U", chain.values, r));
    EXPECT_FALSE(QuantityValue(code + " fi-min-M-U", chain.values, r));
  }
  // The fields only JSON writes are no quantities.
  EXPECT_FALSE(IsKnownQuantity(""));
  EXPECT_FALSE(IsKnownQuantity("NB M-U"));
}

TEST(Json, MaskFailureIsTheErrorObject) {
  // r-I empty: W-1 check 3, message at row 13 on field 3.
  LineArray lines = ExampleTankLines();
  lines[13] = "";
  const JsonRun run = JsonOfLines("TANK1.ZUB", lines);
  EXPECT_TRUE(run.failed);
  EXPECT_EQ(
      run.json,
      "{\n"
      "  \"verdict\": {\"passes\": false, \"max-ratio\": null, \"governing\": {\"check\": \"r-I\", "
      "\"screen\": \"Men\xC3\xBC W-1\", \"message\": \"r-I <= 0 ; richtigen Wert eingeben\"}},\n"
      "  \"error\": {\n"
      "    \"kind\": \"mask\",\n"
      "    \"screen\": \"Men\xC3\xBC W-1\",\n"
      "    \"row\": 13,\n"
      "    \"field\": \"r-I\",\n"
      "    \"message\": \" r-I <= 0 ; richtigen Wert eingeben \"\n"
      "  }\n"
      "}\n");

  // A settlement without a shell length holds the calculation at W-3, row 22, f-max.
  lines = ExampleTankLines();
  lines[17] = "";
  const json j = json::parse(JsonOfLines("TANK1.ZUB", lines).json);
  EXPECT_EQ(j["error"]["screen"], "Men\xC3\xBC W-3");
  EXPECT_EQ(j["error"]["row"], 22);
  EXPECT_EQ(j["error"]["field"], "f-max");
  EXPECT_EQ(j["error"]["message"],
            " Bei Setzungen muss im Men\xC3\xBC W-1 die Mantell\xC3\xA4nge L-A angegeben sein ");
}

TEST(Json, ComputationFailureNamesTheFieldOnItsRow) {
  // t-I 6 gives t-eff-I 4.7: the alpha limit check, W-1 row 14, the row of t-I.
  LineArray lines = ExampleTankLines();
  lines[14] = "6";
  const JsonRun run = JsonOfLines("TANK1.ZUB", lines);
  EXPECT_TRUE(run.failed);
  const json j = json::parse(run.json);
  ASSERT_EQ(j.size(), 2u);
  const json& e = j["error"];
  // The verdict names the same field and the words without their framing blanks.
  EXPECT_EQ(j["verdict"]["passes"], false);
  EXPECT_TRUE(j["verdict"]["max-ratio"].is_null());
  EXPECT_EQ(j["verdict"]["governing"]["check"], "t-I");
  EXPECT_EQ(j["verdict"]["governing"]["screen"], "Men\xC3\xBC W-1");
  EXPECT_EQ(" " + j["verdict"]["governing"]["message"].get<std::string>() + " ", e["message"]);
  EXPECT_EQ(e["kind"], "computation");
  EXPECT_EQ(e["screen"], "Men\xC3\xBC W-1");
  EXPECT_EQ(e["row"], 14);
  EXPECT_EQ(e["field"], "t-I");
  EXPECT_EQ(e["message"].get<std::string>().rfind(" alpha > alphagr (", 0), 0u);
  EXPECT_NE(e["message"].get<std::string>().find("Wanddicke erh\xC3\xB6hen "), std::string::npos);

  // The division failure (f-y-k-I 3E+38 overflows the allowable stresses) is reported on
  // row 13, the row of r-I, with its umlauts in UTF-8.
  lines = ExampleTankLines();
  lines[12] = "3E+38";
  const json d = json::parse(JsonOfLines("TANK1.ZUB", lines).json);
  EXPECT_EQ(d["error"]["kind"], "computation");
  EXPECT_EQ(d["error"]["row"], 13);
  EXPECT_EQ(d["error"]["field"], "r-I");
  EXPECT_EQ(d["error"]["message"],
            " Rechnung nicht m\xC3\xB6glich (Division durch 0); Eingaben pr\xC3\xBC"
            "fen ");
}

TEST(Json, TextsAreEscapedWithoutTheirPadding) {
  // Project and position hold code page 437 texts; a quote, a backslash and a byte of the
  // control range (shown as its glyph, U+263A for 0x01) come out as valid JSON. The blanks
  // that pad them to their 59 columns are dropped, the blanks before and within them kept.
  LineArray lines = ExampleTankLines();
  lines[1] = "  Projekt \"Nord\"" + std::string(43, ' ');
  lines[2] = "Pos.\x01  " + std::string(54, ' ');
  const std::string text = InputChainJson("A\\B.ZUB", lines, RunInputChain(lines));
  const json j = json::parse(text);
  EXPECT_EQ(j["file"], "A\\B.ZUB");
  EXPECT_EQ(j["project"], "  Projekt \"Nord\"");
  EXPECT_EQ(j["position"], "Pos.\xE2\x98\xBA");
  lines[2] = std::string(59, ' ');
  EXPECT_EQ(json::parse(InputChainJson("A.ZUB", lines, RunInputChain(lines)))["position"], "");
}

TEST(Json, SameInputSameBytesWhateverRanBefore) {
  const LineArray example = ExampleTankLines();
  const std::string first = JsonOfLines("TANK1.ZUB", example).json;

  // Other calculations in between: a failing one, a ring in tension, every N-variabel mode.
  LineArray other = example;
  other[14] = "6";
  EXPECT_TRUE(JsonOfLines("X.ZUB", other).failed);
  other = example;
  other[32] = "0.05";
  other[33] = "0.05";
  EXPECT_FALSE(JsonOfLines("X.ZUB", other).failed);
  for (const char* mode : {"U", "F", "S", " "}) {
    other = example;
    other[40] = mode;
    other[51] = "1500";
    other[57] = "J";
    other[58] = "0.45";
    EXPECT_FALSE(JsonOfLines("X.ZUB", other).failed) << mode;
  }

  EXPECT_EQ(JsonOfLines("TANK1.ZUB", example).json, first);
}

}  // namespace
}  // namespace mulvorak
