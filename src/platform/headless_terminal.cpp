/*
 * Replays a prepared list of keys, one per read, ignoring the screen.
 */
#include <string_view>
#include <vector>

#include "platform/terminal.hpp"

namespace mulvorak {

std::vector<Key> keys::Type(std::string_view cp437) {
  std::vector<Key> out;
  // Without the cast, bytes from 0x80 up turn negative where char is signed.
  for (char c : cp437) out.push_back(Char(static_cast<unsigned char>(c)));
  return out;
}

Key HeadlessTerminal::ReadKey(const Screen&) {
  // Throws before keysRead or next_ moves, so a failed read counts nothing.
  if (next_ >= script_.size()) throw KeyScriptExhausted();
  ++keysRead;
  return script_[next_++];
}

}  // namespace mulvorak
