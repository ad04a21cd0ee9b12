// The extreme springline moments over the angles: of equal extremes the smallest angle wins,
// and a search that never leaves zero keeps the empty records.
#include "calc/springline_extremes.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace mulvorak {
namespace {

struct Offered {
  int angle;
  float m;
};

SpringlineExtremes Search(const std::vector<Offered>& offers, bool withAlpha) {
  SpringlineExtremes ex;
  for (const Offered& o : offers) {
    // n, n0, nt, nr and alpha carry the angle, so a record shows which angle it came from.
    const float a = static_cast<float>(o.angle);
    ex.Offer({o.m, a + 0.1f, a + 0.2f, a + 0.3f, a + 0.4f, a + 0.5f}, o.angle, withAlpha);
  }
  return ex;
}

void ExpectRecordOf(const SpringRecord& r, int angle, float m, bool withAlpha) {
  const float a = static_cast<float>(angle);
  EXPECT_EQ(r.angle, angle);
  EXPECT_EQ(r.m, m);
  EXPECT_EQ(r.n0, angle == 0 ? 0 : a + 0.1f);
  EXPECT_EQ(r.nt, angle == 0 ? 0 : a + 0.2f);
  EXPECT_EQ(r.nr, angle == 0 ? 0 : a + 0.3f);
  EXPECT_EQ(r.n, angle == 0 ? 0 : a + 0.4f);
  EXPECT_EQ(r.alpha, angle == 0 || !withAlpha ? 0 : a + 0.5f);
}

TEST(SpringlineExtremes, EqualExtremesKeepTheSmallestAngle) {
  struct Case {
    const char* what;
    std::vector<Offered> offers;
    int minAngle;
    float minM;
    int maxAngle;
    float maxM;
  };
  const Case cases[] = {
      {"a tie of the minimum and of the maximum",
       {{20, -3}, {21, 5}, {22, -7}, {23, 5}, {24, -7}, {25, 2}},
       22,
       -7,
       21,
       5},
      {"a tie at the first and last angle", {{20, -4}, {77, 1}, {135, -4}}, 20, -4, 77, 1},
      {"a larger moment after the tie still wins", {{30, 2}, {31, 2}, {32, 2.5f}}, 0, 0, 32, 2.5f},
      {"zero everywhere: both records stay empty", {{20, 0}, {21, 0}, {22, -0.0f}}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (bool withAlpha : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.what << (withAlpha ? ", own alpha" : ", fixed alpha"));
      const SpringlineExtremes ex = Search(c.offers, withAlpha);
      ExpectRecordOf(ex.min, c.minAngle, c.minM, withAlpha);
      ExpectRecordOf(ex.max, c.maxAngle, c.maxM, withAlpha);
    }
  }
}

}  // namespace
}  // namespace mulvorak
