/*
 * Hashes a byte string through Nettle functions looked up at run time and returns the digest as
 * hex text. A library or symbol that cannot be found surfaces as a std::runtime_error from
 * Sha256Hex.
 */
#include "data/digest.hpp"

#include <dlfcn.h>
#include <nettle/sha2.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/shared_library.hpp"

namespace mulvorak {

namespace {

// Nettle's SHA-256, opened by the first digest (a report's cover), not when the program
// starts: a call that prints no report never maps the library.
struct Sha256Functions {
  // decltype does not evaluate its operand, so the header supplies the signatures without a
  // link-time reference to the library.
  decltype(&::nettle_sha256_init) init = nullptr;
  decltype(&::nettle_sha256_update) update = nullptr;
  decltype(&::nettle_sha256_digest) digest = nullptr;
};

constexpr const char* kNettleLibrary = "libnettle.so.8";

const Sha256Functions& Nettle() {
  // Initialised once, by the first call that succeeds: a throw leaves the static unset and the
  // next call tries again. The handle is not closed, which keeps the pointers valid.
  static const Sha256Functions functions = [] {
    std::string error;
    void* library =
        OpenSharedLibrary(kNettleLibrary, "gibt es keine Prüfsumme der Eingabe-Datei", error);
    if (!library) throw std::runtime_error(error);
    Sha256Functions found;
    found.init = reinterpret_cast<decltype(found.init)>(dlsym(library, "nettle_sha256_init"));
    found.update = reinterpret_cast<decltype(found.update)>(dlsym(library, "nettle_sha256_update"));
    found.digest = reinterpret_cast<decltype(found.digest)>(dlsym(library, "nettle_sha256_digest"));
    if (!found.init || !found.update || !found.digest)
      throw std::runtime_error(std::string(kNettleLibrary) + ": SHA-256 fehlt");
    return found;
  }();
  return functions;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  const Sha256Functions& sha256 = Nettle();
  sha256_ctx context;
  sha256.init(&context);
  sha256.update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256.digest(&context, SHA256_DIGEST_SIZE, digest);
  constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t b : digest) {
    // High nibble first, leading zeros kept: 0x0f gives "0f", so 32 bytes make 64 digits.
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return hex;
}

}  // namespace mulvorak
