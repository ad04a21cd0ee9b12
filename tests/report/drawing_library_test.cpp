// cairo and fontconfig are opened by name when the first PDF or picture is made; a library
// that is not there is named in the words the drawing commands print.
#include "report/drawing_library.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace mulvorak {
namespace {

TEST(DrawingLibrary, OpensTheInstalledLibrariesAndNamesAMissingOne) {
  for (const char* library : {kCairoLibrary, kFontconfigLibrary}) {
    std::string error;
    EXPECT_NE(OpenDrawingLibrary(library, error), nullptr) << library;
    EXPECT_EQ(error, "") << library;
  }
  std::string error;
  EXPECT_EQ(OpenDrawingLibrary("libmulvorak-fehlt.so.1", error), nullptr);
  EXPECT_THAT(error, testing::StartsWith("die Zeichenbibliothek libmulvorak-fehlt.so.1 fehlt; "
                                         "ohne sie entsteht kein PDF, PNG oder SVG ("));
  EXPECT_THAT(error, testing::HasSubstr("libmulvorak-fehlt.so.1: cannot open shared object file"));
}

}  // namespace
}  // namespace mulvorak
