// A library the program opens when it first needs it (dlopen), not when it starts: cairo and
// fontconfig for drawing, ncurses for the dialogue, Nettle for a report's digest. A batch call
// that needs none of them never maps them.
#pragma once

#include <string>
#include <string_view>

namespace mulvorak {

// Opens `library` (the name its package gives it, libfoo.so.N). Nothing, and in `error` the
// German message "die Bibliothek … fehlt; ohne sie `without` (the loader's reason)", when it
// cannot be opened.
void* OpenSharedLibrary(const char* library, std::string_view without, std::string& error);

}  // namespace mulvorak
