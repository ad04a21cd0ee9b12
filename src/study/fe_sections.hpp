// The ring's section forces read back from the solver: the stresses and coordinates of the
// integration points that a deck of fe_model prints to its .dat file, turned into hoop
// stresses and integrated through the wall (N = sum of sigma dA, M = sum of sigma y dA, y
// measured from the middle surface towards the centre, so that a positive M stretches the
// inner fibre as the method's M does at the crown), one section at each angle of the
// integration points along the ring.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mulvorak {

struct FeIntegrationPoint {
  int element = 0, point = 0;
  double sxx = 0, syy = 0, sxy = 0;
  double x = 0, y = 0;
};

// The points of the .dat text (the last step's stresses and coordinates); nothing when the
// text holds neither block or they do not match point for point.
std::optional<std::vector<FeIntegrationPoint>> ReadFeIntegrationPoints(std::string_view dat);

struct FeSection {
  double phi = 0;  // angle from the crown, radians
  double n = 0;    // N/mm
  double m = 0;    // Nmm/mm
};

// The sections of the ring of middle radius r and wall t meshed with `through` elements
// through the wall (two integration points each), sorted by angle; nothing when the points do
// not come in whole sections.
std::optional<std::vector<FeSection>> RingSections(const std::vector<FeIntegrationPoint>& points,
                                                   double r, double t, int through);

// A section force at an angle: by the even symmetry about crown and bottom near them, by
// straight lines between sections elsewhere.
FeSection SectionAt(const std::vector<FeSection>& sections, double phi);

// The section of least (or greatest) moment between two angles (radians).
FeSection ExtremeBetween(const std::vector<FeSection>& sections, double from, double to,
                         bool least);

}  // namespace mulvorak
