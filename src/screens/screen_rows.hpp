// Pieces shared by the masks and the result screens of a calculation: the file-name row under
// the header, the rows of a result table, the one-row message boxes of the masks and the wait
// for any key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/text_table.hpp"
#include "platform/screen.hpp"
#include "platform/terminal.hpp"
#include "study/verification_quantities.hpp"

namespace mulvorak {

// Row 6 of every mask and result screen: 14 blanks from column 1, the data-file name from
// column 2, in the current colours.
void WriteFileNameRow(Screen& screen, std::string_view fileName);

// Row 2, which the masks and the result screens leave empty under the key bar: the keys that
// go on from the screen (and F10 where it shows more), in the colours every screen is
// cleared in. The current colours are left as they were.
void WriteHintRow(Screen& screen, std::string_view hint);
// Row 2 empty again, for a key bar over a screen whose hint no longer holds (the report's).
void ClearHintRow(Screen& screen);

// The hints of the screens (code page 437).
inline constexpr std::string_view kMaskHint = " weiter: PgDn ";
inline constexpr std::string_view kAnyKeyHint = " weiter: beliebige Taste ";
inline constexpr std::string_view kSectionForceHint =
    " weiter: beliebige Taste \xFA F10 Ringschnittgr\x94\xE1"
    "en ";
inline constexpr std::string_view kVerificationHint = " F10 Bemessung der Wanddicke t-I ";
inline constexpr std::string_view kRingDiagramHint =
    " zur\x81"
    "ck: beliebige Taste ";

// The start of every result screen: the screen cleared, the result colours, the screen's
// name (UTF-8) as text entry 1, the head with its strip of stripWidth columns from stripCol,
// and the file-name row. kTable adds the frame and the column heads of the result table,
// kNone leaves the area below the head to the screen.
enum class ResultTable { kTable, kNone };
void BeginResultScreen(Screen& screen, TextTable& texts, std::string_view name, int stripCol,
                       int stripWidth, std::string_view fileName,
                       ResultTable table = ResultTable::kTable);

// One row of a result table: the value in its fixed-point picture, the unit, the label, the
// equation number and the explanation text of the text table. Empty texts and entry 0 are
// not written.
struct ResultRow {
  int row = 0;
  std::string_view picture = {};  // e.g. "#####.##"
  double value = 0;               // a stored float, or a display product (InDisplayUnit)
  std::string_view unit = {};     // code page 437
  std::string_view label = {};
  std::string_view equation = {};
  int textEntry = 0;
  int valueColumn = 3;
  int unitColumn = 15;
  int equationColumn = 43;
};
void WriteResultRow(Screen& screen, const TextTable& texts, const ResultRow& row);

// A row of a result table laid out for a field of the output-field table, which gives its
// label, unit, picture, equation and explanation: the screen names the field by
// Field("label"), which does not compile for a label not in the table, and gives its place
// and the value it draws.
struct FieldRow {
  const FlatField& field;
  int row;
  float value;
  int unitColumn = 15;
  int equationColumn = 43;
  int valueColumn = 3;
  std::string_view note = {};  // written in the unit column in place of the unit (code page
                               // 437): the location of a ratio
};
// The inputs choose the equation of a row whose equation depends on them.
void WriteFieldRow(Screen& screen, const TextTable& texts, const FieldRow& row,
                   const WorkingValues& values);

// The label column and the explanation column of the result tables.
inline constexpr int kResultLabelColumn = 24;
inline constexpr int kResultTextColumn = 49;

// Shows the screen and waits for one key, which is consumed and not interpreted.
void WaitForAnyKey(Console& console);

// The message boxes of one mask. A box saves the area it covers on the saved-area stack and
// the message is written there in the current colours; closing it restores the area. Only
// boxes opened here are ever closed here, so that an entry that another part of the program
// left on the stack is never painted over a mask.
class MaskMessages {
 public:
  explicit MaskMessages(Screen& screen) : screen_(screen) {}
  // Opens a box of the width at (row, column) and writes the message into it (cut to it).
  void Show(int row, int column, int width, std::string_view message);
  // Closes the newest open box, if any (the restore that a passing check makes).
  void CloseNewest();
  bool AnyOpen() const { return open_ > 0; }

 private:
  Screen& screen_;
  std::size_t open_ = 0;
};

}  // namespace mulvorak
