#include "study/fe_model.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>
#include <utility>
#include <cstddef>

namespace mulvorak {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
  double x = 0, y = 0;
};

// Twelve significant digits (the solver reads a number of at most 20 characters); a
// coordinate that is zero but for rounding is written as 0.
std::string Num(double v) {
  if (std::fabs(v) < 1e-9) v = 0;
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 12);
  return std::string(buf, res.ptr);
}

// Nodes of the doubled grids: corner and middle nodes of the second-order elements at even
// and odd indices. Block 0 is the ring, 1 the soil next to it, 2 the soil out to the box.
class NodeTable {
 public:
  int Id(int block, int i, int j, Point at) {
    const auto key = std::make_tuple(block, i, j);
    const auto found = ids_.find(key);
    if (found != ids_.end()) return found->second;
    points_.push_back(at);
    const int id = static_cast<int>(points_.size());
    ids_.emplace(key, id);
    return id;
  }
  // Another block's node at the same place (the blocks share their seams).
  void Alias(int block, int i, int j, int id) { ids_.emplace(std::make_tuple(block, i, j), id); }
  const std::vector<Point>& Points() const { return points_; }

 private:
  std::map<std::tuple<int, int, int>, int> ids_;
  std::vector<Point> points_;
};

struct Element {
  int id = 0;
  int nodes[8] = {};
};

// The eight nodes of the element between grid lines i..i+2 (along the ring, clockwise seen
// from the front) and j..j+2 (outward), counter-clockwise as CalculiX wants them: faces 1
// inner, 2 at i+2, 3 outer, 4 at i.
template <typename NodeAt>
Element MakeElement(int id, int i, int j, NodeAt node) {
  Element e;
  e.id = id;
  const int order[8][2] = {{i, j},     {i + 2, j},     {i + 2, j + 2}, {i, j + 2},
                           {i + 1, j}, {i + 2, j + 1}, {i + 1, j + 2}, {i, j + 1}};
  for (int k = 0; k < 8; ++k) e.nodes[k] = node(order[k][0], order[k][1]);
  return e;
}

void WriteElements(std::string& deck, const std::vector<Element>& elements, const char* set) {
  deck += "*ELEMENT, TYPE=CPE8R, ELSET=";
  deck += set;
  deck += "\n";
  for (const Element& e : elements) {
    deck += std::to_string(e.id);
    for (int n : e.nodes) deck += ", " + std::to_string(n);
    deck += "\n";
  }
}

void WriteSet(std::string& deck, const char* keyword, const std::string& name,
              const std::vector<int>& ids) {
  deck +=
      std::string("*") + keyword + ", " + (keyword[0] == 'N' ? "NSET=" : "ELSET=") + name + "\n";
  for (std::size_t k = 0; k < ids.size(); ++k)
    deck += std::to_string(ids[k]) + (k % 10 == 9 || k + 1 == ids.size() ? "\n" : ", ");
}

// Where the soil's straight grid line k (doubled index, 0..2 around) ends on the boundary of
// the half box: along the top from the plane of symmetry, down the side, back along the
// bottom; each edge gets whole elements in proportion to its length, so that the corners
// are nodes.
struct BoxEdge {
  int nTop = 0, nSide = 0, nBottom = 0;
  double width = 0, top = 0, bottom = 0;
  Point At(int k) const {
    const double s = k / 2.0;
    if (s <= nTop) return {width * s / nTop, top};
    if (s <= nTop + nSide) return {width, top - (top - bottom) * (s - nTop) / nSide};
    return {width * (1 - (s - nTop - nSide) / nBottom), bottom};
  }
};

BoxEdge MakeBoxEdge(int around, double width, double top, double bottom) {
  BoxEdge edge{0, 0, 0, width, top, bottom};
  const double total = 2 * width + (top - bottom);
  edge.nTop = std::max(1, static_cast<int>(std::lround(around * width / total)));
  edge.nBottom = edge.nTop;
  edge.nSide = std::max(1, around - edge.nTop - edge.nBottom);
  edge.nTop = (around - edge.nSide) / 2;
  edge.nBottom = around - edge.nSide - edge.nTop;
  return edge;
}

}  // namespace

double SoilYoungsModulus(double eS, double nu) { return eS * (1 + nu) * (1 - 2 * nu) / (1 - nu); }

FeDeck WriteFeDeck(const FeModel& m) {
  FeDeck result;
  std::string& deck = result.text;
  const int A = m.around, T = m.through;
  const double rIn = m.r - m.t / 2, rOut = m.r + m.t / 2;
  const double dPhi = kPi / (2.0 * A);  // per doubled index
  NodeTable nodes;

  // The ring: grid (i, j), i = 0..2A from crown to bottom, j = 0..2T from inside out.
  const auto ringPoint = [&](int i, int j) {
    const double rho = rIn + m.t * j / (2.0 * T);
    return Point{rho * std::sin(i * dPhi), rho * std::cos(i * dPhi)};
  };
  const auto ringNode = [&](int i, int j) { return nodes.Id(0, i, j, ringPoint(i, j)); };
  std::vector<Element> ring;
  for (int a = 0; a < A; ++a)
    for (int b = 0; b < T; ++b)
      ring.push_back(MakeElement(static_cast<int>(ring.size()) + 1, 2 * a, 2 * b, ringNode));

  std::vector<Element> soil[4];  // cover dry, cover wet, around dry, around wet
  std::vector<int> symmetry, side, bottom;
  std::vector<std::pair<int, int>> topFaces;  // element, face
  const bool continuum = m.kind == FeModelKind::kContinuum;
  int nextElement = static_cast<int>(ring.size()) + 1;
  double yTop = 0, yBottom = 0, near = 0;
  if (continuum) {
    yTop = rOut + m.cover;
    yBottom = -rOut - m.depthBelow;
    // The soil ring next to the tank: radial lines, layers of equal thickness.
    near = std::min(0.3 * m.r, 0.5 * m.cover);
    const int L1 = m.soilNear, L2 = m.soilFar;
    const auto nearPoint = [&](int i, int j) {
      const double rho = rOut + near * j / (2.0 * L1);
      return Point{rho * std::sin(i * dPhi), rho * std::cos(i * dPhi)};
    };
    for (int i = 0; i <= 2 * A; ++i) nodes.Alias(1, i, 0, ringNode(i, 2 * T));
    const auto nearNode = [&](int i, int j) { return nodes.Id(1, i, j, nearPoint(i, j)); };
    // Out to the box: straight lines from the soil ring to the boundary, layers growing
    // outward by a constant ratio (the first about as thick as those next to the tank).
    const BoxEdge edge = MakeBoxEdge(A, m.halfWidth, yTop, yBottom);
    const double ratio = 1.3;
    const auto farFraction = [&](int j) {
      // Corner lines at the ratio's steps, middle nodes half way between them.
      const auto at = [&](int k) { return (std::pow(ratio, k) - 1) / (std::pow(ratio, L2) - 1); };
      return j % 2 == 0 ? at(j / 2) : (at(j / 2) + at(j / 2 + 1)) / 2;
    };
    for (int i = 0; i <= 2 * A; ++i) nodes.Alias(2, i, 0, nearNode(i, 2 * L1));
    const auto farPoint = [&](int i, int j) {
      const Point from = nearPoint(i, 2 * L1), to = edge.At(i);
      const double f = farFraction(j);
      return Point{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
    };
    const auto farNode = [&](int i, int j) { return nodes.Id(2, i, j, farPoint(i, j)); };
    const double yWater = -rOut + m.waterAboveInvert;
    const auto place = [&](const Element& e, const auto& pointOf, int i, int j) {
      const Point c = pointOf(i + 1, j + 1);
      const bool cover = c.y > rOut;
      const bool wet = m.waterAboveInvert > 0 && c.y < yWater;
      soil[(cover ? 0 : 2) + (wet ? 1 : 0)].push_back(e);
    };
    for (int a = 0; a < A; ++a)
      for (int b = 0; b < L1; ++b)
        place(MakeElement(nextElement++, 2 * a, 2 * b, nearNode), nearPoint, 2 * a, 2 * b);
    for (int a = 0; a < A; ++a)
      for (int b = 0; b < L2; ++b) {
        const Element e = MakeElement(nextElement++, 2 * a, 2 * b, farNode);
        place(e, farPoint, 2 * a, 2 * b);
        if (b == L2 - 1 && 2 * a + 2 <= 2 * edge.nTop) topFaces.emplace_back(e.id, 3);
      }
    for (int j = 0; j <= 2 * L1; ++j) {
      symmetry.push_back(nearNode(0, j));
      symmetry.push_back(nearNode(2 * A, j));
    }
    for (int j = 1; j <= 2 * L2; ++j) {
      symmetry.push_back(farNode(0, j));
      symmetry.push_back(farNode(2 * A, j));
    }
    for (int i = 0; i <= 2 * A; ++i) {
      const Point at = edge.At(i);
      if (i >= 2 * edge.nTop && i <= 2 * (edge.nTop + edge.nSide))
        side.push_back(farNode(i, 2 * L2));
      if (i >= 2 * (edge.nTop + edge.nSide)) bottom.push_back(farNode(i, 2 * L2));
      (void)at;
    }
  }
  for (int j = 0; j <= 2 * T; ++j) {
    symmetry.push_back(ringNode(0, j));
    symmetry.push_back(ringNode(2 * A, j));
  }

  // Springs: from each outer node of the ring between 45 and 180 degrees to a fixed node
  // further out on the same ray, with E-S times the share of the node in the middle surface's
  // length over r (Simpson's weights of a second-order edge: 1/6, 4/6, 1/6 of an element).
  struct Spring {
    int id, from, to;
    double k;
  };
  std::vector<Spring> springs;
  std::vector<int> grounds;
  if (m.kind == FeModelKind::kBeddedRing) {
    const double element = 2 * dPhi;  // angle of one element
    for (int i = A / 2; i <= 2 * A; ++i) {
      double share = i % 2 == 1 ? 4.0 / 6 : 2.0 / 6;
      if (i == A / 2 || i == 2 * A) share = 1.0 / 6;
      const Point at = ringPoint(i, 2 * T);
      const double scale = (rOut + m.r) / rOut;
      const int ground = nodes.Id(3, i, 0, Point{at.x * scale, at.y * scale});
      grounds.push_back(ground);
      springs.push_back({nextElement++, ringNode(i, 2 * T), ground, m.eS * share * element});
    }
  }

  const std::vector<Point>& points = nodes.Points();
  result.size.ringElements = static_cast<int>(ring.size());
  for (const auto& s : soil) result.size.soilElements += static_cast<int>(s.size());
  result.size.springs = static_cast<int>(springs.size());
  result.size.nodes = static_cast<int>(points.size());

  static const char* const kKinds[] = {"Ring allein unter gleichmaessigem Aussendruck",
                                       "Ring auf radialen Federn (Modell nach Windels)",
                                       "Ring im elastischen Boden-Kontinuum"};
  deck += "*HEADING\nMulvorak: ";
  deck += kKinds[static_cast<int>(m.kind)];
  deck += "; ebener Dehnungszustand, halber Ring (Symmetrie in x = 0), N, mm\n";
  deck += "** Ring: r = " + Num(m.r) + " mm (Mittelflaeche), t = " + Num(m.t) + " mm, " +
          std::to_string(A) + " Elemente ueber den halben Umfang, " + std::to_string(T) +
          " durch die Wand (CPE8R)\n";
  if (continuum)
    deck += "** Boden: Kasten halbe Breite " + Num(m.halfWidth) + " mm, " + Num(m.depthBelow) +
            " mm unter der Sohle, Ueberdeckung " + Num(m.cover) + " mm; E = " + Num(m.eSoil) +
            " N/mm2, nu = " + Num(m.nuSoil) + "; Ring und Boden verbunden (gemeinsame Knoten)\n";
  deck += "*NODE, NSET=NALL\n";
  for (std::size_t k = 0; k < points.size(); ++k)
    deck += std::to_string(k + 1) + ", " + Num(points[k].x) + ", " + Num(points[k].y) + "\n";
  WriteElements(deck, ring, "RING");
  static const char* const kSoilSets[4] = {"COVER", "COVERWET", "AROUND", "AROUNDWET"};
  const double soilGamma[4] = {m.gammaCover, m.gammaCoverWet, m.gammaAround, m.gammaAroundWet};
  for (int s = 0; s < 4; ++s)
    if (!soil[s].empty()) WriteElements(deck, soil[s], kSoilSets[s]);
  if (!springs.empty()) {
    deck += "*ELEMENT, TYPE=SPRINGA, ELSET=SPRINGS\n";
    for (const Spring& s : springs)
      deck +=
          std::to_string(s.id) + ", " + std::to_string(s.from) + ", " + std::to_string(s.to) + "\n";
    for (const Spring& s : springs) {
      const std::string set = "SP" + std::to_string(s.id);
      deck += "*ELSET, ELSET=" + set + "\n" + std::to_string(s.id) + "\n";
      deck += "*SPRING, ELSET=" + set + "\n\n" + Num(s.k) + "\n";
    }
  }
  WriteSet(deck, "NSET", "SYMMETRY", symmetry);
  if (!side.empty()) WriteSet(deck, "NSET", "SIDE", side);
  if (!bottom.empty()) WriteSet(deck, "NSET", "BOTTOM", bottom);
  if (!grounds.empty()) WriteSet(deck, "NSET", "GROUND", grounds);

  deck += "*MATERIAL, NAME=STEEL\n*ELASTIC\n" + Num(m.eSteel) + ", " + Num(m.nuSteel) + "\n";
  if (continuum) deck += "*DENSITY\n" + Num(m.gammaSteel) + "\n";
  deck += "*SOLID SECTION, ELSET=RING, MATERIAL=STEEL\n1.\n";
  for (int s = 0; s < 4; ++s) {
    if (soil[s].empty()) continue;
    const std::string name = std::string("M") + kSoilSets[s];
    deck += "*MATERIAL, NAME=" + name + "\n*ELASTIC\n" + Num(m.eSoil) + ", " + Num(m.nuSoil) +
            "\n*DENSITY\n" + Num(soilGamma[s]) + "\n";
    deck += std::string("*SOLID SECTION, ELSET=") + kSoilSets[s] + ", MATERIAL=" + name + "\n1.\n";
  }

  deck += "*BOUNDARY\nSYMMETRY, 1, 1\n";
  if (continuum) deck += "SIDE, 1, 1\nBOTTOM, 1, 2\n";
  if (!grounds.empty()) deck += "GROUND, 1, 3\n";
  // The ring alone is held at its crown against a vertical shift, which its load does not
  // push it to (the load is in balance).
  if (m.kind == FeModelKind::kUniformPressure) deck += std::to_string(ringNode(0, 0)) + ", 2, 2\n";

  deck += "*STEP\n*STATIC\n";
  deck += "*DLOAD\n";
  const auto face = [&](int element, int f, double value) {
    deck += std::to_string(element) + ", P" + std::to_string(f) + ", " + Num(value) + "\n";
  };
  const auto outer = [&](int a) { return ring[static_cast<std::size_t>(a * T + T - 1)].id; };
  const auto inner = [&](int a) { return ring[static_cast<std::size_t>(a * T)].id; };
  switch (m.kind) {
    case FeModelKind::kUniformPressure:
      for (int a = 0; a < A; ++a) face(outer(a), 3, m.p);
      break;
    case FeModelKind::kBeddedRing:
      // (p/2) cos 2 phi on the middle surface, carried to the outer face (r / r-outer).
      for (int a = 0; a < A; ++a) {
        const double phi = (2 * a + 1) * dPhi;
        face(outer(a), 3, m.p / 2 * std::cos(2 * phi) * m.r / rOut);
      }
      break;
    case FeModelKind::kContinuum: {
      deck += "RING, GRAV, 1., 0., -1., 0.\n";
      for (int s = 0; s < 4; ++s)
        if (!soil[s].empty()) deck += std::string(kSoilSets[s]) + ", GRAV, 1., 0., -1., 0.\n";
      if (m.surfacePressure != 0)
        for (const auto& [element, f] : topFaces) face(element, f, m.surfacePressure);
      if (m.innerPressure != 0)
        for (int a = 0; a < A; ++a) face(inner(a), 1, m.innerPressure);
      // Ground water presses on the tank's outer face; the soil below the water weighs its
      // buoyant weight.
      if (m.waterAboveInvert > 0) {
        const double yWater = -rOut + m.waterAboveInvert;
        for (int a = 0; a < A; ++a) {
          const double y = rOut * std::cos((2 * a + 1) * dPhi);
          if (y < yWater) face(outer(a), 3, m.gammaWater * (yWater - y));
        }
      }
      break;
    }
  }
  deck += "*EL PRINT, ELSET=RING\nS, COORD\n";
  deck += "*END STEP\n";
  return result;
}

}  // namespace mulvorak
