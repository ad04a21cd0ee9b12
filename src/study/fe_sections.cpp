#include "study/fe_sections.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <system_error>

namespace mulvorak {

namespace {

// The numbers of one line, in order; the line holds nothing else.
std::optional<std::vector<double>> Numbers(std::string_view line) {
  std::vector<double> values;
  std::size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t' || line[k] == '\r')) ++k;
    if (k == line.size()) break;
    double v = 0;
    const auto res = std::from_chars(line.data() + k, line.data() + line.size(), v);
    if (res.ec != std::errc()) return std::nullopt;
    values.push_back(v);
    k = static_cast<std::size_t>(res.ptr - line.data());
  }
  return values;
}

// The rows of the last block whose heading starts with `heading`, each with at least
// `columns` numbers.
std::vector<std::vector<double>> LastBlock(std::string_view dat, std::string_view heading,
                                           std::size_t columns) {
  std::vector<std::vector<double>> rows;
  std::size_t at = 0;
  bool inBlock = false;
  while (at < dat.size()) {
    std::size_t end = dat.find('\n', at);
    if (end == std::string_view::npos) end = dat.size();
    const std::string_view line = dat.substr(at, end - at);
    at = end + 1;
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string_view::npos && line.substr(first).starts_with(heading)) {
      rows.clear();
      inBlock = true;
      continue;
    }
    if (!inBlock) continue;
    const auto values = Numbers(line);
    if (!values) {
      inBlock = false;
      continue;
    }
    if (values->empty()) continue;  // the blank line under the heading
    if (values->size() < columns) {
      inBlock = false;
      continue;
    }
    rows.push_back(*values);
  }
  return rows;
}

}  // namespace

std::optional<std::vector<FeIntegrationPoint>> ReadFeIntegrationPoints(std::string_view dat) {
  const auto stresses = LastBlock(dat, "stresses (elem, integ.pnt.", 8);
  const auto coords = LastBlock(dat, "global coordinates (elem, integ.pnt.", 5);
  if (stresses.empty() || stresses.size() != coords.size()) return std::nullopt;
  std::vector<FeIntegrationPoint> points;
  points.reserve(stresses.size());
  for (std::size_t k = 0; k < stresses.size(); ++k) {
    const auto& s = stresses[k];
    const auto& c = coords[k];
    if (s[0] != c[0] || s[1] != c[1]) return std::nullopt;
    FeIntegrationPoint p;
    p.element = static_cast<int>(s[0]);
    p.point = static_cast<int>(s[1]);
    p.sxx = s[2];
    p.syy = s[3];
    p.sxy = s[5];
    p.x = c[2];
    p.y = c[3];
    // The plane-strain element is solved as a slice of a solid; its points come in two
    // layers with the same values, and the one behind the plane (z > 0) is left out.
    if (c[4] > 0) continue;
    points.push_back(p);
  }
  return points;
}

std::optional<std::vector<FeSection>> RingSections(const std::vector<FeIntegrationPoint>& points,
                                                   double r, double t, int through) {
  struct Hoop {
    double phi, rho, sigma;
  };
  std::vector<Hoop> hoops;
  hoops.reserve(points.size());
  for (const FeIntegrationPoint& p : points) {
    const double rho = std::hypot(p.x, p.y);
    if (!(rho > 0)) return std::nullopt;
    const double sigma =
        (p.y * p.y * p.sxx - 2 * p.x * p.y * p.sxy + p.x * p.x * p.syy) / (rho * rho);
    hoops.push_back({std::atan2(p.x, p.y), rho, sigma});
  }
  std::sort(hoops.begin(), hoops.end(), [](const Hoop& a, const Hoop& b) { return a.phi < b.phi; });
  const std::size_t per = static_cast<std::size_t>(2 * through);
  if (hoops.empty() || hoops.size() % per != 0) return std::nullopt;
  // Two points through each element's height (weight 1 in the element's own coordinate),
  // so each stands for half an element's share of the wall.
  const double share = t / through / 2;
  std::vector<FeSection> sections;
  for (std::size_t k = 0; k < hoops.size(); k += per) {
    FeSection s;
    double phiSum = 0;
    for (std::size_t q = k; q < k + per; ++q) {
      s.n += hoops[q].sigma * share;
      s.m += hoops[q].sigma * (r - hoops[q].rho) * share;
      phiSum += hoops[q].phi;
    }
    s.phi = phiSum / static_cast<double>(per);
    // The points of one section lie on one ray; a spread shows a mesh this reader does not
    // know.
    if (hoops[k + per - 1].phi - hoops[k].phi > 1e-6) return std::nullopt;
    sections.push_back(s);
  }
  return sections;
}

FeSection SectionAt(const std::vector<FeSection>& s, double phi) {
  const double pi = 3.14159265358979323846;
  if (s.size() < 2) return s.empty() ? FeSection{} : s.front();
  // Near the crown and the bottom, where the ring is symmetric, a parabola in the distance.
  const auto even = [&](const FeSection& a, const FeSection& b, double da, double db, double d) {
    const double w = (d * d - da * da) / (db * db - da * da);
    return FeSection{phi, a.n + (b.n - a.n) * w, a.m + (b.m - a.m) * w};
  };
  if (phi <= s.front().phi) return even(s[0], s[1], s[0].phi, s[1].phi, phi);
  const std::size_t last = s.size() - 1;
  if (phi >= s.back().phi)
    return even(s[last], s[last - 1], pi - s[last].phi, pi - s[last - 1].phi, pi - phi);
  std::size_t k = 1;
  while (s[k].phi < phi) ++k;
  const FeSection& a = s[k - 1];
  const FeSection& b = s[k];
  const double w = (phi - a.phi) / (b.phi - a.phi);
  return {phi, a.n + (b.n - a.n) * w, a.m + (b.m - a.m) * w};
}

FeSection ExtremeBetween(const std::vector<FeSection>& sections, double from, double to,
                         bool least) {
  FeSection best{};
  bool any = false;
  for (const FeSection& s : sections) {
    if (s.phi < from || s.phi > to) continue;
    if (!any || (least ? s.m < best.m : s.m > best.m)) best = s;
    any = true;
  }
  return best;
}

}  // namespace mulvorak
