/*
 * Writes the rows that the masks and result screens have in common. BeginResultScreen sets up a
 * screen and leaves the result colours current for the rows that follow. WriteFieldRow settles the
 * unit, picture and texts of a table field and hands them to WriteResultRow, which does the
 * writing. MaskMessages keeps its boxes on the screen's saved-area stack and counts its own, so
 * boxes are closed in the reverse order of opening.
 */
#include "screens/screen_rows.hpp"

#include <cstddef>
#include <string>

#include "data/number_format.hpp"
#include "platform/cp437.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/headers.hpp"
#include "toolkit/screen_areas.hpp"

namespace mulvorak {

// The blanks remove an earlier, longer name; 13 characters of a name fit over them.
void WriteFileNameRow(Screen& screen, std::string_view fileName) {
  screen.Write(6, 1, std::string(14, ' '));
  screen.Write(6, 2, fileName);
}

void WriteHintRow(Screen& screen, std::string_view hint) {
  const unsigned char colours = screen.Attr();
  SetColours(screen, kClearColours);
  screen.Write(2, 1, hint);
  screen.SetAttr(colours);
}

// A full row of blanks is needed, as WriteHintRow overwrites only the length of its text.
void ClearHintRow(Screen& screen) { WriteHintRow(screen, std::string(Screen::kCols, ' ')); }

void BeginResultScreen(Screen& screen, TextTable& texts, std::string_view name, int stripCol,
                       int stripWidth, std::string_view fileName, ResultTable table) {
  SetColours(screen, kClearColours);
  screen.Clear();
  SetColours(screen, kResultColours);
  // Entry 1 is replaced before the head is drawn, because the head functions are handed the table.
  texts[1] = Utf8ToCp437(name);
  if (table == ResultTable::kTable)
    DrawResultHeader(screen, stripCol, stripWidth, 17, texts, kResultColours);
  else DrawScreenHead(screen, stripCol, stripWidth, texts);
  WriteFileNameRow(screen, fileName);
}

void WriteResultRow(Screen& screen, const TextTable& texts, const ResultRow& row) {
  // The value is written even when it is 0; only the other parts can be left out.
  screen.Write(row.row, row.valueColumn, FormatPicture(row.picture, row.value));
  if (!row.unit.empty()) screen.Write(row.row, row.unitColumn, row.unit);
  if (!row.label.empty()) screen.Write(row.row, kResultLabelColumn, row.label);
  if (!row.equation.empty()) screen.Write(row.row, row.equationColumn, row.equation);
  if (row.textEntry > 0)
    screen.Write(row.row, kResultTextColumn, texts[static_cast<std::size_t>(row.textEntry)]);
}

namespace {

// A unit of the output-field table as the screens write it: code page 437, whose "ⁿ" stands
// for the exponent 3 it does not have.
std::string ScreenUnit(std::string_view utf8) {
  std::string unit(utf8);
  // The search ends because the replacement does not contain the character sought. It runs before
  // the conversion, while the text is still UTF-8.
  for (std::size_t at = unit.find("³"); at != std::string::npos; at = unit.find("³"))
    unit.replace(at, std::string_view("³").size(), "ⁿ");
  return Utf8ToCp437(unit);
}

// The value in the unit the screen shows it in.
double Shown(const ScreenForm& form, float value) {
  // A factor takes precedence over a divisor, and 0 means that there is none; with neither, the
  // stored value is shown as it is.
  if (form.factor != 0) return InDisplayUnit(value, form.factor);
  if (form.divisor != 0)
    return static_cast<float>(static_cast<double>(value) / form.divisor);  // rounded once
  return value;
}

}  // namespace

// An empty picture, unit or label in the screen form falls back to that of the field.
void WriteFieldRow(Screen& screen, const TextTable& texts, const FieldRow& row,
                   const WorkingValues& values) {
  const FlatField& f = row.field;
  const ScreenForm& form = f.screen;
  // A note is already in code page 437 and is not converted. The string is a local because
  // ResultRow holds only a view of it.
  const std::string unit = row.note.empty() ? ScreenUnit(form.unit.empty() ? f.unit : form.unit)
                                            : std::string(row.note);
  WriteResultRow(screen, texts,
                 {.row = row.row,
                  .picture = form.picture.empty() ? f.picture : form.picture,
                  .value = Shown(form, row.value),
                  .unit = unit,
                  .label = form.label.empty() ? f.label : form.label,
                  .equation = form.equationOf ? form.equationOf(values) : form.equation,
                  .textEntry = form.textEntry,
                  .valueColumn = row.valueColumn,
                  .unitColumn = row.unitColumn,
                  .equationColumn = row.equationColumn});
}

void WaitForAnyKey(Console& console) { (void)console.ReadKey(); }

void MaskMessages::Show(int row, int column, int width, std::string_view message) {
  // The stack's growth shows whether an area was saved. Counting a box without one would make
  // CloseNewest restore an entry that belongs to other code.
  const std::size_t before = screen_.savedAreas.size();
  SaveScreenArea(screen_, row, column, width, 1);
  if (screen_.savedAreas.size() == before) return;  // an area off the screen saves nothing
  ++open_;
  screen_.Write(row, column, message.substr(0, static_cast<std::size_t>(width)));
}

void MaskMessages::CloseNewest() {
  if (open_ == 0) return;
  --open_;
  RestoreScreenArea(screen_);
}

}  // namespace mulvorak
