// The keyboard and display behind the screen grid: a terminal backend shows the grid, waits
// for keys and sounds the bell. Key codes are those of the PC keyboard: a character code
// (0 for an extended key) and an extended code (0 for an ordinary key).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen.hpp"

namespace mulvorak {

struct Key {
  int ch = 0;   // character code, code page 437; 0 for an extended key
  int ext = 0;  // extended code (F1 = 59 ... F9 = 67, Home 71, ...); 0 for an ordinary key
  bool operator==(const Key&) const = default;
};

namespace keys {
constexpr Key kBackspace{8, 0}, kTab{9, 0}, kEnter{13, 0}, kEsc{27, 0};
constexpr Key kShiftTab{0, 15}, kHome{0, 71}, kUp{0, 72}, kPgUp{0, 73}, kLeft{0, 75}, kRight{0, 77},
    kEnd{0, 79}, kDown{0, 80}, kPgDn{0, 81}, kIns{0, 82}, kDel{0, 83};
constexpr Key kKeypad5{0, 76};  // the middle key of the keypad, which the program does not use
// F1..F10 are 59..68; F11, F12 are 133, 134.
constexpr Key F(int n) { return Key{0, n <= 10 ? 58 + n : 122 + n}; }
// Fn held with Shift, Ctrl or Alt: F1..F10 count up from 84, 94 and 104, F11 and F12 from
// 135, 137 and 139.
enum class Held { kShift, kCtrl, kAlt };
constexpr Key F(int n, Held held) {
  const int i = static_cast<int>(held);
  return Key{0, n <= 10 ? 84 + 10 * i + n - 1 : 135 + 2 * i + n - 11};
}
// n for the function key Fn (1 to 12), 0 for any other key.
constexpr int FunctionKeyNumber(Key key) {
  for (int n = 1; n <= 12; ++n)
    if (key == F(n)) return n;
  return 0;
}
constexpr Key Char(unsigned char c) { return Key{c, 0}; }
// One ordinary key per byte of a code page 437 text.
std::vector<Key> Type(std::string_view cp437);
}  // namespace keys

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen, then waits for one key and removes it from the input.
  virtual Key ReadKey(const Screen& screen) = 0;
  // Shows the screen now (for example before the program ends with a message on it).
  virtual void Present(const Screen& screen) = 0;
  // The refusal signal of the field editor; must not change the screen.
  virtual void Bell() = 0;
  // A key typed meanwhile, without waiting (while the program waits for something else, such
  // as a print command); nothing when none was typed. Without a keyboard of its own: none.
  virtual std::optional<Key> PollKey() { return std::nullopt; }
};

// Thrown by the headless terminal when a test's key script has run out.
struct KeyScriptExhausted : std::runtime_error {
  KeyScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// Keys from a script, the grid left readable: tests drive whole dialogues with it.
class HeadlessTerminal : public Terminal {
 public:
  HeadlessTerminal() = default;
  explicit HeadlessTerminal(std::vector<Key> script) : script_(std::move(script)) {}
  void Push(Key key) { script_.push_back(key); }
  void Push(const std::vector<Key>& keys) {
    script_.insert(script_.end(), keys.begin(), keys.end());
  }

  Key ReadKey(const Screen& screen) override;
  void Present(const Screen&) override { ++presents; }
  void Bell() override { ++bells; }

  std::size_t Remaining() const { return script_.size() - next_; }
  int bells = 0;
  int presents = 0;
  int keysRead = 0;

 private:
  std::vector<Key> script_;
  std::size_t next_ = 0;
};

// The screen and its terminal, handed to every part of the dialogue.
struct Console {
  Screen screen;
  Terminal& terminal;
  explicit Console(Terminal& t) : terminal(t) {}
  Key ReadKey() {
    const Key key = terminal.ReadKey(screen);
    if (afterNextKey) std::exchange(afterNextKey, nullptr)();
    return key;
  }
  void Bell() { terminal.Bell(); }
  void Present() { terminal.Present(screen); }

  // While a field editor runs: the caller's texts it edits, and what an acceptance would
  // hand back right now. Read when the program is ended in the middle of an edit, so that a
  // value typed but not yet accepted is kept as well.
  struct OpenEdit {
    const std::vector<std::string>* edited = nullptr;
    std::function<std::vector<std::string>()> current;
  } openEdit;

  // Runs once, right after the next key has been read: removes a notice that stays on the
  // screen until the user goes on (" Gespeichert: ... ").
  std::function<void()> afterNextKey;
};

}  // namespace mulvorak
