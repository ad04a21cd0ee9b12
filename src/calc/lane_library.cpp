#include "calc/lane_library.hpp"

#include <dlfcn.h>

namespace mulvorak {

namespace {

constexpr const char* kVectorLibrary = "libmvec.so.1";

// The functions of one width by their names in the vector ABI (b: SSE2, d: AVX2, e: AVX-512).
LaneVectorFunctions Open(void* library, const char* exp, const char* sin, const char* cos) {
  LaneVectorFunctions f{dlsym(library, exp), dlsym(library, sin), dlsym(library, cos)};
  if (!f.exp || !f.sin || !f.cos) return {};
  return f;
}

}  // namespace

const LaneVectorFunctions& VectorFunctionsOfWidth(int width) {
  struct Widths {
    LaneVectorFunctions two, four, eight;
  };
  static const Widths widths = [] {
    void* library = dlopen(kVectorLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return Widths{};
    return Widths{Open(library, "_ZGVbN2v_exp", "_ZGVbN2v_sin", "_ZGVbN2v_cos"),
                  Open(library, "_ZGVdN4v_exp", "_ZGVdN4v_sin", "_ZGVdN4v_cos"),
                  Open(library, "_ZGVeN8v_exp", "_ZGVeN8v_sin", "_ZGVeN8v_cos")};
  }();
  return width == 8 ? widths.eight : width == 4 ? widths.four : widths.two;
}

}  // namespace mulvorak
