// The kernel of the lanes (ring_lanes.hpp), compiled twice: in ring_lanes.cpp for SSE2, two
// lanes to a register, and in ring_lanes_avx.cpp with AVX, four to a register; the build
// decides by __AVX__. Every function here has internal linkage and nothing outside this file
// is compiled with AVX (no inline function of another header is used), so no AVX code can be
// taken for SSE2 code elsewhere.
//
// The lanes are held in double: every stored value is a float, kept as the double of that
// float, and each arithmetic operation is one IEEE operation per lane on the operands
// SetUpRing and SolveRing use, in their order; rounding to float is the conversion to float
// and back, exact apart from that one rounding. So the independent chains of the lanes run
// side by side and give the bits of one by one. The square roots, exponentials and
// trigonometric functions are called lane by lane, as in SetUpRing.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "calc/constants.hpp"
#include "calc/ring_lanes.hpp"

#if defined(__AVX__)
#include <immintrin.h>
#else
#include <emmintrin.h>
#endif

namespace mulvorak {

// The AVX build of SetUpAndSolveLanes (ring_lanes_avx.cpp); only for a processor with AVX.
void SetUpAndSolveLanesAvx(const float (&alpha)[kLanes], float beta, RingLanes& lanes);

namespace {

// Every operation on lanes is inlined: straight-line instructions that keep the values in
// registers.
#define LANE_FN [[gnu::always_inline]] inline

#if defined(__AVX__)
using R = __m256d;
LANE_FN R Set1(double x) { return _mm256_set1_pd(x); }
LANE_FN R LoadU(const double* d) { return _mm256_loadu_pd(d); }
LANE_FN void StoreU(double* d, R x) { _mm256_storeu_pd(d, x); }
LANE_FN R Xor(R x, R y) { return _mm256_xor_pd(x, y); }
LANE_FN R And(R x, R y) { return _mm256_and_pd(x, y); }
LANE_FN R AndNot(R x, R y) { return _mm256_andnot_pd(x, y); }
LANE_FN R Or(R x, R y) { return _mm256_or_pd(x, y); }
LANE_FN R CmpGt(R x, R y) { return _mm256_cmp_pd(x, y, _CMP_GT_OQ); }
LANE_FN R CmpLe(R x, R y) { return _mm256_cmp_pd(x, y, _CMP_LE_OQ); }
LANE_FN R CmpEq(R x, R y) { return _mm256_cmp_pd(x, y, _CMP_EQ_OQ); }
LANE_FN R AllOnes() { return _mm256_castsi256_pd(_mm256_set1_epi32(-1)); }
LANE_FN R RoundToFloat(R x) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(x)); }
LANE_FN int MoveMask(R x) { return _mm256_movemask_pd(x); }
#else
using R = __m128d;
LANE_FN R Set1(double x) { return _mm_set1_pd(x); }
LANE_FN R LoadU(const double* d) { return _mm_loadu_pd(d); }
LANE_FN void StoreU(double* d, R x) { _mm_storeu_pd(d, x); }
LANE_FN R Xor(R x, R y) { return _mm_xor_pd(x, y); }
LANE_FN R And(R x, R y) { return _mm_and_pd(x, y); }
LANE_FN R AndNot(R x, R y) { return _mm_andnot_pd(x, y); }
LANE_FN R Or(R x, R y) { return _mm_or_pd(x, y); }
LANE_FN R CmpGt(R x, R y) { return _mm_cmpgt_pd(x, y); }
LANE_FN R CmpLe(R x, R y) { return _mm_cmple_pd(x, y); }
LANE_FN R CmpEq(R x, R y) { return _mm_cmpeq_pd(x, y); }
LANE_FN R AllOnes() { return _mm_castsi128_pd(_mm_set1_epi32(-1)); }
LANE_FN R RoundToFloat(R x) { return _mm_cvtps_pd(_mm_cvtpd_ps(x)); }
LANE_FN int MoveMask(R x) { return _mm_movemask_pd(x); }
#endif

constexpr int kWidth = sizeof(R) / sizeof(double);  // lanes to a register
constexpr int kRegs = kLanes / kWidth;
static_assert(kRegs * kWidth == kLanes);
using Regs = std::make_index_sequence<kRegs>;

// One double per lane: lanes 0 .. kWidth - 1 in r[0], and so on.
struct V {
  R r[kRegs];
};
// Per lane all bits set (true) or none.
struct M {
  R r[kRegs];
};

// f applied register by register, written out (no loop).
template <class T, class F, std::size_t... I>
LANE_FN T Map(F f, std::index_sequence<I...>) {
  return T{{f(I)...}};
}
template <class T, class F>
LANE_FN T Map(F f) {
  return Map<T>(f, Regs{});
}

LANE_FN V Splat(double x) {
  return Map<V>([x](std::size_t) { return Set1(x); });
}
LANE_FN V FromDoubles(const double (&d)[kLanes]) {
  return Map<V>([&d](std::size_t i) { return LoadU(d + kWidth * i); });
}
LANE_FN V FromFloats(const float (&f)[kLanes]) {
  double d[kLanes];
  for (int l = 0; l < kLanes; ++l) d[l] = f[l];
  return FromDoubles(d);
}
// The lanes' values are floats already: exact.
LANE_FN void ToFloats(const V& v, float (&f)[kLanes]) {
  double d[kLanes];
  for (int i = 0; i < kRegs; ++i) StoreU(d + kWidth * i, v.r[i]);
  for (int l = 0; l < kLanes; ++l) f[l] = static_cast<float>(d[l]);
}

#define MULVORAK_LANE_OP(op)                                                          \
  LANE_FN V operator op(const V& a, const V& b) {                                     \
    return Map<V>([&](std::size_t i) { return a.r[i] op b.r[i]; });                   \
  }                                                                                   \
  LANE_FN V operator op(double a, const V& b) { return Splat(a) op b; }               \
  [[maybe_unused]] LANE_FN V operator op(const V& a, double b) { return a op Splat(b); }
MULVORAK_LANE_OP(+)
MULVORAK_LANE_OP(-)
MULVORAK_LANE_OP(*)
MULVORAK_LANE_OP(/)
#undef MULVORAK_LANE_OP

// The sign changed, as the unary minus of a double (not 0 - x).
LANE_FN V operator-(const V& a) {
  return Map<V>([&](std::size_t i) { return Xor(a.r[i], Set1(-0.0)); });
}
LANE_FN V Abs(const V& a) {
  return Map<V>([&](std::size_t i) { return AndNot(Set1(-0.0), a.r[i]); });
}

LANE_FN M Greater(const V& a, const V& b) {
  return Map<M>([&](std::size_t i) { return CmpGt(a.r[i], b.r[i]); });
}
LANE_FN M AtMost(const V& a, double b) {
  return Map<M>([&](std::size_t i) { return CmpLe(a.r[i], Set1(b)); });
}
LANE_FN M Equal(const V& a, double b) {
  return Map<M>([&](std::size_t i) { return CmpEq(a.r[i], Set1(b)); });
}
LANE_FN M operator|(const M& a, const M& b) {
  return Map<M>([&](std::size_t i) { return Or(a.r[i], b.r[i]); });
}
LANE_FN M operator&(const M& a, const M& b) {
  return Map<M>([&](std::size_t i) { return And(a.r[i], b.r[i]); });
}
LANE_FN M operator~(const M& a) {
  return Map<M>([&](std::size_t i) { return Xor(a.r[i], AllOnes()); });
}
// Per lane: where m is set, a; elsewhere b.
LANE_FN V Choose(const M& m, const V& a, const V& b) {
  return Map<V>([&](std::size_t i) { return Or(And(m.r[i], a.r[i]), AndNot(m.r[i], b.r[i])); });
}
// Where m is set, a; elsewhere +0.
LANE_FN V Keep(const M& m, const V& a) {
  return Map<V>([&](std::size_t i) { return And(m.r[i], a.r[i]); });
}

// Lane l set in bit l.
LANE_FN int Bits(const M& m) {
  int bits = 0;
  for (int i = 0; i < kRegs; ++i) bits |= MoveMask(m.r[i]) << (kWidth * i);
  return bits;
}
LANE_FN bool All(const M& m) { return Bits(m) == (1 << kLanes) - 1; }

// Rounded to float (the plain rounding of SolveRing).
LANE_FN V Float(const V& a) {
  return Map<V>([&](std::size_t i) { return RoundToFloat(a.r[i]); });
}

constexpr double kFloatMax = std::numeric_limits<float>::max();

// FiniteGuard::Store for one lane (the guard's own inline function is not compiled here, see
// above).
LANE_FN float ScalarStore(bool& failed, double v) {
  if (!(std::fabs(v) <= kFloatMax)) {
    failed = true;
    return 0.0f;
  }
  return static_cast<float>(v);
}

// Within the float range: not infinite, not NaN.
LANE_FN M Finite(const V& v) { return AtMost(Abs(v), kFloatMax); }

// FiniteGuard::Store in every lane: the float of v, or 0 with the lane marked.
LANE_FN V Store(const V& v, M& bad) {
  const M fits = Finite(v);
  bad = bad | ~fits;
  return Float(Keep(fits, v));
}

// SetUpRing in every lane; K is the system, column 6 the right-hand side.
LANE_FN void SetUpLanes(const float (&alpha)[kLanes], float beta, RingLanes& s, V (&K)[6][7], M& bad) {
  s.beta = beta;
  const double be = beta;
  for (int l = 0; l < kLanes; ++l) s.alpha[l] = alpha[l] == 3.0f ? kAlphaInPlaceOf3 : alpha[l];

  // Lane by lane: the calls of the library, each stored value through its lane's guard.
  double sinS[kLanes], cosS[kLanes], q[kLanes], cosArg[kLanes], sinArg[kLanes];
  double failed[kLanes];
  for (int l = 0; l < kLanes; ++l) {
    bool g = false;
    const double dAl = s.alpha[l];
    s.k[l] = ScalarStore(g, std::sqrt(dAl + 1));
    s.c[l] = ScalarStore(g, std::sqrt(dAl + 1 + be));
    s.a[l] = ScalarStore(g, std::sqrt((dAl / 2 + s.c[l] + 1) / 2));
    s.b[l] = ScalarStore(g, std::sqrt((s.c[l] - dAl / 2 - 1) / 2));
    const double k = s.k[l], a = s.a[l], b = s.b[l];
    q[l] = std::exp(-b * kPi * 1.5);
    const double arg = a * kPi * 1.5;
    cosArg[l] = std::cos(arg);
    sinArg[l] = std::sin(arg);
    sinS[l] = cosS[l] = 0;
    if (s.alpha[l] != 0) {
      const double sk = ScalarStore(g, k * kPi / 4);  // stored before its sine and cosine
      sinS[l] = std::sin(sk);
      cosS[l] = std::cos(sk);
    }
    failed[l] = g ? 1 : 0;
  }
  bad = Equal(FromDoubles(failed), 1);

  const V vq = FromDoubles(q), vCos = FromDoubles(cosArg), vSin = FromDoubles(sinArg);
  const V vSinS = FromDoubles(sinS), vCosS = FromDoubles(cosS);
  const V g1 = Store(1 + vq * vCos, bad);
  const V g2 = Store(1 - vq * vCos, bad);
  const V g3 = Store(vq * vSin, bad);
  ToFloats(g1, s.g1);
  ToFloats(g2, s.g2);
  ToFloats(g3, s.g3);

  const V k = FromFloats(s.k), c = FromFloats(s.c), a = FromFloats(s.a), b = FromFloats(s.b);
  const V c2 = c * c, k2 = k * k, a2 = a * a, b2 = b * b;
  const double sqrt2 = std::sqrt(2.0);

  K[1][1] = Store((c2 + 3 * k2) * kPi / (4 * c2 * k2), bad);
  K[2][1] = Store(be / (c2 * k2), bad);
  K[3][1] = K[4][1] = K[5][1] = Splat(0);

  K[1][2] = Store(Splat(1 / sqrt2), bad);
  K[2][2] = K[1][2];
  K[3][2] = -K[1][2];
  K[4][2] = -K[1][2];
  K[5][2] = K[1][2];

  // alpha = 0: the closed forms (constants); otherwise from sin and cos of k pi / 4.
  const V al = FromFloats(s.alpha);
  const M zero = Equal(al, 0);
  K[1][3] = Store(Choose(zero, Splat((1 - kPi / 4) / sqrt2), (1 / k) * vSinS), bad);
  K[2][3] = Store(Choose(zero, Splat(kPi / (sqrt2 * 4)), vCosS), bad);
  K[3][3] = Store(Choose(zero, Splat((kPi / 4 + 1) / sqrt2), -k * vSinS), bad);
  K[4][3] = Store(Choose(zero, Splat((2 - kPi / 4) / sqrt2), -k2 * vCosS), bad);
  K[5][3] = Store(Choose(zero, Splat((-3 - kPi / 4) / sqrt2), k * k * k * vSinS), bad);

  K[1][4] = Store((b * g2 + a * g3) / c, bad);
  K[2][4] = Store(-g1, bad);
  K[3][4] = Store(b * g2 - a * g3, bad);
  K[4][4] = Store((a2 - b2) * g1 - 2 * b * a * g3, bad);
  K[5][4] = Store(-b * (3 * a2 - b2) * g2 + (a2 - 3 * b2) * a * g3, bad);

  K[1][5] = Store((a * g2 - b * g3) / c, bad);
  K[2][5] = Store(-g3, bad);
  K[3][5] = Store(-a * g2 - b * g3, bad);
  K[4][5] = Store(2 * b * a * g1 + (a2 - b2) * g3, bad);
  K[5][5] = Store((a2 - 3 * b2) * a * g2 + (3 * a2 - b2) * b * g3, bad);

  K[1][6] = Store(-be / ((3 - al) * 12 * (9 - 3 * al + be)), bad);
  K[2][6] = Splat(0);
  K[3][6] = Store(K[1][6] * (-4), bad);
  K[4][6] = Splat(0);
  K[5][6] = Store(K[1][6] * 16, bad);
}

// SolveRing in every lane. Row pivoting per lane without a branch: each lane exchanges row j
// with its own pivot row. A lane with a zero pivot goes on with the divisor 1 and is marked
// (SolveRing stops there).
LANE_FN void SolveLanes(V (&K)[6][7], V (&X)[6], M& bad) {
  for (int j = 1; j <= 4; ++j) {
    // Largest magnitude, strictly greater than the maximum so far: the first of equal rows.
    V max = Splat(0);
    V pivot = Splat(j);
    for (int i = j; i <= 5; ++i) {
      const V m = Abs(K[i][j]);
      const M greater = Greater(m, max);
      pivot = Choose(greater, Splat(i), pivot);
      max = Choose(greater, m, max);
    }
    // Mostly every lane has the same pivot row: then the rows themselves are exchanged.
    int common = 0;
    for (int i = j; i <= 5 && common == 0; ++i) {
      if (All(Equal(pivot, i))) common = i;
    }
    if (common != 0) {
      for (int col = j; col <= 6; ++col) {
        const V row = K[j][col];
        K[j][col] = K[common][col];
        K[common][col] = row;
      }
    } else {
      M here[6];
      for (int i = j + 1; i <= 5; ++i) here[i] = Equal(pivot, i);
      for (int col = j; col <= 6; ++col) {
        const V rowJ = K[j][col];
        V taken = rowJ;
        for (int i = j + 1; i <= 5; ++i) {
          taken = Choose(here[i], K[i][col], taken);
          K[i][col] = Choose(here[i], rowJ, K[i][col]);
        }
        K[j][col] = taken;
      }
    }
    const M zero = Equal(K[j][j], 0);
    bad = bad | zero;
    K[j][j] = Choose(zero, Splat(1), K[j][j]);
    for (int i = j + 1; i <= 5; ++i) {
      const V f = Float(K[i][j] / K[j][j]);
      K[i][j] = Splat(0);
      for (int col = j + 1; col <= 6; ++col) K[i][col] = Float(K[i][col] - K[j][col] * f);
    }
  }
  X[0] = Splat(0);
  for (int i = 5; i >= 1; --i) {
    V sum = K[i][6];
    for (int col = i + 1; col <= 5; ++col) sum = Float(sum - K[i][col] * X[col]);
    const M zero = Equal(K[i][i], 0);
    bad = bad | zero;
    X[i] = Float(sum / Choose(zero, Splat(1), K[i][i]));
  }
}

// SetUpRing and SolveRing for every lane (see SetUpAndSolveLanes).
LANE_FN void SetUpAndSolveInLanes(const float (&alpha)[kLanes], float beta, RingLanes& lanes) {
  V K[6][7];
  V X[6];
  M bad;
  SetUpLanes(alpha, beta, lanes, K, bad);
  SolveLanes(K, X, bad);
  // A non-finite entry of the reduced system or of the solution.
  M finite = Finite(X[1]);
  for (int i = 1; i <= 5; ++i) {
    finite = finite & Finite(X[i]);
    for (int col = i; col <= 6; ++col) finite = finite & Finite(K[i][col]);
  }
  bad = bad | ~finite;
  for (int i = 0; i <= 5; ++i) ToFloats(X[i], lanes.X[i]);
  const int failed = Bits(bad);
  for (int l = 0; l < kLanes; ++l) lanes.failed[l] = (failed >> l & 1) != 0;
}

#undef LANE_FN

}  // namespace
}  // namespace mulvorak
