// The verification cases of the ring solution itself (no tank, no input file): the closed
// form against the second solution of the ring over a grid of alpha and beta, the zones'
// agreement at 45 degrees in m, n and n', and single values of the closed form or of the
// second solution at one alpha and beta. A case names its grid in a line
//   Ring:     alpha 0 0.5 2 5 20; beta 50 150 1000 10000 50000
// and its laws ("Gesetz: zweite Lösung ± 0.15 %") or values ("X1 = -0.19697 ± 0.000005"); the
// values are taken at the first alpha and beta of the grid.
#pragma once

#include <string_view>
#include <vector>

#include "study/verification_case.hpp"
#include "study/verification_laws.hpp"

namespace mulvorak {

bool IsRingLaw(std::string_view name);
bool IsRingQuantity(std::string_view name);

// The ring laws in the order the manual explains them, and what each states.
std::vector<std::string_view> RingLawNames();
std::string_view RingLawStatement(std::string_view name);

// The springline minimum of -(n + m) (whole degrees 20 to 135, the springline search's
// angles) and the bottom's -(n + m) at alpha 0, by the original and by the true curvature:
// the manual's table of what the mend changes.
struct CurvatureComparisonRow {
  float beta = 0;
  double minOriginal = 0, minTrue = 0;  // -(n + m) at the springline minimum
  int angleOriginal = 0, angleTrue = 0;
  double bottomOriginal = 0, bottomTrue = 0;
};
std::vector<CurvatureComparisonRow> CurvatureComparison();

// The checked rows of a ring case (one with a Ring line).
std::vector<QuantityCheck> RunRingCase(const VerificationCase& c);

}  // namespace mulvorak
