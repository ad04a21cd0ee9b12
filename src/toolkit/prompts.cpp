#include "toolkit/prompts.hpp"

#include <cstddef>

#include "data/checks.hpp"
#include "toolkit/screen_areas.hpp"

namespace mulvorak {
namespace {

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

// The ending of the check: on failure show the message and send the cursor back to the
// field; on success remove the newest saved message.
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

}  // namespace

void CheckFileChoice(Screen& screen, int mode, const std::vector<std::string>& texts,
                     std::string_view blankName, int& errorFlag, std::string_view message,
                     int& startField) {
  const bool fails = FileChoiceFails(mode, texts.at(3), texts.at(4), blankName);
  Conclude(screen, fails, kFileRow, kFileColumn, kFileWidth, message, kFileStartField, errorFlag,
           startField);
}

}  // namespace mulvorak
