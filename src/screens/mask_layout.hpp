// What the three input masks share: their parameter lines (unit, label, explanation) and the
// field table of a field group, both from the parameter table, and the editing loop that runs
// the editor until the group's checks pass, showing each failure in a message box.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/mask_checks.hpp"
#include "data/parameter_table.hpp"
#include "data/text_table.hpp"
#include "data/working_values.hpp"
#include "platform/screen.hpp"
#include "platform/terminal.hpp"
#include "screens/screen_rows.hpp"
#include "toolkit/field_editor.hpp"

namespace mulvorak {

// The line of a parameter on its row: the unit at column 15, the label at its label column
// (for an answer and the choice the unit text stands there instead), the explanation text
// (an entry of the text table) at column 39. Empty texts and entry 0 are not written.
void WriteMaskLine(Screen& screen, const TextTable& texts, const Parameter& p);
// The lines of every field of a group.
void WriteGroupLines(Screen& screen, const TextTable& texts, FieldGroupId group);

// The header of an input mask on a cleared screen, in the input colours: text entry 1 := the
// title, the header with its sub-title, and the file name on row 6.
void DrawMaskHeader(Screen& screen, TextTable& texts, const char* title, int stripColumn,
                    int stripWidth, int subtitleColumn, int subtitleEntry,
                    std::string_view fileName);

// Where the masks write a failed check's message (the words of NoticeOf): from column 11 of
// its row, into a saved area one row high and as wide as the message's box; the settlement
// hold of W-3 without a box.
inline constexpr int kMaskMessageColumn = 11;
int MaskMessageBoxWidth(MaskMessage message);

// The editor's field table of a group, from the parameter table (row, first and last column).
std::vector<FieldSpec> GroupFieldSpecs(FieldGroupId group);

// Runs the editor on the group's fields from field 1 until its confirmation (ConfirmGroup of
// data/mask_checks, into `values`) passes, and gives back that confirmation. After each editor
// run the box of the previous failure is closed; Esc gives nothing at once. Each check that
// passed closes the newest open box, and a failure's message is written in the input emphasis
// into a new box.
std::optional<GroupOutcome> EditUntilChecksPass(Console& console, FieldGroupId group,
                                                FieldGroups& groups, WorkingValues& values,
                                                MaskMessages& messages);

}  // namespace mulvorak
