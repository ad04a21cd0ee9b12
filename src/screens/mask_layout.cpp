/*
 * Builds the input masks from the parameter table and drives their editing. A mask first calls
 * DrawMaskHeader, which clears the screen and leaves the input colours set, then WriteGroupLines
 * for its labels. EditUntilChecksPass then alternates between the editor and ConfirmGroup until
 * the group passes or the user escapes. The caller owns the MaskMessages, so one set of message
 * boxes can serve several groups in turn.
 */
#include "screens/mask_layout.hpp"

#include <cstddef>

#include "platform/cp437.hpp"
#include "study/failure_notice.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/headers.hpp"

namespace mulvorak {

void WriteMaskLine(Screen& screen, const TextTable& texts, const Parameter& p) {
  // An answer or choice carries its label text in the unit member, so that text moves to the label
  // column and column 15 stays empty.
  const bool unitAsLabel = p.kind == ValueKind::kAnswer || p.kind == ValueKind::kChoice;
  const std::string_view unit = unitAsLabel ? std::string_view() : p.unit;
  const std::string_view label = unitAsLabel ? p.unit : p.label;
  if (!unit.empty()) screen.Write(p.row, 15, unit);
  if (!label.empty()) screen.Write(p.row, p.labelColumn, label);
  if (p.textEntry > 0) screen.Write(p.row, 39, texts[static_cast<std::size_t>(p.textEntry)]);
}

void WriteGroupLines(Screen& screen, const TextTable& texts, FieldGroupId group) {
  for (int field = 1; field <= FieldCount(group); ++field) {
    WriteMaskLine(screen, texts, ParameterAt(group, field));
  }
}

void DrawMaskHeader(Screen& screen, TextTable& texts, const char* title, int stripColumn,
                    int stripWidth, int subtitleColumn, int subtitleEntry,
                    std::string_view fileName) {
  // The title goes into the table before DrawInputHeader is handed that table; set later, the
  // header would be drawn with the previous entry.
  texts[1] = Utf8ToCp437(title);
  SetColours(screen, kClearColours);
  screen.Clear();
  SetColours(screen, kInputColours);
  DrawInputHeader(screen, stripColumn, stripWidth, 17, texts, subtitleColumn, subtitleEntry,
                  kInputColours);
  WriteFileNameRow(screen, fileName);
  WriteHintRow(screen, kMaskHint);
}

namespace {

// The messages whose box is narrower than the usual 70 columns.
struct MessageBox {
  MaskMessage message;
  int width;
};
constexpr MessageBox kNarrowBoxes[] = {
    {MaskMessage::kOverpressurePair, 64},
    {MaskMessage::kUnderpressurePair, 66},
    {MaskMessage::kChoice, 60},
};

}  // namespace

int MaskMessageBoxWidth(MaskMessage message) {
  for (const MessageBox& box : kNarrowBoxes)
    if (box.message == message) return box.width;
  return 70;
}

std::vector<FieldSpec> GroupFieldSpecs(FieldGroupId group) {
  std::vector<FieldSpec> table;
  for (int field = 1; field <= FieldCount(group); ++field) {
    const Parameter& p = ParameterAt(group, field);
    // The last column is inclusive: a field from column 5 with width 8 ends at 12. Entry 0 of the
    // table is field 1.
    table.push_back({p.row, p.firstColumn, p.firstColumn + p.width - 1});
  }
  return table;
}

std::optional<GroupOutcome> EditUntilChecksPass(Console& console, FieldGroupId group,
                                                FieldGroups& groups, WorkingValues& values,
                                                MaskMessages& messages) {
  const std::vector<FieldSpec> table = GroupFieldSpecs(group);
  std::vector<std::string>& fields = GroupFields(groups, group);
  int startField = 1;
  for (;;) {
    const EditResult edit = EditFields(console, table, fields, kFieldColours, startField);
    messages.CloseNewest();
    if (edit.end == EditEnd::kEscaped) {
      // Kept in the group, unchecked: the way out asks about them, and the mask shows them
      // again when the user goes back.
      for (std::size_t i = 0; i < edit.working.size() && i < fields.size(); ++i)
        fields[i] = edit.working[i];
      return std::nullopt;
    }
    // Set for the message below. The colours are not switched back here, so a caller that draws
    // more lines after a confirmed group must set its own first.
    SetColours(console.screen, kInputEmphasis);
    const GroupOutcome confirmed = ConfirmGroup(group, fields, values);
    const MaskOutcome& outcome = confirmed.outcome;
    // Boxes of checks that now pass are closed before a new one opens; the other way round,
    // CloseNewest would take away the message just shown.
    for (int i = 0; i < outcome.restores; ++i) messages.CloseNewest();
    if (outcome.Passed()) return confirmed;
    const MaskFailure& f = *outcome.failure;
    messages.Show(f.row, kMaskMessageColumn, MaskMessageBoxWidth(f.message), NoticeOf(f).message);
    // The next editor run begins at the field named by the failure, with its message still on the
    // screen.
    startField = f.startField;
  }
}

}  // namespace mulvorak
