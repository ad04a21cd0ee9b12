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

// Edits texts[0..n-1] on fields[0..n-1] (field numbers count from 1 in currentField).
// After Esc: result = 27, texts and currentField exactly as passed in. After an accepting
// key: every text exactly its field's width, commas turned into points, currentField the
// field of the cursor, result = the key's extended code - 58 (PgDn leaves result unchanged).
// While it runs, console.openEdit shows the texts an acceptance would give at that moment.
void EditFields(Console& console, const std::vector<FieldSpec>& fields,
                std::vector<std::string>& texts, ColourPair colours, int& currentField,
                int& result);

}  // namespace mulvorak
