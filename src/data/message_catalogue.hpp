// The message catalogue: the program's notices beside the screen texts, by number. A result
// that has something to say carries a message id and the texts of its numbers (a Message);
// the front ends make its words here. A second language is a second catalogue.
#pragma once

#include <string>
#include <vector>

namespace mulvorak {

// Every message by its number in the catalogue. Placeholders {1}..{9} in the words stand
// for the message's arguments in order.
enum class MessageId : int {
  // Why a study (the design search, a sweep) refuses its ranges.
  kStudyNotAStudyInput = 1,   // {1} label, {2} the labels the studies vary
  kStudyStepNotAbove0 = 2,    // {1} label
  kStudyEmptyRange = 3,       // {1} label, {2} from, {3} to
  kStudyTooManyValues = 4,    // {1} label, {2} most values
  kStudyTooWideForField = 5,  // {1} label, {2} value text, {3} field width
  kStudyAboveZero = 6,        // {1} label, {2} value text, {3} screen (W-1, W-2)
  kStudyCoverBelow1000 = 7,   // {1} label, {2} value text, {3} screen
  kStudyNoWall = 8,           // {1} label, {2} value text, {3} screen
  kStudyNotARange = 9,        // {1} the typed text
  kStudyVariedTwice = 10,     // {1} label
  kStudyTooManyPoints = 11,   // {1} most points
};

struct Message {
  MessageId id = MessageId::kStudyNotAStudyInput;
  std::vector<std::string> args = {};  // the texts of the numbers, in UTF-8
  bool operator==(const Message&) const = default;
};

// The message's words in UTF-8, its arguments put in place.
std::string MessageWords(const Message& message);

}  // namespace mulvorak
