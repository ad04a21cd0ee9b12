// glibc's vector exp, sin and cos (libmvec, part of the C library's package), which the lanes
// call a whole register at a time: opened when the first lane needs them, not when the
// program starts, so a call that computes nothing never maps the library.
#pragma once

namespace mulvorak {

// The functions of the x86-64 vector ABI for one register width: 2 doubles (SSE2), 4 (AVX)
// or 8 (AVX-512), each taking and returning a register. All null where the library or one
// of its functions is missing: the lanes then call the scalar functions.
struct LaneVectorFunctions {
  void* exp = nullptr;
  void* sin = nullptr;
  void* cos = nullptr;
};
const LaneVectorFunctions& VectorFunctionsOfWidth(int width);

}  // namespace mulvorak
