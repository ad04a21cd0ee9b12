// The uplift of the empty tank: its areas against a numerical integration of the circle,
// and what it leaves without ground water. The values of whole tanks against a hand
// calculation are in tests/report/json_test.cpp (through the JSON, as the user reads them).
#include "calc/uplift.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/example_tank.hpp"

namespace mulvorak {
namespace {

// The area of the strip of width w(s) from s = a to b by the midpoint rule in 20000 steps.
template <class Width>
double Integral(double a, double b, Width w) {
  constexpr int kSteps = 20000;
  const double step = (b - a) / kSteps;
  double sum = 0;
  for (int i = 0; i < kSteps; ++i) sum += w(a + (i + 0.5) * step) * step;
  return sum;
}

TEST(Uplift, AreasAreThoseOfTheCircleIntegratedStripByStrip) {
  // The circle's width at s above its centre is 2 sqrt(r^2 - s^2); the shoulders are the
  // rest of the square's width 2 r. A wrong sign or a lost factor 2 is off by far more
  // than the integration's error (below 1e-6 of the value).
  const double r = 1250;
  const auto circle = [r](double s) { return 2 * std::sqrt(std::max(0.0, r * r - s * s)); };
  for (const double h : {1.0, 300.0, 800.0, 1250.0, 1900.0, 2499.0}) {
    SCOPED_TRACE(h);
    const double expected = Integral(-r, h - r, circle);
    EXPECT_NEAR(SubmergedCircleArea(r, h), expected, expected * 1e-5);
  }
  for (const double y : {10.0, 400.0, 1000.0, 1250.0}) {
    SCOPED_TRACE(y);
    const double expected = Integral(0, y, [&](double s) { return 2 * r - circle(s); });
    EXPECT_NEAR(WetShoulderArea(r, y), expected, expected * 1e-5);
  }
  // Beyond the circle: all of it, none of it.
  EXPECT_DOUBLE_EQ(SubmergedCircleArea(r, 2600), 3.14159265359 * r * r);
  EXPECT_DOUBLE_EQ(SubmergedCircleArea(r, 0), 0);
  EXPECT_DOUBLE_EQ(WetShoulderArea(r, -5), 0);
  EXPECT_DOUBLE_EQ(WetShoulderArea(r, 2000), WetShoulderArea(r, r));
}

TEST(Uplift, NothingWithoutGroundWaterAndAlwaysAnObjectWithIt) {
  WorkingValues in = testing::ExampleTank();
  in.hGw = 0;
  EXPECT_FALSE(ComputeUplift(in).has_value());
  in.hGw = 0.5f;  // a film of water: a tiny buoyancy, the tank is held
  const std::optional<UpliftResult> film = ComputeUplift(in);
  ASSERT_TRUE(film.has_value());
  EXPECT_GT(film->b, 0.0f);
  EXPECT_LT(film->alphaAuftrieb, 1e-3f);
  EXPECT_EQ(film->rErf, 0.0f);
}

TEST(Uplift, TheAnchoringIsWhatTheSafetyLacks) {
  // Water at the surface: 1.3 B - G-stb is positive, R-erf-gesamt R-erf L-A; the stored
  // G-stb is the sum of its stored parts.
  WorkingValues in = testing::ExampleTank();
  in.hGw = in.d + in.hF;
  in.lA = 12000;
  const UpliftResult u = *ComputeUplift(in);
  EXPECT_EQ(u.gStb, static_cast<float>(double{u.gSt} + u.gBoden + u.gBeton));
  EXPECT_GT(u.alphaAuftrieb, 1.0f);
  EXPECT_NEAR(u.rErf, 1.3 * u.b - u.gStb, 1e-5);
  ASSERT_TRUE(u.rErfGesamt.has_value());
  EXPECT_NEAR(*u.rErfGesamt, double{u.rErf} * 12000, *u.rErfGesamt * 1e-6);
  in.lA = 0;
  EXPECT_FALSE(ComputeUplift(in)->rErfGesamt.has_value());
}

}  // namespace
}  // namespace mulvorak
