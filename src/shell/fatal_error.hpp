// The fatal-error handler: an unrecoverable failure (a missing or unreadable input file, a
// division by zero, any other run-time failure) is thrown as a FatalError and caught by the
// dialogue. Once the handler is armed its message is shown on the screen and the program ends
// after a key; before that the same words go to standard error.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/terminal.hpp"

namespace mulvorak {

// Failure codes. 53 and 11 have messages of their own; every other code appears only in the
// unexpected-error message. The file codes of the platform (FileErrorCode) are used as they are.
inline constexpr int kErrorDivisionByZero = 11;
inline constexpr int kErrorFileNotFound = 53;
inline constexpr int kErrorOutOfMemory = 7;
inline constexpr int kErrorInternal = 51;     // a broken assumption of the program itself
inline constexpr int kErrorBadFileName = 64;  // a name that is not a plain file name ('/')

struct FatalError : std::runtime_error {
  explicit FatalError(int failureCode)
      : std::runtime_error("fatal error " + std::to_string(failureCode)), code(failureCode) {}
  int code;
};

// The handler's words for a code, code page 437, with their leading and trailing blanks.
std::string FatalMessage(int code);

// Shows the message of the armed handler in the input emphasis: code 53 at row 21, column 7
// over a saved area, every other code at the current cursor position (continued on the next
// row where it passes column 80); then waits for one key. The screen is not cleared.
void ShowFatalError(Console& console, int code);

}  // namespace mulvorak
