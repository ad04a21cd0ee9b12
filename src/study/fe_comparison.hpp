// The method's margin per tank: the ring section forces of the method of Windels beside
// those of the ring bonded into an elastic soil continuum, solved by CalculiX; with the three
// checks of the finite-element path itself (the ring alone under uniform pressure, the
// method's own bedded ring on springs against its closed form, two meshes of the continuum).
// The solver is passed in: the program runs ccx in a private folder, a test may pass another.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/results.hpp"
#include "data/load_cases.hpp"
#include "data/working_values.hpp"
#include "study/fe_model.hpp"

namespace mulvorak {

// One solver run: the .dat text of a deck, or why there is none (German).
struct FeSolverRun {
  bool ok = false;
  std::string dat;
  std::string failure;
};
using FeSolver = std::function<FeSolverRun(const std::string& deck)>;

// ccx at `program`, run on one core in a private temporary folder that is removed
// afterwards, ended after `limit`.
FeSolver CcxSolver(const std::filesystem::path& program, std::chrono::milliseconds limit);

// "CalculiX 2.20" as `ccx -v` names itself; "CalculiX" when it does not say.
std::string CcxVersion(const std::filesystem::path& program);

// The words for a program without the solver, with the Debian package to install.
inline constexpr const char* kCcxMissing =
    "ccx (CalculiX) ist nicht installiert; für den FE-Vergleich: apt-get install calculix-ccx";

// Section forces at the method's three points; phiU in whole degrees from the crown.
struct FePoints {
  double mF = 0, nF = 0, mS = 0, nS = 0, mU = 0, nU = 0;
  double phiU = 0;
};

// A check of the finite-element path: the largest deviation of its values, its limit, and
// the values compared (FE beside the reference).
struct FeCheck {
  double deviation = 0;
  double limit = 0;
  FePoints fe, reference;
  int elements = 0;  // of the finer of the models it solved
  bool Passed() const { return deviation <= limit; }
};

// The meshes of the continuum: h and h/2 (twice as many elements around the ring and in
// each layer of soil).
struct FeMesh {
  int around = 180, through = 2, soilNear = 4, soilFar = 10;
};
inline constexpr FeMesh kFeMesh{};
inline constexpr FeMesh kFeMeshHalf{360, 2, 8, 20};

// (a) The ring of radius r, wall t and modulus e alone under the uniform external pressure p:
// N = -p r within 1 %, |M| below 1 % of p r^2 everywhere; the deviation is the larger of the
// two ratios.
std::variant<FeCheck, std::string> UniformPressureCheck(double r, double t, double e, double p,
                                                        const FeSolver& solve);

// (b) The method's ring in CalculiX: bedded on radial springs of E-S / r per unit length over
// 45..315 degrees, loaded by the method's ring load p ((p/2) cos 2 phi radially), against the
// closed form of the ring (first order, alpha = 0, the curvature n = m''): M and the bending
// part Nr of N at crown, springline (the closed form's extreme between 20 and 135 degrees)
// and bottom, within 2 % of the largest |M| and |Nr| of the three points.
std::variant<FeCheck, std::string> BeddedRingCheck(double r, double t, double e, double eS,
                                                   double p, const FeSolver& solve);

// The continuum model of a tank's load case.
FeModel ContinuumModel(const WorkingValues& in, const LoadCaseResult& lc, const FeMesh& mesh);

// The continuum's section forces of a load case; `least`: the springline's governing moment
// is the minimum (as the method's).
std::variant<FePoints, std::string> ContinuumPoints(const FeModel& model, bool least,
                                                    const FeSolver& solve, FeMeshSize* size);

// (c) The continuum of normal operation on the meshes h and h/2: M and N at the three points
// within 2 % of the largest |M| and |N| of the three; fe holds the mesh h, reference h/2.
std::variant<FeCheck, std::string> MeshCheck(const WorkingValues& in, const LoadCaseResult& lc,
                                             const FeSolver& solve);

struct FeCaseComparison {
  LoadCase id = LoadCase::NB;
  FePoints windels, fe;
};

struct FeComparison {
  std::string solver;
  int elements = 0;  // of the continuum model of each load case
  FeCheck uniform, bedded, mesh;
  std::vector<FeCaseComparison> cases;
};

// The Windels values of a load case at the three points.
FePoints WindelsPoints(const LoadCaseResult& lc);

// The whole comparison of a calculated tank: the three checks, then each computed operating
// case (or only `only`); nothing but the first failure's words when a solver run fails.
std::variant<FeComparison, std::string> CompareWithContinuum(const WorkingValues& in,
                                                             const CalculationResults& results,
                                                             std::optional<LoadCase> only,
                                                             const FeSolver& solve,
                                                             const std::string& solverName);

}  // namespace mulvorak
