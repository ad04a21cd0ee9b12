// The continuum comparison's finite-element models, written as CalculiX input decks: the
// steel ring meshed through its wall with second-order plane-strain elements (half the ring,
// the vertical plane through crown and bottom a plane of symmetry), alone under a pressure,
// bedded on radial springs as the method of Windels idealises the soil, or bonded into a
// box of elastic soil under its own weight with the cover's surface loads. Pure: text in,
// text out; the solver is run elsewhere.
#pragma once

#include <string>

namespace mulvorak {

enum class FeModelKind {
  kUniformPressure,  // the ring alone, uniform external pressure
  kBeddedRing,       // the ring on radial springs over 45..315 degrees, load (p/2) cos 2 phi
  kContinuum,        // the ring bonded into the soil box
};

struct FeModel {
  FeModelKind kind = FeModelKind::kUniformPressure;
  // The ring: radius of the wall's middle surface, wall thickness, steel modulus.
  double r = 0, t = 0, eSteel = 0;
  // Poisson's ratio of the steel: 0.3 in the soil, where the long tank is in plane strain;
  // 0 for the method's own ring, whose bending stiffness is E I (plane strain would stiffen
  // it by 1 / (1 - nu^2)).
  double nuSteel = 0.3;
  int around = 180;  // elements around the half ring (a multiple of 4: nodes at 45 and 90 deg)
  int through = 2;   // elements through the wall
  // kUniformPressure: the pressure on the outer face. kBeddedRing: the ring load p of the
  // method (radial (p/2) cos 2 phi on the middle surface) and the constrained modulus E-S of
  // the springs (E-S / r per unit length of the middle surface).
  double p = 0;
  double eS = 0;
  // kContinuum: the soil box (half width, depth below the invert, cover above the crown), its
  // Young's modulus and Poisson's ratio, the unit weights (N/mm^3) of the cover and of the
  // soil around and below the tank, each dry and buoyant, the water level above the invert
  // (0: none), the unit weights of water and steel, the surface pressure (slab and traffic)
  // and the case pressure inside the ring.
  double halfWidth = 0, depthBelow = 0, cover = 0;
  double eSoil = 0, nuSoil = 0.3;
  double gammaCover = 0, gammaCoverWet = 0, gammaAround = 0, gammaAroundWet = 0;
  double waterAboveInvert = 0, gammaWater = 0, gammaSteel = 0;
  double surfacePressure = 0, innerPressure = 0;
  int soilNear = 4;  // element layers of the soil ring next to the tank
  int soilFar = 10;  // element layers from there to the box's boundary
};

// The deck's sizes: elements of the ring, of the soil, springs, and nodes.
struct FeMeshSize {
  int ringElements = 0, soilElements = 0, springs = 0, nodes = 0;
  int Elements() const { return ringElements + soilElements; }
};

struct FeDeck {
  std::string text;  // the CalculiX input deck
  FeMeshSize size;
};

// Young's modulus of a soil of constrained modulus E-S and Poisson's ratio nu:
// E = E-S (1 + nu)(1 - 2 nu) / (1 - nu).
double SoilYoungsModulus(double eS, double nu);

// The deck of a model; its ring elements form the set RING, whose stresses and integration
// point coordinates the deck prints to the .dat file. The model's numbers are assumed sane
// (positive sizes, around a multiple of 4); the caller checks them.
FeDeck WriteFeDeck(const FeModel& model);

}  // namespace mulvorak
