#include "screens/calculation_dialogue.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "calc/failure.hpp"
#include "calc/results.hpp"
#include "data/load_cases.hpp"
#include "data/parameter_table.hpp"
#include "platform/usable_cpus.hpp"
#include "screens/allowable_screen.hpp"
#include "screens/assembly_screen.hpp"
#include "screens/calculation_bars.hpp"
#include "screens/design_screen.hpp"
#include "screens/intermediate_screen.hpp"
#include "screens/mask_w1.hpp"
#include "screens/mask_w2.hpp"
#include "screens/mask_w3.hpp"
#include "screens/ring_diagram_screen.hpp"
#include "screens/saving.hpp"
#include "screens/screen_rows.hpp"
#include "screens/section_force_screen.hpp"
#include "screens/uplift_screen.hpp"
#include "screens/verification_screen.hpp"
#include "study/staged_run.hpp"
#include "study/sweep.hpp"
#include "toolkit/colours.hpp"
#include "toolkit/key_bar.hpp"

namespace mulvorak {
namespace {

// The places of a calculation between which its key bars move.
enum class Step {
  kMaskW1,
  kMaskW2,
  kMaskW3,
  kLoadCases,  // the computation from normal operation on (W-4 to W-8)
  kAllowable,  // allowable stresses W-9 and the verification W10
  kLeave,
  kBar,  // the same key bar again: a way out the user went back from
};

struct Calculation {
  Console& console;
  ProgramState& state;
  FieldGroups groups;
  KeyLabels labels{};
  std::optional<CalcFailure> geometry = {};  // why the last computation went back to W-1
  std::optional<StagedRun> run = {};         // the computation now on the screens
  ResultCode code = ResultCode::kNone;       // how the calculation was left

  Screen& screen() { return console.screen; }
  TextTable& texts() { return state.texts; }
  WorkingValues& values() { return state.values; }
  const std::string& fileName() const { return state.dataFileName; }
};

// The line array with lines 1 to 3 from the texts of the start mask and every field group,
// as typed, in its lines.
LineArray LinesWithFields(const Calculation& c) {
  LineArray lines = InputLinesOf(c.state);
  FieldGroupsToLines(c.groups, lines);
  return lines;
}

// "Speich": the file gets the line array with the fields as typed; the line array itself is
// not changed. A failed save is reported by SaveDataFile; the bar comes back either way.
void Save(Calculation& c) {
  c.state.outputLines = LinesWithFields(c);
  (void)SaveDataFile(c.console, c.state, c.state.outputLines);
}

Step Leave(Calculation& c, ResultCode code) {
  c.code = code;
  return Step::kLeave;
}

// The keys every bar of the calculation shares, as far as the bar goes (F1 to F`last`): F1
// back to the start, F2 to F4 the masks W-1 to W-3, F5 the load cases, F6 the allowable
// stresses. Nothing for any other key. Changed inputs are asked about before F1 leaves them.
std::optional<Step> Jump(Calculation& c, Key key, int last) {
  static constexpr Step kSteps[] = {Step::kMaskW1, Step::kMaskW2, Step::kMaskW3, Step::kLoadCases,
                                    Step::kAllowable};
  if (key == keys::F(1))
    return MayLeave(c.console, c.state, LinesWithFields(c)) ? Leave(c, ResultCode::kStart)
                                                            : Step::kBar;
  for (int f = 2; f <= last; ++f)
    if (key == keys::F(f)) return kSteps[f - 2];
  return std::nullopt;
}

// Esc in a mask ends the program; with changed inputs only once the user has answered, and
// back into the same mask (with what was typed) when they go back.
Step Escaped(Calculation& c, Step mask) {
  return MayLeave(c.console, c.state, LinesWithFields(c)) ? Leave(c, ResultCode::kEnd) : mask;
}

Step MaskW1(Calculation& c) {
  if (!RunMaskW1(c.console, c.texts(), c.fileName(), c.groups, c.values(), c.geometry)) {
    return Escaped(c, Step::kMaskW1);
  }
  for (;;) {
    const Key key = AskKeyBarGeo(c.console, kInputColours, kInputEmphasis, c.labels);
    if (const auto step = Jump(c, key, 2)) {
      if (*step == Step::kBar) continue;
      return *step;
    }
    if (key != keys::F(7)) return Step::kMaskW2;
    Save(c);
  }
}

Step MaskW2(Calculation& c) {
  if (!RunMaskW2(c.console, c.texts(), c.fileName(), c.groups, c.values())) {
    return Escaped(c, Step::kMaskW2);
  }
  for (;;) {
    const Key key = AskKeyBarGeoEinKen(c.console, kInputColours, kInputEmphasis, c.labels);
    if (const auto step = Jump(c, key, 3)) {
      if (*step == Step::kBar) continue;
      return *step;
    }
    if (key != keys::F(7)) return Step::kMaskW3;
    Save(c);
  }
}

Step MaskW3(Calculation& c) {
  const MaskW3Exit exit = RunMaskW3(c.console, c.texts(), c.fileName(), c.groups, c.values());
  if (exit == MaskW3Exit::kEscaped) return Escaped(c, Step::kMaskW3);
  // Held at the bar, PgDn goes nowhere: its hint goes.
  if (exit == MaskW3Exit::kSettlementBlocked) ClearHintRow(c.screen());
  for (;;) {
    const Key key = AskKeyBarW3(c.console, c.labels);
    if (const auto step = Jump(c, key, 4)) {
      if (*step == Step::kBar) continue;
      return *step;
    }
    if (key == keys::F(7)) {
      Save(c);
      continue;
    }
    // Settlements without a shell length hold the calculation at this bar.
    if (exit != MaskW3Exit::kSettlementBlocked) return Step::kLoadCases;
  }
}

// The stage the staged run computes next, true when it passed. After its failure, which W-1
// then shows, the calculation returns there and shows nothing further; the failed run goes
// (once the load cases still on the workers are done: they read the values W-1 will change).
bool PassNext(Calculation& c) {
  c.geometry = c.run->Advance();
  if (c.geometry) c.run.reset();
  return !c.geometry;
}

// The stages in the staged run's order until the next one is `stop` (or one after it),
// whichever stages the run has before it: true when each passed.
bool RunUntil(Calculation& c, Stage stop) {
  while (c.run->Next() < stop)
    if (!PassNext(c)) return false;
  return true;
}

// One operating load case, computed already, shown on its screen until a key (F10 there shows
// its ring diagram first).
void ShowLoadCase(Calculation& c, const LoadCaseResult& result, const LoadCaseHeading& heading,
                  bool withIntermediate) {
  if (withIntermediate) {
    DrawIntermediateScreen(c.screen(), c.texts(), c.fileName(), c.values(), result);
    WaitForAnyKey(c.console);
  }
  // F10 shows the ring diagram until any key, then the section forces wait again.
  for (;;) {
    DrawSectionForceScreen(c.screen(), c.texts(), c.fileName(), heading, result);
    if (c.console.ReadKey() != keys::F(10)) break;
    DrawRingDiagramScreen(c.screen(), c.texts(), c.fileName(), heading, result);
    WaitForAnyKey(c.console);
  }
}

Step LoadCases(Calculation& c) {
  c.geometry.reset();  // each computation decides anew whether the geometry is usable
  c.state.results.reset();
  c.run.reset();  // waits for the load cases of the last one
  StagedRun& run = c.run.emplace(c.values());
  const CalculationResults& r = run.Results();

  // The operating cases are computed together; each is shown in turn (normal operation
  // after its intermediate values), and a failure shows nothing after the screens before it.
  while (run.Next() == Stage::kOperatingCase) {
    const LoadCase id = run.NextCase();
    if (!PassNext(c)) return Step::kMaskW1;
    ShowLoadCase(c, *r.operating[id], HeadingOf(id), id == LoadCase::NB);
  }

  // W-8 after the assembly states.
  if (!RunUntil(c, Stage::kAllowable)) return Step::kMaskW1;
  DrawAssemblyScreen(c.screen(), c.texts(), c.fileName(), r.assembly);
  for (;;) {
    const Key key = AskKeyBarW8(c.console, c.labels);
    if (const auto step = Jump(c, key, 5)) {
      if (*step == Step::kBar) continue;
      return *step;
    }
    if (key != keys::F(7)) return Step::kAllowable;
    Save(c);
  }
}

// F10 on W10: the design search of the wall t-I over the inputs as typed. Enter takes the
// answer into the W-1 field (true); the file is written only by a later F7. Any other key,
// or Enter without an answer, returns to W10 (false).
bool DesignWall(Calculation& c) {
  const LineArray lines = LinesWithFields(c);
  DesignSearch search{"t-I", {}, std::nullopt};
  const auto axis = MakeStudyAxis(lines, "t-I", DefaultDesignRange(lines, "t-I"));
  if (const StudyAxis* a = std::get_if<StudyAxis>(&axis)) {
    search = RunDesignSearch(lines, *a, UsableCpus());
  }
  DrawDesignScreen(c.screen(), c.texts(), c.fileName(), search);
  if (c.console.ReadKey() != keys::kEnter || !search.answer) return false;
  const Parameter& wall = FindParameter("t-I");
  GroupFields(c.groups, wall.group)[static_cast<std::size_t>(wall.field - 1)] =
      search.candidates[*search.answer].text;
  return true;
}

Step Allowable(Calculation& c) {
  const WorkingValues& v = c.values();
  StagedRun& run = *c.run;  // the load cases and the assembly states passed
  run.Rewind(Stage::kAllowable);
  const CalculationResults& r = run.Results();
  // W-9 after the allowable stresses and longitudinal bending, W10 after every stage.
  if (!RunUntil(c, Stage::kVerification)) return Step::kMaskW1;
  const LoadCaseResult* db = r.operating.Get(LoadCase::DB);
  DrawAllowableScreen(c.screen(), c.texts(), c.fileName(), v, r.allowable, r.longitudinal,
                      r.Normal().wF, db ? std::optional<float>(db->wF) : std::nullopt);
  WaitForAnyKey(c.console);

  if (!RunUntil(c, Stage::kDone)) return Step::kMaskW1;
  c.state.results = r;  // what the report prints
  DrawVerificationScreen(c.screen(), c.texts(), c.fileName(), v, r.verification, r.uplift);
  for (;;) {
    const Key key = AskKeyBarW10(c.console, c.labels);
    if (const auto step = Jump(c, key, 6)) {
      if (*step == Step::kBar) continue;
      return *step;
    }
    if (key == keys::F(7)) Save(c);
    if (key == keys::F(8)) return Leave(c, ResultCode::kPrint);
    if (key == keys::F(9) && MayLeave(c.console, c.state, LinesWithFields(c)))
      return Leave(c, ResultCode::kEnd);
    if (key == keys::F(10)) {
      if (DesignWall(c)) return Step::kMaskW1;
      DrawVerificationScreen(c.screen(), c.texts(), c.fileName(), v, r.verification, r.uplift);
    }
    if (key == keys::F(11) && r.uplift) {
      DrawUpliftScreen(c.screen(), c.texts(), c.fileName(), v, r);
      WaitForAnyKey(c.console);
      DrawVerificationScreen(c.screen(), c.texts(), c.fileName(), v, r.verification, r.uplift);
    }
    // a key without a label keeps the bar
  }
}

}  // namespace

ResultCode RunCalculationDialogue(Console& console, ProgramState& state) {
  Calculation c{console, state,
                state.resultCode != ResultCode::kNone ? FieldGroupsFromLines(state.lines)
                                                      : DefaultFieldGroups()};
  ClearKeyLabels(c.labels);
  SetCalculationConstants(state.values);
  // Defaults of a new file are not typed: an emergency copy is made only once they change.
  if (state.resultCode == ResultCode::kNone) FieldGroupsToLines(c.groups, state.storedInputs);
  state.openGroups = &c.groups;
  struct Close {
    ProgramState& state;
    ~Close() { state.openGroups = nullptr; }
  } close{state};

  Step step = Step::kMaskW1;
  while (step != Step::kLeave) {
    switch (step) {
      case Step::kMaskW1: step = MaskW1(c); break;
      case Step::kMaskW2: step = MaskW2(c); break;
      case Step::kMaskW3: step = MaskW3(c); break;
      case Step::kLoadCases: step = LoadCases(c); break;
      case Step::kAllowable: step = Allowable(c); break;
      case Step::kLeave:
      case Step::kBar: break;
    }
  }
  state.lines = LinesWithFields(c);
  state.resultCode = c.code;
  return c.code;
}

}  // namespace mulvorak
