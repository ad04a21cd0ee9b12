#include "shell/start_mask.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "data/blanks.hpp"
#include "data/data_file.hpp"
#include "platform/cp437.hpp"
#include "platform/files.hpp"
#include "screens/saving.hpp"
#include "shell/emergency_copy.hpp"
#include "shell/fatal_error.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/field_editor.hpp"
#include "toolkit/prompts.hpp"
#include "toolkit/screen_areas.hpp"

namespace mulvorak {

namespace {

// The start-mask field table: project, position, method letter, existing file, new file.
const std::vector<FieldSpec> kStartFieldTable = {{15, 20, 78},
                                                 {16, 20, 78},
                                                 {19, 78, 78},
                                                 {23, 27, 34},
                                                 {23, 44, 51}};

constexpr std::string_view kMethodMessage =
    " Nur die Eingabe  'W'  oder  'M'  oder  'S'  m\x94glich ";
constexpr std::string_view kFileMissingMessage = "   Eine Eingabe-Datei muss angegeben werden   ";
constexpr std::string_view kTwoFilesMessage = " Nur eine Eingabe-Datei darf angegeben werden ";
constexpr std::string_view kMethodDiffersMessage =
    " Die Eingabe weicht von dem gespeicherten Wert ab ";

// Field 3: a lower-case method letter is raised; true when it is then W, M or S.
bool AcceptMethodLetter(std::string& letter) {
  if (letter == "w") letter = "W";
  if (letter == "m") letter = "M";
  if (letter == "s") letter = "S";
  return letter == "W" || letter == "M" || letter == "S";
}

// Whether the copy holds other inputs than the file (what a dialogue locked out of the file
// kept there, even when the file was saved again since).
bool CopyDiffers(const std::filesystem::path& copy, const std::filesystem::path& file) {
  const FileRead kept = ReadWholeFile(copy);
  if (kept.error != FileError::None) return false;
  const FileRead current = ReadWholeFile(file);
  return current.error != FileError::None || kept.bytes != current.bytes;
}

// Once per file and run: an emergency copy newer than the file just read, or holding other
// inputs, is pointed out until a key is pressed.
void PointToNewerCopy(Console& console, ProgramState& state) {
  const auto copy = EmergencyCopyPathOf(state);
  if (!copy) return;
  const auto file = *DataFilePathOf(state);
  if (!ModifiedLater(*copy, file) && !CopyDiffers(*copy, file)) return;
  if (!state.copyHintShown.insert(state.dataFileName).second) return;
  ShowFailureUntilKey(console,
                      " Gesicherte Eingaben in " + state.existingFileName + ".SAV vorhanden ");
}

// The lock on the file this dialogue now edits: a second dialogue is told that the file is
// being edited (it may read and print it; its F7 writes NAME.SAV). A new-file name of an
// existing file is pointed out at once, until the key the bar then reads: F7 will replace
// that file.
void TellAboutFile(Console& console, const std::filesystem::path& path, LockState lock,
                   bool replacedByF7) {
  const std::string name = Utf8ToCp437(path.filename().string());
  if (lock == LockState::kBusy) {
    ShowFailureUntilKey(console, " Datei " + name + " ist schon in Bearbeitung ");
  } else if (replacedByF7) {
    // Left until the next key, which the key bar then takes: F7 replaces the file at once.
    ShowNoticeUntilNextKey(console, " Datei " + name +
                                        " ist vorhanden; F7 ersetzt sie (alte Fassung in " +
                                        Utf8ToCp437(BackupPathOf(path).filename().string()) + ") ");
  }
}

void ShowMessage(Screen& screen, int row, int col, std::string_view message) {
  SetColours(screen, kInputEmphasis);
  SaveScreenArea(screen, row, col, static_cast<int>(message.size()), 1);
  screen.Write(row, col, message);
}

// Leaving for the key bar: methods M and S are stored but not computed, which the row under
// the method question says before the bar, like a message of the mask (the next passing
// method check removes it).
StartMaskExit ToKeyBar(Screen& screen, const ProgramState& state) {
  if (state.methodLetter == "M" || state.methodLetter == "S") {
    const unsigned char colours = screen.Attr();
    ShowMessage(screen, 20, 3,
                " Verfahren " + state.methodLetter +
                    ": nur Speichern m\x94glich; gerechnet wird nach Windels (W) ");
    screen.SetAttr(colours);
  }
  return StartMaskExit::KeyBar;
}

}  // namespace

std::string NormaliseFileName(std::string_view typed) {
  std::string name(WithoutFramingBlanks(typed));
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

LockState ReadExistingFile(ProgramState& state) {
  const auto path = DataFilePathOf(state);
  if (!path) throw FatalError(kErrorBadFileName);
  const FileRead read = ReadWholeFile(*path);
  if (read.error == FileError::NotFound) throw FatalError(kErrorFileNotFound);
  if (read.error != FileError::None) throw FatalError(FileErrorCode(read.error));
  if (ReadDataFile(read.bytes, state.lines) == 0) throw FatalError(kErrorEmptyFile);
  state.storedInputs = state.lines;
  return state.saves.Open(*path, read.stamp);
}

StartMaskExit RunStartMask(Console& console, ProgramState& state, StartFields& fields,
                           bool afterTitle) {
  Screen& screen = console.screen;
  if (afterTitle) {
    fields = {state.projectText, state.positionText, state.methodLetter, state.existingFileName,
              state.newFileName};
  }
  for (;;) {
    const EditResult edit =
        EditFields(console, kStartFieldTable, fields, kFieldColours, state.currentStartField);
    if (edit.end == EditEnd::kEscaped) return StartMaskExit::EndProgram;
    state.currentStartField = edit.currentField;

    // The method letter, raised to upper case in the field group itself.
    if (!AcceptMethodLetter(fields[2])) {
      ShowMessage(screen, 19, 23, kMethodMessage);
      state.currentStartField = 3;
      continue;
    }
    RestoreScreenArea(screen);

    // Exactly one of the two file names. The second check writes in the colours the first
    // one left (the input emphasis, or those of an area it restored).
    int error = 0;
    int startField = state.currentStartField;
    SetColours(screen, kInputEmphasis);
    CheckFileChoice(screen, 0, fields, state.blankFileName, error, kFileMissingMessage, startField);
    if (error == 0)
      CheckFileChoice(screen, 1, fields, state.blankFileName, error, kTwoFilesMessage, startField);
    if (error != 0) {
      state.currentStartField = startField;
      continue;
    }

    state.projectText = fields[0];
    state.positionText = fields[1];
    state.methodLetter = fields[2];

    if (fields[4] != state.blankFileName) {
      // A new file: nothing is read; the line array and the result code stay as they are.
      state.newFileName = NormaliseFileName(fields[4]);
      state.dataFileName = state.newFileName + ".ZUB";
      state.existingFileName = state.blankFileName;
      state.storedInputs = InputLinesOf(state);  // nothing stored yet: what is held is not new
      if (const auto path = DataFilePathOf(state)) {
        const std::optional<FileStamp> existing = StampOf(*path);
        std::error_code ignored;
        const bool aFile = std::filesystem::is_regular_file(*path, ignored);
        TellAboutFile(console, *path, state.saves.Open(*path, existing), aFile);
      } else state.saves.Close();
      return ToKeyBar(screen, state);
    }

    state.existingFileName = NormaliseFileName(fields[3]);
    state.dataFileName = state.existingFileName + ".ZUB";
    state.newFileName = state.blankFileName;
    state.resultCode = ResultCode::kStart;  // the next calculation starts from the line array
    state.fatalHandlerArmed = true;
    TellAboutFile(console, state.saves.Path(), ReadExistingFile(state), false);
    PointToNewerCopy(console, state);

    if (state.projectText == state.blankProject) state.projectText = state.lines[1];
    if (state.positionText == state.blankProject) state.positionText = state.lines[2];

    // Once per run: the method stored in the file differs from the one entered.
    if (state.methodCheckFlag == 0) {
      if (state.lines[3] != state.methodLetter) {
        ShowMessage(screen, 19, 26, kMethodDiffersMessage);
        state.currentStartField = 3;
        state.methodCheckFlag = 1;
        continue;
      }
      RestoreScreenArea(screen);
    }
    return ToKeyBar(screen, state);
  }
}

}  // namespace mulvorak
