// The builds of the lanes (ring_lanes.hpp): SSE2 (every x86-64 processor), AVX and AVX-512,
// which give the same bits; the widest the processor has is taken unless a caller (the
// tests, the benchmarks) names one.
#pragma once

namespace mulvorak {

enum class LaneKernel { kSse2, kAvx, kAvx512 };
bool HasLaneKernel(LaneKernel kernel);
// The widest build the processor has.
LaneKernel WidestLaneKernel();

}  // namespace mulvorak
