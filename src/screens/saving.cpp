#include "screens/saving.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "data/blanks.hpp"
#include "data/mask_checks.hpp"
#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/screen_areas.hpp"

namespace mulvorak {

namespace {

constexpr int kMessageRow = 21;
constexpr std::string_view kSaveFailed = " Speichern nicht m\x94glich: ";
constexpr std::string_view kBadNameReason = "ung\x81ltiger Dateiname";
constexpr std::string_view kLeaveQuestion =
    " Eingaben ge\x84ndert: speichern (j), verwerfen (n), zur\x81"
    "ck (Esc)? ";

// Where a row-21 message of this width starts: column 7, or further left so that it ends by
// column 80.
int MessageColumn(int width) {
  return 7 + width - 1 <= Screen::kCols ? 7 : Screen::kCols - width + 1;
}

std::string Fitted(std::string_view text) {
  return std::string(text.substr(0, static_cast<std::size_t>(Screen::kCols)));
}

std::string Cp437Name(const std::filesystem::path& path) {
  return Utf8ToCp437(path.filename().string());
}

// A notice still waiting for the next key goes before anything else is shown on its row, so
// that nothing puts it back later.
void RemovePendingNotice(Console& console) {
  if (console.afterNextKey) std::exchange(console.afterNextKey, nullptr)();
}

}  // namespace

void ShowFailureUntilKey(Console& console, std::string_view text) {
  RemovePendingNotice(console);
  Screen& screen = console.screen;
  const unsigned char callerColours = screen.Attr();
  const std::string message = Fitted(text);
  const int width = static_cast<int>(message.size());
  const int col = MessageColumn(width);
  SetColours(screen, kInputEmphasis);
  SaveScreenArea(screen, kMessageRow, col, width, 1);
  screen.Write(kMessageRow, col, message);
  console.ReadKey();
  RestoreScreenArea(screen);
  screen.SetAttr(callerColours);
}

void ShowNoticeUntilNextKey(Console& console, std::string_view text) {
  RemovePendingNotice(console);  // an older notice
  Screen& screen = console.screen;
  const unsigned char callerColours = screen.Attr();
  const std::string message = Fitted(text);
  const int width = static_cast<int>(message.size());
  const int col = MessageColumn(width);
  std::vector<Cell> under;
  for (int c = col; c < col + width; ++c) under.push_back(screen.At(kMessageRow, c));
  SetColours(screen, kInputEmphasis);
  screen.Write(kMessageRow, col, message);
  std::vector<Cell> shown;
  for (int c = col; c < col + width; ++c) shown.push_back(screen.At(kMessageRow, c));
  screen.SetAttr(callerColours);
  console.afterNextKey = [&screen, col, under, shown] {
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const Cell now = screen.At(kMessageRow, col + static_cast<int>(i));
      if (now.ch != shown[i].ch || now.attr != shown[i].attr) return;  // drawn anew meanwhile
    }
    for (std::size_t i = 0; i < under.size(); ++i)
      screen.Put(kMessageRow, col + static_cast<int>(i), under[i]);
  };
}

char AskAtRow21(Console& console, std::string_view question, std::string_view answers) {
  RemovePendingNotice(console);
  Screen& screen = console.screen;
  const unsigned char callerColours = screen.Attr();
  const std::string message = Fitted(question);
  const int width = static_cast<int>(message.size());
  const int col = MessageColumn(width);
  SetColours(screen, kInputEmphasis);
  SaveScreenArea(screen, kMessageRow, col, width, 1);
  screen.Write(kMessageRow, col, message);
  char answer = 0;
  while (answer == 0) {
    const Key key = console.ReadKey();
    if (key == keys::kEsc) {
      answer = 27;
      break;
    }
    const int ch = key.ch >= 'A' && key.ch <= 'Z' ? key.ch - 'A' + 'a' : key.ch;
    if (key.ext == 0 && ch != 0 && answers.find(static_cast<char>(ch)) != std::string_view::npos)
      answer = static_cast<char>(ch);
    else console.Bell();
  }
  RestoreScreenArea(screen);
  screen.SetAttr(callerColours);
  return answer;
}

// Works on a copy, so state.lines keeps its old first lines.
LineArray InputLinesOf(const ProgramState& state) {
  LineArray lines = state.lines;
  lines[1] = state.projectText;
  lines[2] = state.positionText;
  lines[3] = state.methodLetter;
  return lines;
}

std::optional<std::filesystem::path> DataFilePathOf(const ProgramState& state) {
  const std::string& name = state.dataFileName;
  // The view is given its length of 2, since a plain literal would end at the NUL and leave that
  // character unchecked.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
    return std::nullopt;
  return state.directory / Cp437ToUtf8(name);
}

bool InputsChanged(const ProgramState& state, const LineArray& lines) {
  // Both sides as the masks accept them: a file's "u" or "1,4" is what the masks make "U"
  // and "1.4" of, not a change.
  const LineArray now = AsTheMasksAccept(lines);
  const LineArray stored = AsTheMasksAccept(state.storedInputs);
  for (int n = 1; n <= kDataLines; ++n)
    if (WithoutTrailingBlanks(now[n]) != WithoutTrailingBlanks(stored[n])) return true;
  return false;
}

bool SaveDataFile(Console& console, ProgramState& state, const LineArray& lines,
                  const WriteFaultInjection* faults) {
  const auto path = DataFilePathOf(state);
  if (!path) {
    ShowFailureUntilKey(console, std::string(kSaveFailed) + std::string(kBadNameReason) + " ");
    return false;
  }
  // A dialogue that did not come through the start mask edits the file as it is now.
  if (state.saves.Path() != *path) state.saves.Open(*path, StampOf(*path));
  const std::string name = Cp437Name(*path);
  const std::string bytes = WriteDataFile(lines);

  // Another dialogue edits the file: the inputs go to NAME.SAV beside it, which the start
  // mask points to later.
  if (state.saves.EditedElsewhere()) {
    std::filesystem::path copy = *path;
    copy.replace_extension(".SAV");
    const FileError error = WriteCopyOf(*path, copy, bytes, faults);
    if (error != FileError::None) {
      ShowFailureUntilKey(console, std::string(kSaveFailed) + Cp437Name(copy) + ": " +
                                       FileErrorReason(error) + " ");
      return false;
    }
    state.storedInputs = lines;
    ShowNoticeUntilNextKey(console, " Eingaben gesichert in " + Cp437Name(copy) + " (" + name +
                                        " ist in Bearbeitung) ");
    return true;
  }
  // Someone else saved it since this dialogue read or wrote it: replaced only when the user
  // says so, and their version is then the one kept in NAME.BAK.
  if (state.saves.ChangedOnDisk() &&
      AskAtRow21(console,
                 " Datei " + name +
                     " wurde inzwischen ge\x84ndert: ersetzen (j), zur\x81"
                     "ck (Esc)? ",
                 "j") != 'j')
    return false;

  const SavedFile saved = state.saves.Save(bytes, faults);
  if (saved.error != FileError::None) {
    const std::string concerned = saved.failed.empty() ? "" : Cp437Name(saved.failed) + ": ";
    ShowFailureUntilKey(console,
                        std::string(kSaveFailed) + concerned + FileErrorReason(saved.error) + " ");
    return false;
  }
  state.storedInputs = lines;
  std::string notice = " Gespeichert: " + name + " ";
  if (!saved.backup.empty()) notice += "- alte Fassung in " + Cp437Name(saved.backup) + " ";
  ShowNoticeUntilNextKey(console, notice);
  return true;
}

bool MayLeave(Console& console, ProgramState& state, const LineArray& lines) {
  if (!InputsChanged(state, lines)) return true;
  switch (AskAtRow21(console, kLeaveQuestion, "jn")) {
    case 'j': return SaveDataFile(console, state, lines);
    case 'n':
      state.storedInputs = lines;  // dropped on purpose: not asked about again
      return true;
    default: return false;
  }
}

}  // namespace mulvorak
