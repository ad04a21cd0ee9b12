/*
 * Writes the input lines to the current data file and reports problems in a one-row message that
 * waits for a key. SaveDataFile gets its path from DataFilePathOf, compares the file's stamp with
 * the one in the program state, writes, and updates that state only after success. InputLinesOf
 * prepares the lines for a caller that saves from the start fields.
 */
#include "screens/saving.hpp"

#include <string>

#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/screen_areas.hpp"

namespace mulvorak {

namespace {

constexpr std::string_view kSaveFailed = " Speichern nicht m\x94glich: ";
constexpr std::string_view kBadNameReason = "ung\x81ltiger Dateiname";
constexpr std::string_view kChangedMeanwhile =
    " Datei wurde inzwischen ge\x84ndert; alte Fassung in ";

}  // namespace

void ShowFailureUntilKey(Console& console, std::string_view text) {
  Screen& screen = console.screen;
  const unsigned char callerColours = screen.Attr();
  const std::string message(text.substr(0, static_cast<std::size_t>(Screen::kCols)));
  const int width = static_cast<int>(message.size());
  // Up to 74 characters start at column 7; a longer message moves left to end in the last column,
  // so a full row of 80 starts at column 1.
  const int col = 7 + width - 1 <= Screen::kCols ? 7 : Screen::kCols - width + 1;
  SetColours(screen, kInputEmphasis);
  SaveScreenArea(screen, 21, col, width, 1);
  screen.Write(21, col, message);
  console.ReadKey();
  RestoreScreenArea(screen);
  screen.SetAttr(callerColours);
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

bool SaveDataFile(Console& console, ProgramState& state, const LineArray& lines,
                  const WriteFaultInjection* faults) {
  const auto path = DataFilePathOf(state);
  if (!path) {
    ShowFailureUntilKey(console, std::string(kSaveFailed) + std::string(kBadNameReason) + " ");
    return false;
  }
  // Someone else (another program, a second copy of this one) saved it since this run last
  // read or wrote it.
  const std::optional<FileStamp> onDisk = StampOf(*path);
  // The stamp has to be read before SaveWithBackup replaces the file. A different path, a missing
  // file or no known version does not count as a change.
  const bool changed = state.knownVersion && state.knownVersion->path == *path && onDisk &&
                       !(*onDisk == state.knownVersion->stamp);
  const SavedFile saved = SaveWithBackup(*path, WriteDataFile(lines), faults);
  if (saved.error != FileError::None) {
    ShowFailureUntilKey(console, std::string(kSaveFailed) + FileErrorReason(saved.error) + " ");
    return false;
  }
  // Reached only after a successful write, so after a failure the next save still compares with
  // the earlier version and the inputs still count as unsaved.
  state.knownVersion = KnownVersion{*path, saved.stamp};
  state.storedInputs = lines;
  if (changed && !saved.backup.empty())
    ShowFailureUntilKey(console, std::string(kChangedMeanwhile) +
                                     Utf8ToCp437(saved.backup.filename().string()) + " ");
  return true;
}

}  // namespace mulvorak
