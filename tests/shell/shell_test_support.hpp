// Helpers of the shell's tests: a fresh program state with a fixed date, key scripts,
// running the dialogue until its key script runs out, and the output of a shell command.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/example_tank.hpp"
#include "common/temp_dir.hpp"
#include "data/data_file.hpp"
#include "platform/screen.hpp"
#include "platform/terminal.hpp"
#include "screens/program_state.hpp"
#include "shell/batch.hpp"
#include "shell/dialogue.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak::testing {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a shell command writes to standard output (empty when it cannot be started).
inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// What one command line of the batch mode gave: its exit status and both outputs.
struct CallResult {
  int status = -1;
  std::string out, err;
};

// Runs "mulvorak ARGS..." in the process, as main would, in env's folder.
inline CallResult CallCommandLine(std::vector<std::string> args, const BatchEnvironment& env) {
  args.insert(args.begin(), "mulvorak");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  CallResult r;
  r.status = RunCommandLine(static_cast<int>(args.size()), argv.data(), env, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The same in folder dir on a fixed date.
inline CallResult CallCommandLine(const std::filesystem::path& dir, std::vector<std::string> args,
                                  const std::string& today = "01.02.2003") {
  BatchEnvironment env;
  env.directory = dir;
  env.today = today;
  return CallCommandLine(std::move(args), env);
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The lines a data file's bytes hold.
inline LineArray Lines(const std::string& bytes) {
  LineArray lines;
  ReadDataFile(bytes, lines);
  return lines;
}

// The bytes of a data file of n lines, "line k" in line k unless lines says otherwise.
inline std::string DataFileBytes(int n,
                                 const std::vector<std::pair<int, std::string>>& lines = {}) {
  std::string bytes;
  for (int k = 1; k <= n; ++k) {
    std::string text = "line " + std::to_string(k);
    for (const auto& [line, t] : lines)
      if (line == k) text = t;
    bytes += "\"" + text + "\"\r\n";
  }
  return bytes;
}

inline ProgramState MakeState(const std::filesystem::path& directory) {
  ProgramState state;
  state.today = "05.03.2007";
  state.directory = directory;
  return state;
}

// Keys: text typed in code page 437, and the keys of the description.
inline std::vector<Key> Type(const std::string& text) { return keys::Type(text); }
inline std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline std::vector<Key> operator+(std::vector<Key> a, Key b) {
  a.push_back(b);
  return a;
}

// The start mask filled from field 1: project, position, method, then either an existing
// name (field 4) or a new name (field 5), accepted by Enter in field 5. Typing overwrites
// from position 1; a field left "" is passed with Enter.
inline std::vector<Key> FillStartMask(const std::string& project, const std::string& position,
                                      const std::string& method, const std::string& existing,
                                      const std::string& fresh) {
  return Type(project) + keys::kEnter + Type(position) + keys::kEnter + Type(method) +
         keys::kEnter + Type(existing) + keys::kEnter + Type(fresh) + keys::kEnter;
}

// The dialogue as far as its key script goes. outcome is empty when the script ran out,
// that is, when the dialogue was still waiting for a key; the screen shows that moment.
struct ScriptRun {
  std::optional<DialogueOutcome> outcome;
  int keysRead = 0;
};

inline ScriptRun RunScript(Console& console, HeadlessTerminal& terminal, ProgramState& state,
                           const DialogueParts& parts = DefaultDialogueParts()) {
  ScriptRun run;
  try {
    run.outcome = RunDialogue(console, state, parts);
  } catch (const KeyScriptExhausted&) {
  }
  run.keysRead = terminal.keysRead;
  return run;
}

// A calculation that draws nothing and leaves the codes of a script in turn, recording how
// often it ran; the report stand-in likewise.
struct ScriptedCodes {
  std::vector<ResultCode> codes;
  std::size_t next = 0;
  int calls = 0;
  ResultCode operator()(ProgramState& state) {
    ++calls;
    if (next >= codes.size()) throw KeyScriptExhausted();
    return state.resultCode = codes[next++];
  }
};

// Keeps a copy of the screen as it was each time a key was waited for.
class RecordingTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  Key ReadKey(const Screen& screen) override {
    screens.push_back(screen);
    return HeadlessTerminal::ReadKey(screen);
  }
  std::vector<Screen> screens;  // screens[k]: the screen when key k (from 0) was waited for
};

// The dispatch with scripted stand-ins for the calculation and the report.
struct ScriptedParts {
  ScriptedCodes calculation, report;
  std::function<void(Console&, ProgramState&)> beforeCalculation;  // e.g. throw a failure
  DialogueParts Parts() {
    return {[this](Console& console, ProgramState& state) {
              if (beforeCalculation) beforeCalculation(console, state);
              return calculation(state);
            },
            [this](Console&, ProgramState& state) { return report(state); }};
  }
};

inline bool AllAttrs(const Screen& screen, int row, int col, int width, unsigned char attr) {
  for (int c = col; c < col + width; ++c)
    if (screen.At(row, c).attr != attr) return false;
  return true;
}

inline std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The plain example tank as its input file holds it.
inline std::string ExampleTankBytes() { return WriteDataFile(PlainExampleTankLines()); }

// The attributes of the colour pairs, for assertions on screen cells.
constexpr unsigned char Attr(ColourPair pair) { return MakeAttr(pair.fg, pair.bg); }
inline constexpr unsigned char kEmphasis = Attr(kInputEmphasis);
inline constexpr unsigned char kInput = Attr(kInputColours);
inline constexpr unsigned char kField = Attr(kFieldColours);
inline constexpr unsigned char kBlack = Attr(kClearColours);

// A whole dialogue in a fresh program state and a temporary folder, run by a key script with
// stand-ins for the calculation and the report.
class ShellDialogueTest : public ::testing::Test {
 protected:
  ScriptRun Start(const std::vector<Key>& script) {
    terminal.Push(script);
    return RunScript(console, terminal, state, parts.Parts());
  }
  std::string Text(int row, int col, int width) const {
    return console.screen.TextAt(row, col, width);
  }

  TempDir dir;
  ProgramState state = MakeState(dir.path());
  RecordingTerminal terminal;
  Console console{terminal};
  ScriptedParts parts;
};

}  // namespace mulvorak::testing
