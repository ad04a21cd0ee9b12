// The kernel of the lanes (ring_lanes.hpp), compiled three times: in ring_lanes.cpp for SSE2,
// two lanes to a register, in ring_lanes_avx.cpp with AVX, four to a register, and in
// ring_lanes_avx512.cpp with AVX-512, eight to a register; the build decides by __AVX512F__
// and __AVX__. Every function here has internal linkage and nothing outside this file is
// compiled with the wider instructions (no inline function of another header is used), so no
// such code can be taken for SSE2 code elsewhere.
//
// The lanes are held in double: every stored value is a float, kept as the double of that
// float, and each arithmetic operation is one IEEE operation per lane on the operands the
// one-by-one functions use, in their order; rounding to float is the conversion to float and
// back, exact apart from that one rounding. So the independent chains of the lanes run side
// by side and give the bits of one by one. A guard's failure is a lane mask: the lane goes on
// with the value 0, as the guard's store gives it, and is marked. The square roots are the
// processor's (correctly rounded, as std::sqrt); the exponentials and trigonometric functions
// are the library's vector functions (lane_library.hpp) on the arguments formed in the
// lanes, a whole register a call, with its scalar functions in the lanes where a stored value
// could round differently (Sure).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>

#include "calc/constants.hpp"
#include "calc/lane_library.hpp"
#include "calc/ring_lanes.hpp"
#include "calc/ring_solution.hpp"

#if defined(__AVX__) || defined(__AVX512F__)
#include <immintrin.h>
#else
#include <emmintrin.h>
#endif

namespace mulvorak {

// The AVX builds (ring_lanes_avx.cpp); only for a processor with AVX.
void SetUpAndSolveLanesAvx(const float (&alpha)[kLanes], float beta, RingLanes& lanes);
void StepSpringlineLanesAvx(const SpringlineFrame& frame, const RingSystem* shared,
                            SpringlineLanes& lanes);
void StepSpringlineGroupsAvx(std::span<const SpringlineGroup> groups);
// The AVX-512 builds (ring_lanes_avx512.cpp); only for a processor with AVX-512 F and DQ.
void SetUpAndSolveLanesAvx512(const float (&alpha)[kLanes], float beta, RingLanes& lanes);
void StepSpringlineLanesAvx512(const SpringlineFrame& frame, const RingSystem* shared,
                               SpringlineLanes& lanes);
void StepSpringlineGroupsAvx512(std::span<const SpringlineGroup> groups);

namespace {

// Every operation on lanes is inlined: straight-line instructions that keep the values in
// registers.
#define LANE_FN [[gnu::always_inline]] inline

#if defined(__AVX512F__)
// Eight lanes to a register; a comparison's mask register widened to a lane mask (DQ).
using R = __m512d;
LANE_FN R Widen(__mmask8 k) { return _mm512_castsi512_pd(_mm512_movm_epi64(k)); }
LANE_FN __mmask8 Narrow(R m) { return _mm512_movepi64_mask(_mm512_castpd_si512(m)); }
LANE_FN R Set1(double x) { return _mm512_set1_pd(x); }
LANE_FN R LoadU(const double* d) { return _mm512_loadu_pd(d); }
LANE_FN void StoreU(double* d, R x) { _mm512_storeu_pd(d, x); }
LANE_FN R Xor(R x, R y) { return _mm512_xor_pd(x, y); }
LANE_FN R And(R x, R y) { return _mm512_and_pd(x, y); }
LANE_FN R AndNot(R x, R y) { return _mm512_andnot_pd(x, y); }
LANE_FN R Or(R x, R y) { return _mm512_or_pd(x, y); }
LANE_FN R CmpGt(R x, R y) { return Widen(_mm512_cmp_pd_mask(x, y, _CMP_GT_OQ)); }
LANE_FN R CmpLe(R x, R y) { return Widen(_mm512_cmp_pd_mask(x, y, _CMP_LE_OQ)); }
LANE_FN R CmpGe(R x, R y) { return Widen(_mm512_cmp_pd_mask(x, y, _CMP_GE_OQ)); }
LANE_FN R CmpNotLe(R x, R y) { return Widen(_mm512_cmp_pd_mask(x, y, _CMP_NLE_UQ)); }
LANE_FN R Blend(R m, R x, R y) { return _mm512_mask_blend_pd(Narrow(m), y, x); }  // m ? x : y
LANE_FN R CmpEq(R x, R y) { return Widen(_mm512_cmp_pd_mask(x, y, _CMP_EQ_OQ)); }
LANE_FN R AllOnes() { return _mm512_castsi512_pd(_mm512_set1_epi32(-1)); }
LANE_FN R RoundToFloat(R x) { return _mm512_cvtps_pd(_mm512_cvtpd_ps(x)); }
LANE_FN R Sqrt(R x) { return _mm512_sqrt_pd(x); }
LANE_FN R LoadFloats(const float* f) { return _mm512_cvtps_pd(_mm256_loadu_ps(f)); }
LANE_FN void StoreFloats(float* f, R x) { _mm256_storeu_ps(f, _mm512_cvtpd_ps(x)); }
LANE_FN int MoveMask(R x) { return Narrow(x); }
#elif defined(__AVX__)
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
LANE_FN R CmpGe(R x, R y) { return _mm256_cmp_pd(x, y, _CMP_GE_OQ); }
LANE_FN R CmpNotLe(R x, R y) { return _mm256_cmp_pd(x, y, _CMP_NLE_UQ); }  // also NaN
// m ? x : y; and, andnot and or (vblendvpd measured slower here).
LANE_FN R Blend(R m, R x, R y) { return _mm256_or_pd(_mm256_and_pd(m, x), _mm256_andnot_pd(m, y)); }
LANE_FN R CmpEq(R x, R y) { return _mm256_cmp_pd(x, y, _CMP_EQ_OQ); }
LANE_FN R AllOnes() { return _mm256_castsi256_pd(_mm256_set1_epi32(-1)); }
LANE_FN R RoundToFloat(R x) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(x)); }
LANE_FN R Sqrt(R x) { return _mm256_sqrt_pd(x); }
LANE_FN R LoadFloats(const float* f) { return _mm256_cvtps_pd(_mm_loadu_ps(f)); }
LANE_FN void StoreFloats(float* f, R x) { _mm_storeu_ps(f, _mm256_cvtpd_ps(x)); }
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
LANE_FN R CmpGe(R x, R y) { return _mm_cmpge_pd(x, y); }
LANE_FN R CmpNotLe(R x, R y) { return _mm_cmpnle_pd(x, y); }  // also NaN
LANE_FN R Blend(R m, R x, R y) { return _mm_or_pd(_mm_and_pd(m, x), _mm_andnot_pd(m, y)); }
LANE_FN R CmpEq(R x, R y) { return _mm_cmpeq_pd(x, y); }
LANE_FN R AllOnes() { return _mm_castsi128_pd(_mm_set1_epi32(-1)); }
LANE_FN R RoundToFloat(R x) { return _mm_cvtps_pd(_mm_cvtpd_ps(x)); }
LANE_FN R Sqrt(R x) { return _mm_sqrt_pd(x); }
LANE_FN R LoadFloats(const float* f) {
  return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(f))));
}
LANE_FN void StoreFloats(float* f, R x) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(f), _mm_castps_si128(_mm_cvtpd_ps(x)));
}
LANE_FN int MoveMask(R x) { return _mm_movemask_pd(x); }
#endif

constexpr int kWidth = sizeof(R) / sizeof(double);  // lanes to a register
constexpr int kRegs = kLanes / kWidth;
static_assert(kRegs * kWidth == kLanes);
static_assert(kLanes < 32);  // a lane mask in the bits of an int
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
  return Map<V>([&f](std::size_t i) { return LoadFloats(f + kWidth * i); });
}
LANE_FN void ToDoubles(const V& v, double (&d)[kLanes]) {
  for (int i = 0; i < kRegs; ++i) StoreU(d + kWidth * i, v.r[i]);
}
// The lanes' values are floats already: exact.
LANE_FN void ToFloats(const V& v, float (&f)[kLanes]) {
  for (int i = 0; i < kRegs; ++i) StoreFloats(f + kWidth * i, v.r[i]);
}

#define MULVORAK_LANE_OP(op)                                            \
  LANE_FN V operator op(const V& a, const V& b) {                       \
    return Map<V>([&](std::size_t i) { return a.r[i] op b.r[i]; });     \
  }                                                                     \
  LANE_FN V operator op(double a, const V& b) { return Splat(a) op b; } \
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
LANE_FN M AtLeast(const V& a, double b) {
  return Map<M>([&](std::size_t i) { return CmpGe(a.r[i], Set1(b)); });
}
LANE_FN M Equal(const V& a, double b) {
  return Map<M>([&](std::size_t i) { return CmpEq(a.r[i], Set1(b)); });
}
LANE_FN M Equal(const V& a, const V& b) {
  return Map<M>([&](std::size_t i) { return CmpEq(a.r[i], b.r[i]); });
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
  return Map<V>([&](std::size_t i) { return Blend(m.r[i], a.r[i], b.r[i]); });
}
LANE_FN M Choose(const M& m, const M& a, const M& b) {
  return Map<M>([&](std::size_t i) { return Blend(m.r[i], a.r[i], b.r[i]); });
}
LANE_FN M NoLane() {
  return Map<M>([](std::size_t) { return Set1(0.0); });
}
LANE_FN V Sqrt(const V& a) {
  return Map<V>([&](std::size_t i) { return Sqrt(a.r[i]); });
}
// Where m is set, a; elsewhere +0.
LANE_FN V Keep(const M& m, const V& a) {
  return Map<V>([&](std::size_t i) { return And(m.r[i], a.r[i]); });
}
// Where m is set, +0; elsewhere a.
LANE_FN V Drop(const M& m, const V& a) {
  return Map<V>([&](std::size_t i) { return AndNot(m.r[i], a.r[i]); });
}

// Lane l set in bit l.
LANE_FN int Bits(const M& m) {
  int bits = 0;
  for (int i = 0; i < kRegs; ++i) bits |= MoveMask(m.r[i]) << (kWidth * i);
  return bits;
}
LANE_FN M FromBools(const bool (&b)[kLanes]) {
  double d[kLanes];
  for (int l = 0; l < kLanes; ++l) d[l] = b[l] ? 1 : 0;
  return Equal(FromDoubles(d), 1);
}
LANE_FN void ToBools(int bits, bool (&b)[kLanes]) {
  for (int l = 0; l < kLanes; ++l) b[l] = (bits >> l & 1) != 0;
}

// Rounded to float (the plain rounding of SolveRing).
LANE_FN V Float(const V& a) {
  return Map<V>([&](std::size_t i) { return RoundToFloat(a.r[i]); });
}

constexpr double kFloatMax = std::numeric_limits<float>::max();

// Within the float range: not infinite, not NaN.
LANE_FN M Finite(const V& v) { return AtMost(Abs(v), kFloatMax); }
LANE_FN M NotFinite(const V& v) {
  return Map<M>([&](std::size_t i) {
    return CmpNotLe(AndNot(Set1(-0.0), v.r[i]), Set1(kFloatMax));
  });
}

// FiniteGuard::Store in every lane: the float of v, or 0 with the lane marked.
LANE_FN V Store(const V& v, M& bad) {
  const M beyond = NotFinite(v);
  bad = bad | beyond;
  return Float(Drop(beyond, v));
}

// Where m is set, the store of v into bad (FiniteGuard::Store of a store that is made only
// there); the float of v, or 0.
LANE_FN V StoreWhere(const M& m, const V& v, M& bad) {
  const M beyond = NotFinite(v);
  bad = bad | (m & beyond);
  return Float(Drop(beyond, v));
}

// The values of SetUpRing that the coefficients read again, besides the solution.
struct SetUp {
  V al;  // the alpha of the closed forms (kAlphaInPlaceOf3 for exactly 3)
  V k, c, a, b, g1, g2, g3;
};

// The lanes set in `lanes`, one bit a lane.
template <class F>
LANE_FN void ForLanes(int lanes, F f) {
  for (int bits = lanes; bits != 0; bits &= bits - 1) f(__builtin_ctz(bits));
}

enum class Lib { kExp, kSin, kCos };

// The library's scalar function, as the one-by-one functions call it, in the lanes `lanes`
// of y (x the arguments): where a formula of the vector functions' values might round to
// another float than the same formula of the scalar functions' values.
template <Lib f>
[[gnu::noinline, gnu::cold]] void Scalar(const V& x, int lanes, V& y) {
  double xs[kLanes], ys[kLanes];
  ToDoubles(x, xs);
  ToDoubles(y, ys);
  ForLanes(lanes, [&](int l) {
    if constexpr (f == Lib::kExp) ys[l] = std::exp(xs[l]);
    if constexpr (f == Lib::kSin) ys[l] = std::sin(xs[l]);
    if constexpr (f == Lib::kCos) ys[l] = std::cos(xs[l]);
  });
  y = FromDoubles(ys);
}

// The library's exp, sin and cos, whole registers at a time (lib: the vector functions of
// this width). A register without a lane in `want` makes no call; the lanes outside `want`
// compute at the argument 0 (their values are never read), so no lane takes the library's
// slow path for a value that nobody reads. Without the library, the scalar functions.
template <Lib f>
LANE_FN V Library(const LaneVectorFunctions& lib, const V& x, const M& want, int wantBits) {
  void* const entry = f == Lib::kExp ? lib.exp : f == Lib::kSin ? lib.sin : lib.cos;
  if (entry == nullptr) {
    V y = Splat(0);
    Scalar<f>(x, wantBits, y);
    return y;
  }
  const auto call = reinterpret_cast<R (*)(R)>(entry);
  return Map<V>([&](std::size_t i) {
    if ((wantBits >> (kWidth * i) & ((1 << kWidth) - 1)) == 0) return Set1(0.0);
    return call(And(want.r[i], x.r[i]));
  });
}

// Whether the float y of the double d, a formula of the vector functions' values, is the
// float of the same formula of the scalar functions' values. glibc states at most 4 units in
// the last place for its vector functions and less than 1 for its scalar ones (lane by lane
// they were measured at most 2^-51 apart); a reach of 2^-48 relative is taken. A sum of terms,
// each with at most two such values and a few operations, then moves by less than 2^-46 times
// the sum of the terms' magnitudes (the values' 2^-47 with the roundings of both
// evaluations): the reach is four times that, with 2^-1000 for values near the underflow,
// where the bound is an absolute one. y is sure when every double within the reach of d
// rounds to y: d is nearer to y than half the spacing of the floats at y (2^(e - 24) for
// 2^e <= |y| < 2^(e + 1), half of that below a power of two) less the reach. A zero, the end
// of the float range and NaN are never sure.
LANE_FN M Sure(const V& d, const V& y, const V& magnitude) {
  const V reach = magnitude * 0x1p-44 + 0x1p-1000;
  const V size = Abs(y);
  const V power = Map<V>([&](std::size_t i) {  // 2^e: the exponent's bits alone
    return And(size.r[i], Set1(std::numeric_limits<double>::infinity()));
  });
  const V halfSpacing = Choose(Equal(size, power), power * 0x1p-25, power * 0x1p-24);
  return Greater(halfSpacing, Abs(d - y) + reach) & Greater(Splat(kFloatMax), size);
}
// Store of d, a formula of the vector functions' values whose terms sum in magnitude to
// `magnitude`; lanes that may not be the scalar functions' float are taken out of sure.
LANE_FN V StoreSure(const V& d, const V& magnitude, M& bad, M& sure) {
  const V y = Store(d, bad);
  sure = sure & Sure(d, y, magnitude);
  return y;
}

// The library's values of a set-up: q = e^(-b pi 1.5), the cosine and sine of a pi 1.5, and
// (alpha other than 0) the sine and cosine of k pi / 4.
struct SetUpValues {
  V q, cosArg, sinArg, sinS, cosS;
};

// The stores of SetUpRing that read the library's values: g1, g2, g3 and column 3 (alpha = 0:
// the closed forms, constants).
LANE_FN void SetUpForms(const SetUpValues& t, const M& zero, SetUp& s, V (&K)[6][7], M& bad,
                        M& sure) {
  const V qCos = t.q * t.cosArg, qSin = t.q * t.sinArg;
  s.g1 = StoreSure(1 + qCos, 1 + Abs(qCos), bad, sure);
  s.g2 = StoreSure(1 - qCos, 1 + Abs(qCos), bad, sure);
  s.g3 = StoreSure(qSin, Abs(qSin), bad, sure);
  const V& k = s.k;
  const double sqrt2 = std::sqrt(2.0);
  const V d[6] = {Splat(0),
                  Choose(zero, Splat((1 - kPi / 4) / sqrt2), (1 / k) * t.sinS),
                  Choose(zero, Splat(kPi / (sqrt2 * 4)), t.cosS),
                  Choose(zero, Splat((kPi / 4 + 1) / sqrt2), -k * t.sinS),
                  Choose(zero, Splat((2 - kPi / 4) / sqrt2), -(k * k) * t.cosS),
                  Choose(zero, Splat((-3 - kPi / 4) / sqrt2), k * k * k * t.sinS)};
  M sure3 = ~NoLane();
  for (int i = 1; i <= 5; ++i) K[i][3] = StoreSure(d[i], Abs(d[i]), bad, sure3);
  sure = sure & (sure3 | zero);
}

// SetUpRing in every lane; K is the system, column 6 the right-hand side. Only the lanes in
// `want` (bits `need`) call the library, lib (the others are not used).
LANE_FN void SetUpLanes(const LaneVectorFunctions& lib, const V& alpha, float beta, const M& want,
                        int need, SetUp& s, V (&K)[6][7], M& bad) {
  const double be = beta;
  s.al = Choose(Equal(alpha, 3), Splat(kAlphaInPlaceOf3), alpha);
  const V& al = s.al;
  s.k = Store(Sqrt(al + 1), bad);
  s.c = Store(Sqrt(al + 1 + be), bad);
  s.a = Store(Sqrt((al / 2 + s.c + 1) / 2), bad);
  s.b = Store(Sqrt((s.c - al / 2 - 1) / 2), bad);
  const V& k = s.k;
  const V& c = s.c;
  const V& a = s.a;
  const V& b = s.b;
  const M zero = Equal(al, 0);
  const M general = want & ~zero;
  const int generalBits = Bits(general);

  // k pi / 4 is stored before its sine and cosine.
  const V expArg = -b * kPi * 1.5, arg = a * kPi * 1.5;
  const V sk = StoreWhere(~zero, k * kPi / 4, bad);
  SetUpValues t{Library<Lib::kExp>(lib, expArg, want, need),
                Library<Lib::kCos>(lib, arg, want, need), Library<Lib::kSin>(lib, arg, want, need),
                Library<Lib::kSin>(lib, sk, general, generalBits),
                Library<Lib::kCos>(lib, sk, general, generalBits)};
  M badForms = NoLane(), sure = ~NoLane();
  SetUpForms(t, zero, s, K, badForms, sure);
  if (const int unsure = need & ~Bits(sure); unsure != 0) {
    Scalar<Lib::kExp>(expArg, unsure, t.q);
    Scalar<Lib::kCos>(arg, unsure, t.cosArg);
    Scalar<Lib::kSin>(arg, unsure, t.sinArg);
    Scalar<Lib::kSin>(sk, unsure & generalBits, t.sinS);
    Scalar<Lib::kCos>(sk, unsure & generalBits, t.cosS);
    badForms = NoLane();
    SetUpForms(t, zero, s, K, badForms, sure);
  }
  bad = bad | badForms;
  const V& g1 = s.g1;
  const V& g2 = s.g2;
  const V& g3 = s.g3;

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

// A system of the lanes to be solved: its lanes in `need`, the system K (column 6 the
// right-hand side), the solution X and the lanes' failures.
struct LaneSystem {
  int need = 0;
  V K[6][7];
  V X[6];
  M bad;
};

// SolveRing in every lane of `count` systems, with its test for non-finite entries. Row
// pivoting per lane without a branch: each lane exchanges row j with its own pivot row. A lane
// with a zero pivot goes on with the divisor 1 and is marked (SolveRing stops there). The lanes
// outside `need` take any pivot. The eliminations of the systems are interleaved operation by
// operation: while one waits for its division or rounding, the others compute.
LANE_FN void SolveLanes(LaneSystem* const* systems, int count) {
  for (int j = 1; j <= 4; ++j) {
    for (int g = 0; g < count; ++g) {
      V(&K)[6][7] = systems[g]->K;
      const int need = systems[g]->need;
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
        if ((Bits(Equal(pivot, i)) & need) == need) common = i;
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
      systems[g]->bad = systems[g]->bad | zero;
      K[j][j] = Choose(zero, Splat(1), K[j][j]);
    }
    for (int i = j + 1; i <= 5; ++i) {
      V f[kMaxLaneGroups];
      for (int g = 0; g < count; ++g) {
        V(&K)[6][7] = systems[g]->K;
        f[g] = Float(K[i][j] / K[j][j]);
        K[i][j] = Splat(0);
      }
      for (int col = j + 1; col <= 6; ++col) {
        for (int g = 0; g < count; ++g) {
          V(&K)[6][7] = systems[g]->K;
          K[i][col] = Float(K[i][col] - K[j][col] * f[g]);
        }
      }
    }
  }
  for (int g = 0; g < count; ++g) systems[g]->X[0] = Splat(0);
  for (int i = 5; i >= 1; --i) {
    for (int g = 0; g < count; ++g) {
      LaneSystem& sys = *systems[g];
      V sum = sys.K[i][6];
      for (int col = i + 1; col <= 5; ++col) sum = Float(sum - sys.K[i][col] * sys.X[col]);
      const M zero = Equal(sys.K[i][i], 0);
      sys.bad = sys.bad | zero;
      sys.X[i] = Float(sum / Choose(zero, Splat(1), sys.K[i][i]));
    }
  }
  // A non-finite entry of the reduced system or of the solution.
  for (int g = 0; g < count; ++g) {
    LaneSystem& sys = *systems[g];
    M finite = Finite(sys.X[1]);
    for (int i = 1; i <= 5; ++i) {
      finite = finite & Finite(sys.X[i]);
      for (int col = i; col <= 6; ++col) finite = finite & Finite(sys.K[i][col]);
    }
    sys.bad = sys.bad | ~finite;
  }
}

// SetUpRing and SolveRing for every lane (see SetUpAndSolveLanes).
LANE_FN void SetUpAndSolveInLanes(const float (&alpha)[kLanes], float beta, RingLanes& lanes) {
  constexpr int kAll = (1 << kLanes) - 1;
  SetUp s;
  LaneSystem sys;
  sys.need = kAll;
  sys.bad = NoLane();
  SetUpLanes(VectorFunctionsOfWidth(kWidth), FromFloats(alpha), beta, ~NoLane(), kAll, s, sys.K,
             sys.bad);
  LaneSystem* const systems[] = {&sys};
  SolveLanes(systems, 1);
  const V(&X)[6] = sys.X;
  const M& bad = sys.bad;
  lanes.beta = beta;
  ToFloats(s.al, lanes.alpha);
  ToFloats(s.k, lanes.k);
  ToFloats(s.c, lanes.c);
  ToFloats(s.a, lanes.a);
  ToFloats(s.b, lanes.b);
  ToFloats(s.g1, lanes.g1);
  ToFloats(s.g2, lanes.g2);
  ToFloats(s.g3, lanes.g3);
  for (int i = 0; i <= 5; ++i) ToFloats(X[i], lanes.X[i]);
  ToBools(Bits(bad), lanes.failed);
}

// The upper zone's stores that read cos(k phi) (alpha other than 0), from the load terms m
// and n.
LANE_FN void UpperForms(const V& cosKPhi, const V& k, const V& x3, const V& m, const V& n,
                        V& generalM, V& generalN, M& bad, M& sure) {
  const V t = cosKPhi * x3, t2 = k * k * x3 * cosKPhi;
  generalM = StoreSure(t + m, Abs(t) + Abs(m), bad, sure);
  generalN = StoreSure(n - t2, Abs(n) + Abs(t2), bad, sure);
}

// The library's values of the bedded zone: e^(-b u), e^(-b w), sine and cosine of a u and a w.
struct BeddedValues {
  V eU, eW, cosAU, sinAU, cosAW, sinAW;
};

// The bedded zone's stores that read them: F and G.
LANE_FN void BeddedForms(const BeddedValues& t, V& f, V& gg, M& bad, M& sure) {
  const V f1 = t.eU * t.cosAU, f2 = t.eW * t.cosAW, g1 = t.eU * t.sinAU, g2 = t.eW * t.sinAW;
  f = StoreSure(f1 + f2, Abs(f1) + Abs(f2), bad, sure);
  gg = StoreSure(g1 + g2, Abs(g1) + Abs(g2), bad, sure);
}

// What a step knows before its system is solved: the checks' outcome and the set-up (or the
// shared solution in sys.X).
struct StepState {
  V alpha;
  M active, checkFails, live;
  int need = 0;
  V k, c, a, b;
  LaneSystem sys;
};

// The checks and, without a shared solution, the set-up.
LANE_FN void BeginStep(const LaneVectorFunctions& lib, const SpringlineFrame& fr,
                       const RingSystem* shared, const SpringlineLanes& s, StepState& st) {
  st.alpha = FromFloats(s.alpha);
  st.active = FromBools(s.active);
  // The checks: alpha > alpha-grenz, then d = alpha^2 - 4 beta, rounded to float, >= 0.
  st.checkFails = Greater(st.alpha, Splat(fr.alphaGrenz)) |
                  AtLeast(Float(st.alpha * st.alpha - 4 * double{fr.beta}), 0);
  st.live = st.active & ~st.checkFails;
  st.need = Bits(st.live);
  st.sys.need = st.need;
  st.sys.bad = NoLane();
  if (shared != nullptr) {
    st.k = Splat(shared->k);
    st.c = Splat(shared->c);
    st.a = Splat(shared->a);
    st.b = Splat(shared->b);
    for (int i = 0; i <= 5; ++i) st.sys.X[i] = Splat(shared->X[i]);
  } else {
    SetUp set;
    SetUpLanes(lib, st.alpha, fr.beta, st.live, st.need, set, st.sys.K, st.sys.bad);
    st.k = set.k;
    st.c = set.c;
    st.a = set.a;
    st.b = set.b;
  }
}

// The rest of the step once the system is solved: the coefficients of the lane's zone, the Nt
// of the angle, EvaluatePoint and the convergence test.
LANE_FN void EndStep(const LaneVectorFunctions& lib, const SpringlineFrame& fr, const StepState& st,
                     SpringlineLanes& s) {
  const V& alpha = st.alpha;
  const M& active = st.active;
  const M& checkFails = st.checkFails;
  const M& live = st.live;
  const int need = st.need;
  M bad = st.sys.bad;
  const V &k = st.k, &c = st.c, &a = st.a, &b = st.b;
  const V(&X)[6] = st.sys.X;
  const V &x1 = X[1], &x2 = X[2], &x3 = X[3], &x4 = X[4], &x5 = X[5];

  // The coefficients. The library's functions: in the upper zone cos(k phi) (alpha other
  // than 0), in the bedded zone e^(-b u), e^(-b w) and sine and cosine of a u and a w.
  const V al = Choose(Equal(alpha, 3), Splat(kAlphaInPlaceOf3), alpha);
  const M zero = Equal(al, 0);
  const M bedded = FromBools(s.bedded);
  const int inBedded = Bits(bedded);
  const int general = Bits(~zero);
  const V phi = FromDoubles(s.phi), cosPhi = FromDoubles(s.cosPhi);
  const V sinPhi = FromDoubles(s.sinPhi), cos2Phi = FromDoubles(s.cos2Phi);
  const V u = FromDoubles(s.u), w = FromDoubles(s.w);

  // Only the forms a live lane takes are evaluated; the others' values are never chosen.
  const int upperLanes = need & ~inBedded, beddedLanes = need & inBedded;
  M badUpper = NoLane(), badBedded = NoLane();
  V upperM = Splat(0), upperN = Splat(0), beddedM = Splat(0), beddedN = Splat(0);
  if (upperLanes != 0) {
    // Upper zone, with the load term of the unbedded zone; then by alpha = 0 or not.
    upperM = Store(2 * cos2Phi / ((3 - al) * 12), badUpper);
    upperN = Store(upperM * (-4), badUpper);
    upperM = Store(x1 / (k * k) + upperM + cosPhi * x2, badUpper);
    upperN = Store(upperN - cosPhi * x2, badUpper);
    M badZero = NoLane(), badGeneral = NoLane();
    V zeroM = upperM, zeroN = upperN, generalM = upperM, generalN = upperN;
    if ((upperLanes & ~general) != 0) {
      zeroM = Store(x3 * phi * sinPhi + upperM, badZero);
      zeroN = Store((2 * cosPhi - sinPhi * phi) * x3 + upperN, badZero);
    }
    if (const int generalLanes = upperLanes & general; generalLanes != 0) {
      const V kPhi = k * phi;
      V cosKPhi = Library<Lib::kCos>(lib, kPhi, live & ~bedded & ~zero, generalLanes);
      M sure = ~NoLane();
      UpperForms(cosKPhi, k, x3, upperM, upperN, generalM, generalN, badGeneral, sure);
      if (const int unsure = generalLanes & ~Bits(sure); unsure != 0) {
        Scalar<Lib::kCos>(kPhi, unsure, cosKPhi);
        badGeneral = NoLane();
        UpperForms(cosKPhi, k, x3, upperM, upperN, generalM, generalN, badGeneral, sure);
      }
    }
    upperM = Choose(zero, zeroM, generalM);
    upperN = Choose(zero, zeroN, generalN);
    badUpper = badUpper | Choose(zero, badZero, badGeneral);
  }
  if (beddedLanes != 0) {
    const M want = live & bedded;
    const V bU = -b * u, bW = -b * w, aU = a * u, aW = a * w;
    BeddedValues t{Library<Lib::kExp>(lib, bU, want, beddedLanes),
                   Library<Lib::kExp>(lib, bW, want, beddedLanes),
                   Library<Lib::kCos>(lib, aU, want, beddedLanes),
                   Library<Lib::kSin>(lib, aU, want, beddedLanes),
                   Library<Lib::kCos>(lib, aW, want, beddedLanes),
                   Library<Lib::kSin>(lib, aW, want, beddedLanes)};
    V f, gg;
    M sure = ~NoLane();
    BeddedForms(t, f, gg, badBedded, sure);
    if (const int unsure = beddedLanes & ~Bits(sure); unsure != 0) {
      Scalar<Lib::kExp>(bU, unsure, t.eU);
      Scalar<Lib::kExp>(bW, unsure, t.eW);
      Scalar<Lib::kCos>(aU, unsure, t.cosAU);
      Scalar<Lib::kSin>(aU, unsure, t.sinAU);
      Scalar<Lib::kCos>(aW, unsure, t.cosAW);
      Scalar<Lib::kSin>(aW, unsure, t.sinAW);
      badBedded = NoLane();
      BeddedForms(t, f, gg, badBedded, sure);
    }
    const V den = (9 - 3 * alpha + double{fr.beta}) * 4;
    const V a2b2 = a * a - b * b;
    beddedM = Store(x1 / (c * c) + x4 * f + x5 * gg, badBedded);
    beddedM = Store(2 * cos2Phi / den + beddedM, badBedded);
    if (fr.curvature == Curvature::kTrue) {
      beddedN = Store(-x4 * (a2b2 * f - 2 * b * a * gg), badBedded);
      beddedN = Store(beddedN - (2 * b * a * f + a2b2 * gg) * x5, badBedded);
    } else {
      beddedN = Store(-x4 * (a2b2 * f + 2 * b * a * gg), badBedded);
      beddedN = Store(beddedN - (2 * b * a * f - a2b2 * gg) * x5, badBedded);
    }
    beddedN = Store(beddedN - 8 * cos2Phi / den, badBedded);
  }

  const V m = Choose(bedded, beddedM, upperM);
  const V n = Choose(bedded, beddedN, upperN);
  bad = bad | Choose(bedded, badBedded, badUpper);

  // Nt of the angle and the point forces. The constants of the load case are formed once, as
  // EvaluatePoint forms them at every point; the quotient's divisor is checked once.
  const double r = fr.ring.r, p = fr.p, rr = r * r;
  const V nt = Store(double{fr.pT1} * r / 2 * cos2Phi, bad);
  const V pointM = Store(-(n + m) * p * rr, bad);
  const V nr = Store((-n - (alpha + 1) * m + x1) * p * r, bad);
  const V n0 = Store(Splat(-double{fr.pR0} * r), bad);
  const V sum = Store(n0 + nt + nr + double{fr.pI} * r, bad);
  const double divisor = double{fr.ring.e} * fr.ring.iTank;
  V next;
  if (divisor == 0) {
    bad = ~NoLane();
    next = Splat(0);
  } else {
    next = Store(-1.5 * sum * rr / divisor, bad);
  }
  // Tension (and a zero force) leaves alpha at +0.
  const V newAlpha = Keep(Greater(next, Splat(0)), next);
  const M goesOn = Greater(Abs(newAlpha - alpha), 0.0001 * newAlpha);

  ToFloats(pointM, s.m);
  ToFloats(n0, s.n0);
  ToFloats(nt, s.nt);
  ToFloats(nr, s.nr);
  ToFloats(sum, s.n);
  ToFloats(Choose(live, newAlpha, alpha), s.alpha);
  ToBools(Bits(active & checkFails), s.checkFailed);
  ToBools(Bits(live & bad), s.failed);
  ToBools(Bits(live & ~goesOn), s.converged);
}

// One step of the springline search in every lane (see StepSpringlineLanes): CheckRing,
// SetUpRing and SolveRing (or the shared solution), UpperZoneCoefficients or
// BeddedZoneCoefficients by the lane's zone, the Nt of the angle, EvaluatePoint and the
// convergence test.
LANE_FN void StepInLanes(const SpringlineFrame& fr, const RingSystem* shared, SpringlineLanes& s) {
  const LaneVectorFunctions& lib = VectorFunctionsOfWidth(kWidth);
  StepState st;
  BeginStep(lib, fr, shared, s, st);
  if (shared == nullptr) {
    LaneSystem* const systems[] = {&st.sys};
    SolveLanes(systems, 1);
  }
  EndStep(lib, fr, st, s);
}

// One step of every group (StepSpringlineGroupsWith), up to kMaxLaneGroups at a time: their
// systems solved side by side.
LANE_FN void StepGroups(std::span<const SpringlineGroup> groups) {
  const LaneVectorFunctions& lib = VectorFunctionsOfWidth(kWidth);
  for (std::size_t from = 0; from < groups.size(); from += kMaxLaneGroups) {
    const std::size_t count = std::min<std::size_t>(kMaxLaneGroups, groups.size() - from);
    StepState st[kMaxLaneGroups];
    LaneSystem* systems[kMaxLaneGroups];
    int solving = 0;
    for (std::size_t g = 0; g < count; ++g) {
      const SpringlineGroup& group = groups[from + g];
      BeginStep(lib, *group.frame, group.shared, *group.lanes, st[g]);
      if (group.shared == nullptr) systems[solving++] = &st[g].sys;
    }
    SolveLanes(systems, solving);
    for (std::size_t g = 0; g < count; ++g) {
      const SpringlineGroup& group = groups[from + g];
      EndStep(lib, *group.frame, st[g], *group.lanes);
    }
  }
}

#undef LANE_FN

}  // namespace
}  // namespace mulvorak
