// The continuum comparison: the decks' meshes and the reading of the solver's output by
// numbers without the solver; the three checks of the finite-element path and the example
// tank's comparison with CalculiX, when ccx is installed (skipped otherwise).
#include "study/fe_comparison.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>
#include <optional>
#include <iostream>
#include <algorithm>
#include <cstddef>
#include <utility>

#include "common/example_tank.hpp"
#include "data/data_file.hpp"
#include "platform/process.hpp"
#include "study/fe_model.hpp"
#include "study/fe_sections.hpp"
#include "study/input_chain.hpp"
#include "study/method_limits.hpp"

namespace mulvorak {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct ParsedDeck {
  std::map<int, std::pair<double, double>> nodes;
  std::vector<std::vector<int>> elements;  // CPE8R rows: id and eight nodes
  std::vector<int> symmetry;
};

// The nodes, the second-order elements and the symmetry set of a deck.
ParsedDeck Parse(const std::string& text) {
  ParsedDeck deck;
  std::istringstream in(text);
  std::string line, block;
  while (std::getline(in, line)) {
    if (line.starts_with("*")) {
      block = line.starts_with("*NODE, NSET=NALL")       ? "node"
              : line.starts_with("*ELEMENT, TYPE=CPE8R") ? "element"
              : line.starts_with("*NSET, NSET=SYMMETRY") ? "symmetry"
                                                         : "";
      continue;
    }
    if (block.empty()) continue;
    std::vector<double> v;
    std::istringstream row(line);
    std::string item;
    while (std::getline(row, item, ',')) v.push_back(std::stod(item));
    if (block == "node") deck.nodes[static_cast<int>(v[0])] = {v[1], v[2]};
    if (block == "element") deck.elements.emplace_back(v.begin(), v.end());
    if (block == "symmetry")
      for (double id : v) deck.symmetry.push_back(static_cast<int>(id));
  }
  return deck;
}

FeModel ExampleContinuum(const FeMesh& mesh) {
  const WorkingValues in = testing::ExampleTank();
  LoadCaseResult lc;
  return ContinuumModel(in, lc, mesh);
}

// Every element of the ring and the soil: its nodes exist, its corners run counter-clockwise
// (a positive area, as the solver needs), its middle nodes lie between its corners; the
// plane of symmetry holds nodes at x = 0 only; the ring keeps its element counts.
TEST(FeModel, ContinuumMeshIsOneValidSecondOrderMesh) {
  for (const FeMesh& mesh : {kFeMesh, kFeMeshHalf}) {
    const FeModel model = ExampleContinuum(mesh);
    const FeDeck deck = WriteFeDeck(model);
    const ParsedDeck parsed = Parse(deck.text);
    EXPECT_EQ(deck.size.ringElements, mesh.around * mesh.through);
    EXPECT_EQ(deck.size.soilElements, mesh.around * (mesh.soilNear + mesh.soilFar));
    EXPECT_EQ(parsed.elements.size(), static_cast<std::size_t>(deck.size.Elements()));
    EXPECT_EQ(parsed.nodes.size(), static_cast<std::size_t>(deck.size.nodes));
    for (const auto& e : parsed.elements) {
      ASSERT_EQ(e.size(), 9u);
      std::pair<double, double> c[8];
      for (int k = 0; k < 8; ++k) {
        ASSERT_TRUE(parsed.nodes.count(e[k + 1])) << "element " << e[0];
        c[k] = parsed.nodes.at(e[k + 1]);
      }
      double area = 0;
      for (int k = 0; k < 4; ++k)
        area += c[k].first * c[(k + 1) % 4].second - c[(k + 1) % 4].first * c[k].second;
      EXPECT_GT(area, 0) << "element " << e[0];
      for (int k = 0; k < 4; ++k) {  // middle node k+4 near the middle of corners k, k+1
        const auto& a = c[k];
        const auto& b = c[(k + 1) % 4];
        const double len = std::hypot(b.first - a.first, b.second - a.second);
        const double off = std::hypot(c[k + 4].first - (a.first + b.first) / 2,
                                      c[k + 4].second - (a.second + b.second) / 2);
        EXPECT_LT(off, 0.05 * len) << "element " << e[0];
      }
    }
    for (int id : parsed.symmetry) EXPECT_NEAR(parsed.nodes.at(id).first, 0, 1e-9);
    // The box: 3 D either side... half of it here, 3 D below the invert, the cover above.
    double top = -1e9, bottom = 1e9, right = 0;
    for (const auto& [id, p] : parsed.nodes) {
      top = std::max(top, p.second);
      bottom = std::min(bottom, p.second);
      right = std::max(right, p.first);
    }
    EXPECT_NEAR(right, 3 * 2500, 1e-6);
    EXPECT_NEAR(top, 1250 + 6.7 / 2 + 1000, 1e-6);
    EXPECT_NEAR(bottom, -(1250 + 6.7 / 2) - 3 * 2500, 1e-6);
  }
}

// The deck shipped beside the verification cases is the one the program writes for the
// worked example's continuum (MULVORAK_UPDATE_GOLDEN=1 writes it anew after a change of the
// model), so that a checking engineer reruns what the program solves.
TEST(FeModel, ShippedDeckIsTheProgramsOwn) {
  const std::filesystem::path folder =
      std::filesystem::path(MULVORAK_TESTS_DIR) / ".." / "verification";
  LineArray example;
  std::ifstream zub(folder / "VB01.ZUB", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(zub)), std::istreambuf_iterator<char>());
  ASSERT_GT(ReadDataFile(bytes, example), 0);
  const auto deck = ExampleContinuumDeck(example);
  ASSERT_TRUE(deck);
  const std::filesystem::path shipped = folder / kShippedDeckName;
  const char* update = std::getenv("MULVORAK_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") std::ofstream(shipped, std::ios::binary) << *deck;
  std::ifstream in(shipped, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(text == *deck) << shipped << " is not the program's deck (MULVORAK_UPDATE_GOLDEN=1)";
}

// E = E-S (1 + nu)(1 - 2 nu) / (1 - nu): for nu = 0.3 E = 0.742857 E-S.
TEST(FeModel, SoilModulusFromTheConstrainedModulus) {
  EXPECT_NEAR(SoilYoungsModulus(5.5, 0.3), 5.5 * 1.3 * 0.4 / 0.7, 1e-12);
  EXPECT_NEAR(SoilYoungsModulus(30, 0.0), 30, 1e-12);
}

// The bedded ring's springs carry E-S over the middle surface's length from 45 to 180
// degrees: their stiffnesses add up to E-S times 3 pi / 4.
TEST(FeModel, SpringsCarryTheBeddingOfTheBeddedZone) {
  FeModel model;
  model.kind = FeModelKind::kBeddedRing;
  model.r = 1250;
  model.t = 6.7;
  model.eSteel = 210000;
  model.eS = 5.5;
  model.p = 0.02;
  const FeDeck deck = WriteFeDeck(model);
  EXPECT_EQ(deck.size.springs, 2 * 180 - 90 + 1);
  double total = 0;
  std::istringstream in(deck.text);
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with("*SPRING,")) {
      std::getline(in, line);  // the blank line of a SPRINGA
      std::getline(in, line);
      total += std::stod(line);
    }
  EXPECT_NEAR(total, 5.5 * 3 * kPi / 4, 1e-9);
}

// Integration points of a ring whose hoop stress is sigma = a + b (r - rho) at every angle,
// written as Cartesian stresses: the sections give N = a t and M = b t^3 / 12 (the two
// points per element integrate the straight line exactly), at each angle of the points.
TEST(FeSections, HoopStressIntegratedThroughTheWall) {
  const double r = 1000, t = 10, a = -3, b = 0.4;
  const int through = 2;
  std::vector<FeIntegrationPoint> points;
  const double angles[] = {0.3, 1.1, 2.9};
  int element = 0;
  for (double phi : angles)
    for (int e = 0; e < through; ++e) {
      ++element;
      for (int g = 0; g < 2; ++g) {
        const double centre = r - t / 2 + (e + 0.5) * t / through;
        const double rho = centre + (g == 0 ? -1 : 1) * (t / through / 2) / std::sqrt(3.0);
        const double sigma = a + b * (r - rho);
        // Hoop direction (cos phi, -sin phi) for a point at (rho sin phi, rho cos phi).
        const double ex = std::cos(phi), ey = -std::sin(phi);
        points.push_back({element, g + 1, sigma * ex * ex, sigma * ey * ey, sigma * ex * ey,
                          rho * std::sin(phi), rho * std::cos(phi)});
      }
    }
  const auto sections = RingSections(points, r, t, through);
  ASSERT_TRUE(sections);
  ASSERT_EQ(sections->size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR((*sections)[k].phi, angles[k], 1e-12);
    EXPECT_NEAR((*sections)[k].n, a * t, 1e-9);
    EXPECT_NEAR((*sections)[k].m, b * t * t * t / 12, 1e-9);
  }
  // Between sections on a straight line; at the crown by the even symmetry.
  EXPECT_NEAR(SectionAt(*sections, 0.7).n, a * t, 1e-9);
  EXPECT_NEAR(SectionAt(*sections, 0).m, b * t * t * t / 12, 1e-9);
  EXPECT_NEAR(ExtremeBetween(*sections, 0.5, 2.0, true).phi, 1.1, 1e-12);
  // Points that do not come in whole sections are refused.
  points.pop_back();
  EXPECT_FALSE(RingSections(points, r, t, through));
}

// The .dat blocks as ccx 2.20 writes them: the layer behind the plane (z > 0) is left out,
// a missing coordinate block or a mismatch refuses the text.
TEST(FeSections, ReadsTheSolversPrintedBlocks) {
  const std::string dat =
      "\n stresses (elem, integ.pnt.,sxx,syy,szz,sxy,sxz,syz) for set RING and time  "
      "0.1000000E+01\n\n"
      "         1   1  1.000000E+01 -2.000000E+00  3.000000E+00  4.000000E-01  0.0E+00  0.0E+00\n"
      "         1   2  5.000000E+00  6.000000E+00  3.000000E+00  7.000000E-01  0.0E+00  0.0E+00\n"
      "\n global coordinates (elem, integ.pnt.,x,y,z) for set RING and time  0.1000000E+01\n\n"
      "         1   1  4.226497E-01  2.113249E-01 -2.886751E-01\n"
      "         1   2  1.577350E+00  2.113249E-01  2.886751E-01\n";
  const auto points = ReadFeIntegrationPoints(dat);
  ASSERT_TRUE(points);
  ASSERT_EQ(points->size(), 1u);
  EXPECT_EQ((*points)[0].element, 1);
  EXPECT_DOUBLE_EQ((*points)[0].sxx, 10);
  EXPECT_DOUBLE_EQ((*points)[0].syy, -2);
  EXPECT_DOUBLE_EQ((*points)[0].sxy, 0.4);
  EXPECT_DOUBLE_EQ((*points)[0].x, 4.226497E-01);
  EXPECT_FALSE(ReadFeIntegrationPoints(dat.substr(0, dat.find(" global"))));
  EXPECT_FALSE(ReadFeIntegrationPoints("nothing here\n"));
}

// A solver that fails says why, and the comparison passes its words on.
TEST(FeComparison, SolverFailureIsReported) {
  const FeSolver failing = [](const std::string&) {
    return FeSolverRun{false, "", "ccx ohne Ergebnis (Status 1)"};
  };
  const auto check = UniformPressureCheck(1250, 6.7, 210000, 0.02, failing);
  ASSERT_TRUE(std::holds_alternative<std::string>(check));
  EXPECT_EQ(std::get<std::string>(check), "ccx ohne Ergebnis (Status 1)");
  const FeSolver garbage = [](const std::string&) {
    return FeSolverRun{true, "kein Ergebnis", ""};
  };
  EXPECT_TRUE(std::holds_alternative<std::string>(BeddedRingCheck(1250, 6.7, 210000, 5.5, 0.02,
                                                                  garbage)));
}

// With the solver: each check of the finite-element path below its limit for the example
// tank's ring, and finite ratios for each of its load cases.
class FeWithCcx : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto ccx = FindProgram("ccx");
    if (!ccx) GTEST_SKIP() << "ccx nicht installiert";
    solve_ = CcxSolver(*ccx, std::chrono::seconds(120));
  }
  FeSolver solve_;
};

TEST_F(FeWithCcx, UniformPressure) {
  const auto check = UniformPressureCheck(1250, 6.7, 210000, 0.021648, solve_);
  ASSERT_TRUE(std::holds_alternative<FeCheck>(check)) << std::get<std::string>(check);
  const FeCheck& c = std::get<FeCheck>(check);
  std::cout << "uniform pressure: deviation " << c.deviation << "\n";
  EXPECT_TRUE(c.Passed()) << c.deviation;
  EXPECT_NEAR(c.fe.nF, -0.021648 * 1250, 0.01 * 0.021648 * 1250);
}

TEST_F(FeWithCcx, BeddedRingAgainstTheClosedForm) {
  for (const double eS : {5.5, 30.0}) {
    const auto check = BeddedRingCheck(1250, 6.7, 210000, eS, 0.018536, solve_);
    ASSERT_TRUE(std::holds_alternative<FeCheck>(check)) << std::get<std::string>(check);
    const FeCheck& c = std::get<FeCheck>(check);
    std::cout << "bedded ring E-S " << eS << ": deviation " << c.deviation << "\n"
              << "  M-F " << c.fe.mF << " / " << c.reference.mF << "  N-F " << c.fe.nF << " / "
              << c.reference.nF << "\n  M-S " << c.fe.mS << " / " << c.reference.mS << "  N-S "
              << c.fe.nS << " / " << c.reference.nS << "\n  M-U " << c.fe.mU << " / "
              << c.reference.mU << "  N-U " << c.fe.nU << " / " << c.reference.nU << " at "
              << c.reference.phiU << "\n";
    EXPECT_TRUE(c.Passed()) << c.deviation;
  }
}

TEST_F(FeWithCcx, ExampleTankMeshAndCases) {
  const InputChainResult run = RunInputChain(testing::ExampleTankLines());
  ASSERT_TRUE(run.Passed());
  const auto comparison =
      CompareWithContinuum(run.values, *run.results(), std::nullopt, solve_, "CalculiX");
  ASSERT_TRUE(std::holds_alternative<FeComparison>(comparison))
      << std::get<std::string>(comparison);
  const FeComparison& c = std::get<FeComparison>(comparison);
  std::cout << "mesh: deviation " << c.mesh.deviation << " elements " << c.elements << " / "
            << c.mesh.elements << "\n";
  EXPECT_TRUE(c.uniform.Passed());
  EXPECT_TRUE(c.bedded.Passed());
  EXPECT_TRUE(c.mesh.Passed()) << c.mesh.deviation;
  ASSERT_EQ(c.cases.size(), 3u);  // NB, DB, WD
  for (const FeCaseComparison& k : c.cases) {
    std::cout << CaseRow(k.id).code << ": M-F " << k.windels.mF << " / " << k.fe.mF << "  N-F "
              << k.windels.nF << " / " << k.fe.nF << "  M-S " << k.windels.mS << " / " << k.fe.mS
              << "  N-S " << k.windels.nS << " / " << k.fe.nS << "  M-U " << k.windels.mU << " / "
              << k.fe.mU << "  N-U " << k.windels.nU << " / " << k.fe.nU << "\n";
    for (double v : {k.fe.mF, k.fe.nF, k.fe.mS, k.fe.nS, k.fe.mU, k.fe.nU}) {
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_NE(v, 0);
    }
  }
}

}  // namespace
}  // namespace mulvorak
