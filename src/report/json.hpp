// The batch mode's JSON output: every input and result of one calculation under the labels
// the screens use, or the error of a failed mask check or computation. Texts come in as
// code page 437 and go out as UTF-8; each number is the shortest text that reads back to
// the same float; a value the calculation did not compute is absent.
#pragma once

#include <string>
#include <string_view>

#include "data/data_file.hpp"
#include "study/input_chain.hpp"
#include "study/judgement.hpp"

namespace mulvorak {

// The JSON of an input file's run through the input chain: file, project and position
// (lines 1 and 2), the verdict, inputs and all results; for a failed mask check or
// computation the verdict and the error object instead. Ends with a line feed.
std::string InputChainJson(std::string_view fileName, const LineArray& lines,
                           const InputChainResult& run);

// The verdict of the one judgement on one line, the same object in --json, --check and every
// candidate and point of the studies: {"passes": true, "max-ratio": 0.729, "governing":
// {"check": "alpha-EZ-mb", "case": "EZ", "location": "Sohle"}}; "case" is null for
// alpha-axial. A failed check has "max-ratio": null and {"check": field, "screen": "Menü W-1",
// "message": its words} under "governing".
std::string VerdictJson(const Judgement& judgement);
// The members of that object without its braces, for objects that carry them among others.
std::string JudgementMembers(const Judgement& judgement);

// A UTF-8 text as a JSON string literal: quotes, backslash and control characters escaped.
std::string JsonString(std::string_view utf8);

// The shortest decimal text that reads back to the same float ("null" for a non-finite
// value, which a successful calculation never holds).
std::string JsonNumber(float value);

}  // namespace mulvorak
