/*
 * Puts the inputs together as they stand on the screen, compares them with what was last read or
 * saved, and hands back a copy only where they differ. State and console are only read; the typed
 * values go into local copies.
 */
#include "shell/emergency_copy.hpp"

#include "data/parameter_table.hpp"
#include "screens/saving.hpp"

namespace mulvorak {

LineArray WorkingInputLines(const ProgramState& state, const Console& console) {
  LineArray lines = InputLinesOf(state);
  if (state.openGroups == nullptr) return lines;
  FieldGroups groups = *state.openGroups;
  for (int id = 0; id < kFieldGroupCount; ++id) {
    const auto group = static_cast<FieldGroupId>(id);
    // The edited mask is known by its address, so the test needs the original groups; the address
    // of a group in the local copy would not match.
    if (console.openEdit.edited == &GroupFields(*state.openGroups, group))
      GroupFields(groups, group) = console.openEdit.current();
  }
  FieldGroupsToLines(groups, lines);
  return lines;
}

std::optional<std::filesystem::path> EmergencyCopyPathOf(const ProgramState& state) {
  std::optional<std::filesystem::path> path = DataFilePathOf(state);
  if (path) path->replace_extension(".SAV");
  return path;
}

std::optional<EmergencyCopy> EmergencyCopyOf(const ProgramState& state, const Console& console) {
  const auto original = DataFilePathOf(state);
  if (!original) return std::nullopt;
  const LineArray lines = WorkingInputLines(state, console);
  if (!InputsChanged(state, lines)) return std::nullopt;
  return EmergencyCopy{*EmergencyCopyPathOf(state), WriteDataFile(lines), *original};
}

}  // namespace mulvorak
