// The SHA-256 digest of a file's bytes (Nettle), as the report's cover names the input file
// it was computed from: a checking engineer compares it with `sha256sum NAME.ZUB`.
#pragma once

#include <string>
#include <string_view>

namespace mulvorak {

// The 64 lower-case hex digits of the SHA-256 of `bytes`.
std::string Sha256Hex(std::string_view bytes);

}  // namespace mulvorak
