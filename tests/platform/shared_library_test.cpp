// The libraries the program opens when it first needs them: those its package depends on open,
// and one that is missing is named, with what the call cannot do without it and the loader's
// reason, in the words the commands print.
#include "platform/shared_library.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/curses_library.hpp"

namespace mulvorak {
namespace {

TEST(SharedLibrary, OpensThePackagesLibrariesAndNamesAMissingOne) {
  for (const char* library :
       {"libcairo.so.2", "libfontconfig.so.1", kCursesLibrary, "libnettle.so.8"}) {
    std::string error;
    EXPECT_NE(OpenSharedLibrary(library, "geht es nicht", error), nullptr) << library;
    EXPECT_EQ(error, "") << library;
  }
  std::string error;
  EXPECT_EQ(OpenSharedLibrary("libmulvorak-fehlt.so.1", "entsteht kein PDF, PNG oder SVG", error),
            nullptr);
  EXPECT_THAT(error, testing::StartsWith("die Bibliothek libmulvorak-fehlt.so.1 fehlt; ohne sie "
                                         "entsteht kein PDF, PNG oder SVG (libmulvorak-fehlt.so.1: "
                                         "cannot open shared object file"));
}

}  // namespace
}  // namespace mulvorak
