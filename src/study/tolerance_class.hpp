// How wide a verification case's tolerance may be: each expected value and each law belongs to
// a tolerance class whose width follows from where its numbers come from, so that a case file
// cannot pass by a tolerance widened beyond its reason.
#pragma once

#include <optional>
#include <string>

#include "study/verification_case.hpp"

namespace mulvorak {

// The class of an expected value: half a unit of the last digit the expected value is written
// with (a value read off a printed page), or the precision of its computation, whichever is
// wider: 0.01 % (the end of the alpha iteration), 0.15 % for a value of the second solution
// of the ring (its mesh), 1 for an angle (the springline search's grid of 1°). The allowed
// deviation, and the class's words.
double ValueClassAllowed(const ExpectedValue& value);
inline constexpr const char* kValueClassWords =
    "halbe Einheit der letzten Stelle des Sollwerts, 0.01 % der Rechnung, 0.15 % der zweiten "
    "Lösung, 1° eines Winkels";

// The widest tolerance of a law in percent: the iteration's end (alpha aus N, 45°: 0.01 %),
// single precision (the normal force's parts: 0.001 %), the second solutions of the ring
// (0.15 %, the transition 0.05 %), a continuum model (FE, 2 %: its mesh and its own bedding).
double LawClassPercent(const std::string& law);

// Why a line of the case has a tolerance wider than its class ("NB M-F: Toleranz ± 5 weiter
// als ihre Klasse (± 0.5: ...)"), or nothing when every line keeps to its class.
std::optional<std::string> WiderThanItsClass(const VerificationCase& c);

}  // namespace mulvorak
