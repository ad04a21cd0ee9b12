#include "e2e/dialogue_steps.hpp"

#include "data/data_file.hpp"

namespace mulvorak::e2e {

namespace {

constexpr int kMenuRow = 4;  // " Menü W-1" under the date box
constexpr int kBarRow = 1;

::testing::AssertionResult StartMask(TmuxSession& s, std::string_view name, bool existing) {
  MULVORAK_STEP(FillStartMask(s, name, existing));
  return s.WaitForRow(kBarRow, "F7Speich");
}

}  // namespace

::testing::AssertionResult FillStartMask(TmuxSession& s, std::string_view name, bool existing) {
  MULVORAK_STEP(WaitForScreen(s, "Menü A"));
  MULVORAK_STEP(s.WaitForRow(22, "Eingabe-Datei angeben"));
  s.Keys({"Enter", "Enter"});  // project and position stay blank
  s.Type("W");
  s.Keys({"Enter"});
  if (!existing) s.Keys({"Enter"});  // past the existing-file field
  s.Type(name);
  if (existing) s.Keys({"Enter"});  // past the new-file field, which accepts the mask
  s.Keys({"Enter"});
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WaitForScreen(const TmuxSession& s, std::string_view menu,
                                         std::string_view bar) {
  const std::string m(menu), b(bar);
  return s.WaitUntil(
      [&](const Rows& rows) {
        return rows.size() >= 4 && rows[kMenuRow - 1].find(m) != std::string::npos &&
               (b.empty() || rows[kBarRow - 1].find(b) != std::string::npos);
      },
      "\"" + m + "\"" + (b.empty() ? "" : " with \"" + b + "\" on the key bar"));
}

::testing::AssertionResult StartNewFile(TmuxSession& s, std::string_view name) {
  return StartMask(s, name, false);
}

::testing::AssertionResult OpenExistingFile(TmuxSession& s, std::string_view name) {
  return StartMask(s, name, true);
}

::testing::AssertionResult AnswerWayOut(TmuxSession& s, std::string_view answer) {
  // The pane drops the blank that ends the row.
  std::string question(kWayOutQuestion);
  question.pop_back();
  MULVORAK_STEP(s.WaitForRow(21, question));
  if (answer == "Escape") s.Keys({"Escape"});
  else s.Type(answer);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult OpenFileEditedElsewhere(TmuxSession& s, std::string_view name,
                                                   std::string_view file) {
  MULVORAK_STEP(FillStartMask(s, name, true));
  MULVORAK_STEP(s.WaitForRow(21, " Datei " + std::string(file) + " ist schon in Bearbeitung"));
  s.Keys({"Enter"});
  return s.WaitForRow(kBarRow, "F7Speich");
}

::testing::AssertionResult EnterMaskW1(TmuxSession& s) {
  s.Keys({"Enter"});  // any key at the shell's bar dispatches by the method letter
  return WaitForScreen(s, "Menü W-1");
}

::testing::AssertionResult TypeExampleTankToW10(TmuxSession& s) {
  MULVORAK_STEP(EnterMaskW1(s));
  // W-1: E-I and f-y-k-I keep their defaults; End clears a default before typing.
  s.Keys({"Enter", "Enter"});
  s.Type("1250");
  s.Keys({"Enter"});
  s.Type("8");
  s.Keys({"Enter", "End"});
  s.Type("0.3");
  s.Keys({"Enter", "End"});
  s.Type("1.0");
  s.Keys({"Enter", "Enter"});  // L-A stays empty; Enter in the last field accepts
  MULVORAK_STEP(WaitForScreen(s, "Menü W-1", "F2Geo-Werk"));
  s.Keys({"Enter"});
  MULVORAK_STEP(WaitForScreen(s, "Menü W-2"));
  s.Keys({"NPage"});  // h-F 1000 and every other default
  MULVORAK_STEP(WaitForScreen(s, "Menü W-2", "F3Ein-Ken"));
  s.Keys({"Enter"});
  MULVORAK_STEP(WaitForScreen(s, "Menü W-3"));
  s.Keys({"Up"});  // from field 1 to the last field, the answer j/n-lambda-Betr.
  s.Type("N");
  s.Keys({"Enter"});
  MULVORAK_STEP(s.WaitForRow(19, "Steifeziffer des Bodens nach Gutachten"));
  s.Type("N");
  s.Keys({"Enter"});
  MULVORAK_STEP(s.WaitForRow(21, "Druckprüfung im Sandbett"));
  s.Type("N");
  s.Keys({"NPage"});  // f-max and F-Setz stay empty
  MULVORAK_STEP(WaitForScreen(s, "Menü W-3", "F4Bodenw"));
  s.Keys({"Enter"});
  MULVORAK_STEP(WaitForScreen(s, "Menü W-4"));
  s.Keys({"Enter"});
  MULVORAK_STEP(WaitForScreen(s, "Menü W-5"));
  s.Keys({"Enter"});  // p-B and p-P are 0: no W-6, no W-7
  MULVORAK_STEP(WaitForScreen(s, "Menü W-8", "F5Zwisch"));
  s.Keys({"Enter"});
  MULVORAK_STEP(WaitForScreen(s, "Menü W-9"));
  s.Keys({"Enter"});
  return WaitForScreen(s, "Menü W10", "F9Ende");
}

::testing::AssertionResult AcceptLoadedTankUntil(TmuxSession& s, std::string_view menu) {
  struct Step {
    const char* key;   // pressed to get here
    const char* menu;  // the screen then shown
    const char* bar;   // with this label on row 1, or the row that shows the W-3 group
    int groupRow = 0;  // W-3: the row that appears when the previous group passed
  };
  static const Step kSteps[] = {
      {"Enter", "Menü W-1", ""},
      {"NPage", "Menü W-1", "F2Geo-Werk"},
      {"Enter", "Menü W-2", ""},
      {"NPage", "Menü W-2", "F3Ein-Ken"},
      {"Enter", "Menü W-3", ""},
      {"NPage", "Steifeziffer des Bodens nach Gutachten", "", 19},
      {"NPage", "Druckprüfung im Sandbett", "", 21},
      {"NPage", "Menü W-3", "F4Bodenw"},
      {"Enter", "Menü W-4", ""},
      {"Enter", "Menü W-5", ""},
      {"Enter", "Menü W-8", "F5Zwisch"},
      {"Enter", "Menü W-9", ""},
      {"Enter", "Menü W10", "F9Ende"},
  };
  for (const Step& step : kSteps) {
    s.Keys({step.key});
    MULVORAK_STEP(step.groupRow != 0 ? s.WaitForRow(step.groupRow, step.menu)
                                     : WaitForScreen(s, step.menu, step.bar));
    if (step.groupRow == 0 && step.menu == menu) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult AcceptLoadedTankToW10(TmuxSession& s) {
  return AcceptLoadedTankUntil(s, "Menü W10");
}

std::string ExampleTankFile() { return ReadBytes(FixturePath("EXAMPLE.ZUB")); }

std::string ExampleTankWith(const std::map<int, std::string>& changes) {
  LineArray lines;
  ReadDataFile(ExampleTankFile(), lines);
  for (const auto& [line, value] : changes) lines[line] = value;
  return WriteDataFile(lines);
}

}  // namespace mulvorak::e2e
