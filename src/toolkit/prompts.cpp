#include "toolkit/prompts.hpp"

#include <cstddef>
#include <optional>

#include "data/checks.hpp"
#include "toolkit/screen_areas.hpp"

namespace mulvorak {
namespace {

// The area of a limit or yes/no message: the field's row from column 11 to column 80.
constexpr int kMessageColumn = 11;
constexpr int kMessageWidth = 70;
// The area of the start mask's file-choice message.
constexpr int kFileRow = 21;
constexpr int kFileColumn = 18;
constexpr int kFileWidth = 46;
constexpr int kFileStartField = 4;  // the existing-file field

// Saves the area, then writes the message in the current colours. Only what the saved area
// covers is written, so that the restore removes the whole message.
void ShowMessage(Screen& screen, int row, int col, int width, std::string_view message) {
  SaveScreenArea(screen, row, col, width, 1);
  screen.Write(row, col, message.substr(0, static_cast<std::size_t>(width)));
}

// The common ending of every check: on failure show the message and send the cursor back to
// the field; on success remove the newest saved message.
void Conclude(Screen& screen, bool fails, int row, int col, int width, std::string_view message,
              int field, int& errorFlag, int& startField) {
  errorFlag = 0;
  if (fails) {
    ShowMessage(screen, row, col, width, message);
    startField = field;
    errorFlag = 1;
  } else {
    RestoreScreenArea(screen);
  }
}

void LimitCheck(Screen& screen, float value, int mode, float limit, int row, int field, int& errorFlag,
                const std::string& message, int& startField) {
  Conclude(screen, LimitCheckFails(value, mode, limit), row, kMessageColumn, kMessageWidth, message,
           field, errorFlag, startField);
}

}  // namespace

void CheckLimit(Screen& screen, float value, int mode, float limit, int row, int& errorFlag,
                std::string_view text1, std::string_view text2, int& startField) {
  // Masks whose field i stands on row 10 + i.
  LimitCheck(screen, value, mode, limit, row, row - 10, errorFlag, LimitMessage(text1, text2),
             startField);
}

void CheckLimitAtField(Screen& screen, float value, int mode, float limit, int row, int field,
                       int& errorFlag, std::string_view text1, std::string_view text2,
                       int& startField) {
  LimitCheck(screen, value, mode, limit, row, field, errorFlag, LimitMessage(text1, text2),
             startField);
}

void CheckLimitShowValue(Screen& screen, float value, int mode, float limit, int row, int field,
                         int& errorFlag, std::string_view text1, std::string_view text2,
                         int& startField) {
  const bool fails = LimitCheckFails(value, mode, limit);
  // The number is formatted only for a message that is shown.
  Conclude(screen, fails, row, kMessageColumn, kMessageWidth,
           fails ? LimitMessageWithNumber(text1, value, text2) : std::string(), field, errorFlag,
           startField);
}

void CheckLimitShowLimit(Screen& screen, float value, int mode, float limit, int row, int field,
                         int& errorFlag, std::string_view text1, std::string_view text2,
                         int& startField) {
  const bool fails = LimitCheckFails(value, mode, limit);
  Conclude(screen, fails, row, kMessageColumn, kMessageWidth,
           fails ? LimitMessageWithNumber(text1, limit, text2) : std::string(), field, errorFlag,
           startField);
}

void CheckYesNo(Screen& screen, std::vector<std::string>& texts, int field, int row,
                int& errorFlag, int& answer, int& startField) {
  const std::optional<int> decided = YesNoAnswer(texts.at(static_cast<std::size_t>(field - 1)));
  Conclude(screen, !decided, row, kMessageColumn, kMessageWidth, kYesNoMessage, field, errorFlag,
           startField);
  if (decided) answer = *decided;
}

void CheckFileChoice(Screen& screen, int mode, const std::vector<std::string>& texts,
                     std::string_view blankName, int& errorFlag, std::string_view message,
                     int& startField) {
  const bool fails = FileChoiceFails(mode, texts.at(3), texts.at(4), blankName);
  Conclude(screen, fails, kFileRow, kFileColumn, kFileWidth, message, kFileStartField, errorFlag,
           startField);
}

}  // namespace mulvorak
