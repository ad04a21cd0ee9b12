/*
 * Loads a library with dlopen, resolving its symbols at once and keeping them local; on failure it
 * fills the error text and returns null.
 */
#include "platform/shared_library.hpp"

#include <dlfcn.h>

namespace mulvorak {

void* OpenSharedLibrary(const char* library, std::string_view without, std::string& error) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    error = std::string("die Bibliothek ") + library + " fehlt; ohne sie " + std::string(without) +
            " (" + (reason ? reason : library) + ")";
  }
  return handle;
}

}  // namespace mulvorak
