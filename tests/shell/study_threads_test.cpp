// A study without --threads starts the threads its caller set, or, where main left 0, as many
// as the CPUs the process may use: main no longer asks at the start of every call.
#include <gtest/gtest.h>

#include "platform/usable_cpus.hpp"
#include "shell/batch.hpp"

namespace mulvorak {
namespace {

TEST(StudyThreads, AreTheCallersOrTheUsableCpus) {
  BatchEnvironment env;
  EXPECT_EQ(StudyThreads(env), 1);  // a test's environment: one thread
  env.threads = 3;
  EXPECT_EQ(StudyThreads(env), 3);
  env.threads = 0;
  EXPECT_EQ(StudyThreads(env), UsableCpus());
}

}  // namespace
}  // namespace mulvorak
