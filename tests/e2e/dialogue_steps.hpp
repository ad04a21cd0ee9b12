// Steps of the dialogue as a user types them, each waiting until the screen shows that it
// has been taken: the start mask, the masks W-1 to W-3 and the result screens up to W10.
// The example tank: r-I 1250, t-I 8, c-1-I 0.3, c-2-I 1.0, h-F 1000, every other value its
// default, all three answers N.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "e2e/tmux_session.hpp"

// Each step: keys, then the screen that shows they were taken; a step that times out ends
// the function returning an AssertionResult with its failure.
#define MULVORAK_STEP(wait)                 \
  do {                                      \
    ::testing::AssertionResult r_ = (wait); \
    if (!r_) return r_;                     \
  } while (false)

namespace mulvorak::e2e {

// Waits until the screen named `menu` ("Menü W-1", ...) is shown with `bar` on row 1 (a
// label of its key bar, e.g. "F2Geo-Werk"; empty: a screen without a bar).
::testing::AssertionResult WaitForScreen(const TmuxSession& s, std::string_view menu,
                                         std::string_view bar = {});

// Start mask with project and position left blank and method W: a new file NAME, or an
// existing NAME.ZUB. Ends at the shell's key bar.
::testing::AssertionResult StartNewFile(TmuxSession& s, std::string_view name);
::testing::AssertionResult OpenExistingFile(TmuxSession& s, std::string_view name);
// The same keys without waiting for the key bar (a hint may come first).
::testing::AssertionResult FillStartMask(TmuxSession& s, std::string_view name, bool existing);

// From the shell's key bar (defaults of a new file in the masks): types the example tank into
// W-1 to W-3 and walks every screen to the W10 key bar.
::testing::AssertionResult TypeExampleTankToW10(TmuxSession& s);

// From the shell's key bar after opening a file that already holds the example tank: accepts
// every mask as it is and walks to the W10 key bar, or stops once `menu` is shown.
::testing::AssertionResult AcceptLoadedTankToW10(TmuxSession& s);
::testing::AssertionResult AcceptLoadedTankUntil(TmuxSession& s, std::string_view menu);

// The question a way out (F1, F9, Esc in a mask) asks when inputs changed, on row 21.
inline constexpr std::string_view kWayOutQuestion =
    " Eingaben geändert: speichern (j), verwerfen (n), zurück (Esc)? ";
// Waits for that question, then answers ("j", "n" or "Escape").
::testing::AssertionResult AnswerWayOut(TmuxSession& s, std::string_view answer);

// An existing NAME.ZUB that another dialogue edits: the start mask says so; Enter takes the
// note away and the shell's key bar follows.
::testing::AssertionResult OpenFileEditedElsewhere(TmuxSession& s, std::string_view name,
                                                   std::string_view file);

// From the shell's key bar: into mask W-1 (the editor on field 1).
::testing::AssertionResult EnterMaskW1(TmuxSession& s);

// The example tank as the dialogue saves it (checked in: tests/e2e/data/EXAMPLE.ZUB).
std::string ExampleTankFile();
// The same file with some lines (1-200) replaced by other values.
std::string ExampleTankWith(const std::map<int, std::string>& changes);

}  // namespace mulvorak::e2e
