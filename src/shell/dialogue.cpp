#include "shell/dialogue.hpp"

#include <exception>
#include <new>

#include "screens/calculation_dialogue.hpp"
#include "screens/saving.hpp"
#include "screens/screen_rows.hpp"
#include "shell/fatal_error.hpp"
#include "shell/report_dialogue.hpp"
#include "shell/start_mask.hpp"
#include "shell/title_screen.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/key_bar.hpp"

namespace mulvorak {

namespace {

enum class Place { Title, StartMaskAgain, KeyBar, Dispatch, End };

// Esc at the start mask ends the program; inputs changed and not saved are asked about first
// (going back edits the start mask again).
Place AfterStartMask(Console& console, ProgramState& state, StartMaskExit exit) {
  if (exit != StartMaskExit::EndProgram) return Place::KeyBar;
  return MayLeave(console, state, InputLinesOf(state)) ? Place::End : Place::StartMaskAgain;
}

// The shell's key bar: F1 back to the title, F7 saves and shows the bar again, any other key
// (ordinary keys included) dispatches. Row 2 names the key that goes on while the bar waits.
Place ShellKeyBar(Console& console, ProgramState& state) {
  KeyLabels labels;
  for (;;) {
    WriteHintRow(console.screen, kMaskHint);
    const Key key =
        AskKeyBar(console, kInputColours, kInputEmphasis, labels, {{1, "Anfang"}, {7, "Speich"}});
    if (key == keys::F(1)) {
      if (MayLeave(console, state, InputLinesOf(state))) return Place::Title;
      continue;
    }
    if (key != keys::F(7)) return Place::Dispatch;
    SaveFromShell(console, state);
  }
}

// One round of the dispatch by method letter and result code.
Place Dispatch(Console& console, ProgramState& state, const DialogueParts& parts) {
  if (state.methodLetter != "W") {  // "M", "S": not computed; the bar's hint goes with it
    ClearHintRow(console.screen);
    return Place::StartMaskAgain;
  }
  ResultCode code = parts.calculation(console, state);
  if (code == ResultCode::kEnd) return Place::End;
  if (code == ResultCode::kStart) return Place::Title;
  if (code == ResultCode::kPrint) {
    code = parts.report(console, state);
    if (code == ResultCode::kEnd) return Place::End;
    if (code == ResultCode::kStart) return Place::Title;
  }
  return Place::Dispatch;  // the calculation again, without the key bar
}

DialogueOutcome Fatal(Console& console, const ProgramState& state, int code) {
  // The outcome is filled before ShowFatalError waits for its key, so the caller gets the same
  // words whether or not they were on the screen.
  DialogueOutcome outcome{1, code, FatalMessage(code), state.fatalHandlerArmed};
  if (state.fatalHandlerArmed) ShowFatalError(console, code);
  return outcome;
}

}  // namespace

DialogueParts DefaultDialogueParts() { return {RunCalculationDialogue, RunReportDialogue}; }

bool SaveFromShell(Console& console, ProgramState& state) {
  // The start mask's texts reach the line array only here, so this must come before the save.
  state.lines = InputLinesOf(state);
  return SaveDataFile(console, state, state.lines);
}

DialogueOutcome RunDialogue(Console& console, ProgramState& state, const DialogueParts& parts) {
  StartFields fields;
  Place place = Place::Title;
  try {
    for (;;) {
      switch (place) {
        case Place::Title:
          DrawTitleScreen(console.screen, state);
          place = AfterStartMask(console, state, RunStartMask(console, state, fields, true));
          break;
        case Place::StartMaskAgain:
          place = AfterStartMask(console, state, RunStartMask(console, state, fields, false));
          break;
        case Place::KeyBar: place = ShellKeyBar(console, state); break;
        case Place::Dispatch: place = Dispatch(console, state, parts); break;
        case Place::End:
          SetColours(console.screen, kClearColours);
          console.screen.Clear();
          console.Present();
          return {};
      }
    }
  } catch (const KeyScriptExhausted&) {
    throw;  // a test's key script ran out: not a failure of the program
  } catch (const FatalError& e) {
    return Fatal(console, state, e.code);
  } catch (const std::bad_alloc&) {
    return Fatal(console, state, kErrorOutOfMemory);
  } catch (const std::exception&) {
    return Fatal(console, state, kErrorInternal);
  }
}

}  // namespace mulvorak
