// The field mask editor: the user moves between the fixed-width text fields of one mask and
// edits them, then accepts the mask (Enter/Tab in the last field, F1, F3, F4, PgDn) or leaves
// it with Esc. Fields are plain text; checking them is the caller's business.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {

struct FieldSpec {
  int row = 1;    // screen row, 1-25
  int first = 1;  // first column
  int last = 1;   // last column; width = last - first + 1
};

// How an edit ended: Esc (or a mask without fields), or an accepting key.
enum class EditEnd { kEscaped, kAccepted };

struct EditResult {
  EditEnd end = EditEnd::kEscaped;
  int functionKey = 0;   // the accepting F1, F3 or F4 as 1, 3, 4; 0 for Enter, Tab and PgDn
  int currentField = 1;  // the field of the cursor (from 1); the start field after Esc
  // After Esc: the texts as typed, as an acceptance would have handed them back (the texts
  // passed in stay unchanged), so that a way out can keep them.
  std::vector<std::string> working = {};
};

// Edits texts[0..n-1] on fields[0..n-1], the cursor first in field startField (from 1, taken
// into the mask). After Esc the texts are exactly as passed in. After an accepting key every
// text is exactly its field's width, with commas turned into points. While it runs,
// console.openEdit shows the texts an acceptance would give at that moment.
EditResult EditFields(Console& console, const std::vector<FieldSpec>& fields,
                      std::vector<std::string>& texts, ColourPair colours, int startField);

}  // namespace mulvorak
