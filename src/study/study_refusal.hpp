// Why a study (the design search, a sweep) refuses its ranges before anything is computed:
// which refusal, the input it concerns and the texts and numbers its words quote. The
// batch commands, the web front end and the dialogue show the same words, made from the
// refusal's message by the message catalogue.
#pragma once

#include <cstddef>
#include <string>

#include "data/message_catalogue.hpp"

namespace mulvorak {

enum class StudyRefusalKind {
  kNotAStudyInput,   // the label is not one the studies may vary
  kStepNotAbove0,    // the step S is 0 or negative
  kEmptyRange,       // B below A: from, to
  kTooManyValues,    // an axis beyond its most values: most
  kTooWideForField,  // a value's text wider than its field: text, most (the field's width)
  kAboveZero,        // the first value (text) does not exceed 0, as its mask requires
  kCoverBelow1000,   // the first earth cover (text) below the mask's 1000 mm
  kNoWall,           // the first wall (text) leaves no t-eff-I above 0
  kNotARange,        // the typed text (label) is not NAME=A:B:S
  kVariedTwice,      // two axes of one label
  kTooManyPoints,    // a grid beyond its most points: most
};

struct StudyRefusal {
  StudyRefusalKind kind = StudyRefusalKind::kNotAStudyInput;
  std::string label = {};   // the input concerned, as typed (kNotARange: the whole typed text)
  std::string text = {};    // the field text of the value concerned, where the words quote one
  double from = 0, to = 0;  // kEmptyRange
  std::size_t most = 0;     // the bound the words name
  bool operator==(const StudyRefusal&) const = default;
};

// The refusal's message: its id and the texts its words quote (what the user typed as typed).
Message StudyRefusalMessage(const StudyRefusal& refusal);

}  // namespace mulvorak
