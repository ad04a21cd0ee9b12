// The printed report as the dialogue runs it after F8 "Druck": the report of the finished
// calculation goes to the printer sink, then the report's key bar decides how to go on.
#pragma once

#include <string>

#include "platform/terminal.hpp"
#include "report/report.hpp"
#include "screens/program_state.hpp"

namespace mulvorak {

// The report input of the finished calculation in the state (working values, results,
// project and position texts, data-file name, today's date, text table).
ReportInput ReportInputOf(const ProgramState& state);

// Prints the report in the format state.printFormat names (cp437 when empty), then shows the
// key bar "Anfang", "Geo-Werk", "Druck", "Ende" over the last screen: F1 -> kStart, F2 ->
// kAgain (the calculation again), F8 prints again from "Seite 1", F9 -> kEnd, any other key
// waits. A printer failure, an unknown format or a PDF that cannot be made shows
// " Druck nicht möglich: " and its reason at row 21, waits for a key, removes it and goes
// back to the key bar. Returns the code and leaves it in state.resultCode. Throws FatalError
// when no finished calculation is held (a broken calling convention).
ResultCode RunReportDialogue(Console& console, ProgramState& state);

}  // namespace mulvorak
