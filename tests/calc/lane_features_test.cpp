// The lanes ask the processor themselves which builds it runs (two cpuid leaves and the saved
// registers); the answer must be the compiler's own, or a lane build would run where it
// cannot, or be left out where it could.
#include <gtest/gtest.h>

#include "calc/ring_lanes.hpp"

namespace mulvorak {
namespace {

TEST(LaneFeatures, AreTheCompilersAnswers) {
  __builtin_cpu_init();
  EXPECT_TRUE(HasLaneKernel(LaneKernel::kSse2));
  EXPECT_EQ(HasLaneKernel(LaneKernel::kAvx), __builtin_cpu_supports("avx") != 0);
  EXPECT_EQ(HasLaneKernel(LaneKernel::kAvx512),
            __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512dq") != 0);
}

}  // namespace
}  // namespace mulvorak
