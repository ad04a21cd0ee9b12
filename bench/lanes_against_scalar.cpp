// The lanes against the straightforward computation over many generated tanks: every
// operating load case of every tank computed both ways (the springline angles in lanes with
// the library's vector functions, and one angle after the other with its scalar functions,
// every set-up anew; the three operating load cases of a tank side by side, as a calculation
// computes them), every stored value and the ring profile compared bit for bit, and a
// failure compared by its kind and numbers. Too long for the test suite; run by hand:
//
//   mulvorak_lanes_check [TANKS [THREADS]]      (100000 tanks, 4 threads by default)
//
// Every build of the lanes the processor has is tried in turn, tank by tank. The exit status
// is 0 when every result is the same, 1 otherwise (the first differences are listed).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "calc/lane_kernel.hpp"
#include "calc/load_case.hpp"
#include "common/example_tank.hpp"
#include "data/working_values.hpp"

namespace {

using namespace mulvorak;

// Every number of a result, the ring profile with it.
std::vector<float> Numbers(const LoadCaseResult& r) {
  const Pressures& p = r.pressures;
  std::vector<float> v = {p.pEG,
                          p.pErd,
                          p.pWF,
                          p.pWU,
                          p.pW45,
                          p.pGwS,
                          p.pF,
                          p.pS,
                          p.pU,
                          p.pV,
                          p.pH,
                          p.pT1,
                          p.pR0FU,
                          p.pR1FU,
                          p.pR0SU,
                          p.pR1SU,
                          p.pAB,
                          p.pAP,
                          p.iTank,
                          p.beta,
                          p.alphaGrenz,
                          p.pSohle,
                          r.pI,
                          r.alphaF,
                          r.alphaS,
                          r.alphaU,
                          r.mF,
                          r.nF,
                          r.n0F,
                          r.ntF,
                          r.nrF,
                          r.mS,
                          r.nS,
                          r.n0S,
                          r.ntS,
                          r.nrS,
                          r.mU,
                          r.zugehNU,
                          r.n0U,
                          r.ntU,
                          r.nrU,
                          r.wF,
                          p.pFirstUlme,
                          static_cast<float>(r.fiMU),
                          static_cast<float>(r.mUIsMin),
                          static_cast<float>(r.cycles),
                          static_cast<float>(r.maxSteps),
                          r.systemAlphaF,
                          r.systemAlphaS,
                          r.bottomAlphaS,
                          r.systemAlphaU,
                          r.pointAlphaU};
  for (const RingPoint& point : r.ring) {
    v.insert(v.end(), {static_cast<float>(point.angle), point.m, point.n, point.alpha});
  }
  return v;
}

bool Same(const LoadCaseOutcome& a, const LoadCaseOutcome& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a.has_value()) {
    const CalcFailure &x = a.error(), &y = b.error();
    return x.kind == y.kind && std::memcmp(&x.value, &y.value, sizeof x.value) == 0 &&
           std::memcmp(&x.limit, &y.limit, sizeof x.limit) == 0;
  }
  const std::vector<float> x = Numbers(a.value()), y = Numbers(b.value());
  return std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
}

// Tank `index`: the example tank with radius, wall, cover, ground water, soil, pressures,
// N-variabel and the form of the curvature drawn over the ranges the masks let through.
WorkingValues GeneratedTank(unsigned index) {
  std::mt19937 rng(index);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto uniform = [&](double lo, double hi) {
    return static_cast<float>(lo + (hi - lo) * unit(rng));
  };
  WorkingValues in = testing::ExampleTank();
  in.rI = uniform(400, 3500);
  in.d = 2 * in.rI;
  in.tI = uniform(3, 30);
  in.tEffI = static_cast<float>(double{in.tI} - in.c1I - in.c2I);
  in.hF = uniform(300, 5000);
  in.hGw = unit(rng) < 0.3 ? uniform(0, in.hF + in.d) : 0.0f;
  in.lambdaBetr = uniform(0.2, 1.0);
  in.eS = uniform(0.5, 60);
  in.pB = unit(rng) < 0.3 ? 0.0f : uniform(0, 0.1);
  in.pP = unit(rng) < 0.3 ? 0.0f : uniform(0, 0.15);
  const char modes[] = {' ', 'U', 'F', 'S'};
  in.nVariabel = modes[rng() % 4];
  in.originalCurvature = unit(rng) < 0.2;
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned tanks = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10))
                                  : 100000;
  const unsigned threads = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 4;
  std::vector<LaneKernel> kernels;
  for (LaneKernel k : {LaneKernel::kSse2, LaneKernel::kAvx, LaneKernel::kAvx512})
    if (HasLaneKernel(k)) kernels.push_back(k);

  std::atomic<unsigned> next{0};
  std::atomic<long> cases{0}, passed{0}, differ{0};
  std::mutex print;
  const auto work = [&] {
    for (unsigned t = next++; t < tanks; t = next++) {
      const WorkingValues in = GeneratedTank(t);
      const LaneKernel kernel = kernels[t % kernels.size()];
      // The three operating load cases side by side, as a calculation computes them.
      const float pIs[] = {in.pB, 0.0f, in.pP};
      LoadCaseOptions lanes, straight;
      lanes.kernel = kernel;
      straight.sideBySide = false;
      const std::vector<LoadCaseOutcome> side = ComputeLoadCasesWith(in, pIs, lanes);
      for (int c = 0; c < 3; ++c) {
        const float pI = pIs[c];
        const LoadCaseOutcome& got = side[c];
        const LoadCaseOutcome want = ComputeLoadCaseWith(in, pI, straight);
        ++cases;
        passed += want.has_value();
        if (!Same(got, want)) {
          const std::lock_guard<std::mutex> lock(print);
          if (++differ <= 20) {
            std::printf("tank %u, p-i %.9g, lanes build %d: the results differ\n", t, pI,
                        static_cast<int>(kernel));
          }
        }
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
  for (std::thread& th : pool) th.join();
  std::printf(
      "%u tanks, %ld load cases (%ld computed to the end, the rest failing alike), "
      "%ld differ\n",
      tanks, cases.load(), passed.load(), differ.load());
  return differ == 0 ? 0 : 1;
}
