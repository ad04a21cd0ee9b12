// The constants the computation shares.
#pragma once

namespace mulvorak {

inline constexpr double kPi = 3.14159265359;  // pi, the double constant of every formula

}  // namespace mulvorak
