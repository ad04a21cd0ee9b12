/*
 * Draws the result of a wall-thickness search as a table on one screen. DrawDesignScreen takes the
 * start of the visible window from FirstShownCandidate, turns each candidate in that window into
 * one line of text with CandidateRow, and ends with the answer and the key hint. A candidate
 * without a largest ratio shows its failed check instead, shortened by FailedCheckCell. The search
 * itself is only read, and keys are handled by the caller.
 */
#include "screens/design_screen.hpp"

#include <algorithm>
#include <string>

#include "data/number_format.hpp"
#include "data/parameter_table.hpp"
#include "screens/screen_rows.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/screen_areas.hpp"

namespace mulvorak {
namespace {

// Columns of the candidate table.
constexpr int kValueColumn = 3;      // the value, right-aligned in 8 columns
constexpr int kPassesColumn = 13;    // "ja" / "nein"
constexpr int kRatioColumn = 22;     // the largest ratio, right-aligned in 10 columns
constexpr int kWhichColumn = 34;     // its label, or the message of a failed check
constexpr int kCaseColumn = 48;      // its load case
constexpr int kLocationColumn = 58;  // its location
constexpr int kLastColumn = 79;      // inside the frame

std::string RightAligned(const std::string& text, std::size_t width) {
  // A text already as wide as the column comes back whole; without this test the unsigned
  // difference would wrap to a huge count of blanks.
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// One candidate as the row of the table, from column 2 to the frame.
std::string CandidateRow(const DesignCandidate& c) {
  // The row stands for screen columns 2 to 79, so it has 78 characters and column 22 is index 20.
  std::string row(kLastColumn - 1, ' ');
  auto put = [&row](int column, const std::string& text) {
    const auto at = static_cast<std::size_t>(column - 2);
    // Both lengths are capped at what is left of the row, so an overlong text is cut at the frame
    // and the row keeps its width.
    row.replace(at, std::min(text.size(), row.size() - at), text.substr(0, row.size() - at));
  };
  const Judgement& j = c.judgement;
  put(kValueColumn, RightAligned(c.text, 8));
  put(kPassesColumn, j.passes ? "ja" : "nein");
  if (j.maxRatio) {
    put(kRatioColumn, RightAligned(RatioText(*j.maxRatio), 10));
    put(kWhichColumn, std::string(kRatioLabels[static_cast<std::size_t>(j.ratioIndex)]));
    const std::string_view code = RatioCase(j.ratioIndex);
    put(kCaseColumn, code.empty() ? "-" : std::string(code));
    put(kLocationColumn, RatioHasLocation(j.ratioIndex) ? LocationText(j.location) : "-");
  } else {
    put(kRatioColumn, RightAligned("-", 10));
    put(kWhichColumn, FailedCheckCell(j.field, j.message, kLastColumn - kWhichColumn));
  }
  return row;
}

}  // namespace

std::string FailedCheckCell(std::string_view check, std::string_view message, std::size_t width) {
  const std::string head = std::string(check) + ": ";
  std::string_view words = message;
  // Each turn drops one clause from the end: "a; b; c" becomes "a; b", then "a", and no more goes
  // than the width demands.
  while (head.size() + words.size() > width) {
    const std::size_t advice = words.rfind("; ");
    if (advice == std::string_view::npos) break;
    words = words.substr(0, advice);
  }
  std::string cell = head + std::string(words);
  if (cell.size() <= width) return cell;
  // Still too long: the last whole words that fit, so that no number is cut in half.
  const std::size_t blank = cell.rfind(' ', width);
  // The search for a blank starts at index width, so a last word ending exactly at the width
  // survives. A blank inside the head does not count; with none after it the text is cut hard at
  // the width.
  cell.resize(blank != std::string::npos && blank > head.size() ? blank : width);
  while (!cell.empty() && cell.back() == ' ') cell.pop_back();
  return cell;
}

std::size_t FirstShownCandidate(const DesignSearch& search) {
  const std::size_t n = search.candidates.size();
  const std::size_t last = n > kDesignRows ? n - kDesignRows : 0;
  if (!search.answer) return last;
  // With 30 candidates the window starts at 19 at the latest. Answer 12 gives 12 - 5 = 7, so it
  // stands sixth of eleven; answer 3 starts at 0 and answer 28 at 19. The comparison before the
  // subtraction keeps the unsigned result from wrapping.
  return std::min(last, *search.answer > kDesignRows / 2 ? *search.answer - kDesignRows / 2 : 0);
}

void DrawDesignScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                      const DesignSearch& search) {
  BeginResultScreen(screen, texts, "Menü W10", 26, 30, fileName, ResultTable::kNone);
  screen.Write(6, 27, "Bemessung der Wanddicke " + search.label);
  DrawBox(screen, 8, 1, 80, 17, 1);

  screen.Write(9, kValueColumn, RightAligned(search.label, 8));
  screen.Write(9, kPassesColumn, "besteht");
  screen.Write(9, kRatioColumn, "max. alpha");
  screen.Write(9, kWhichColumn, "ma\xE1gebend");
  screen.Write(9, kCaseColumn, "Lastfall");
  screen.Write(9, kLocationColumn, "Ort");

  const std::size_t first = FirstShownCandidate(search);
  for (std::size_t k = first; k < std::min(search.candidates.size(), first + kDesignRows); ++k) {
    // An empty answer equals no k, so without one each row keeps the result colours.
    SetColours(screen, search.answer == k ? kResultEmphasis : kResultColours);
    screen.Write(kDesignFirstRow + static_cast<int>(k - first), 2,
                 CandidateRow(search.candidates[k]));
  }
  SetColours(screen, kResultEmphasis);
  screen.Write(23, kValueColumn, " " + DesignAnswerText(search) + " ");
  SetColours(screen, kResultColours);
  if (search.answer) {
    // The literals are split after \x81 because the b or c that follows is a hex digit and would
    // be read as part of the escape.
    screen.Write(25, 1,
                 "Enter: " + search.label + " = " + search.candidates[*search.answer].text +
                     " in Men\x81 W-1 \x81"
                     "bernehmen; jede andere Taste: zur\x81"
                     "ck zu Men\x81 W10");
  } else {
    screen.Write(25, 1,
                 "Jede Taste: zur\x81"
                 "ck zu Men\x81 W10");
  }
}

}  // namespace mulvorak
