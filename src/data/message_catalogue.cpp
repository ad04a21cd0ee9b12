/*
 * Turns a message number and its arguments into German text. The number selects its template by
 * position in a constant table, and a compile-time check keeps positions and numbers in step.
 * MessageWords then copies the template, replacing placeholders on the way.
 */
#include "data/message_catalogue.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace mulvorak {
namespace {

struct MessageEntry {
  // Read by NumberedInOrder alone; without that check a misplaced entry would show another
  // message's words.
  MessageId id;
  std::string_view utf8;
};

// Entry k holds message number k + 1.
constexpr std::array kMessages = {
    MessageEntry{MessageId::kStudyNotAStudyInput, "{1} lässt sich nicht variieren (nur {2})"},
    MessageEntry{MessageId::kStudyStepNotAbove0, "Schrittweite von {1} muss größer als 0 sein"},
    MessageEntry{MessageId::kStudyEmptyRange, "leerer Bereich für {1}: von {2} bis {3}"},
    MessageEntry{MessageId::kStudyTooManyValues, "zu viele Werte für {1} (höchstens {2})"},
    MessageEntry{MessageId::kStudyTooWideForField,
                 "{1} = {2} passt nicht in das Feld ({3} Zeichen)"},
    MessageEntry{MessageId::kStudyAboveZero,
                 "{1} = {2} liegt außerhalb der Grenze von Menü {3} ({1} muss größer als 0 sein)"},
    MessageEntry{MessageId::kStudyCoverBelow1000,
                 "{1} = {2} liegt außerhalb der Grenze von Menü {3} (h-F muss mindestens 1000 "
                 "sein)"},
    MessageEntry{MessageId::kStudyNoWall,
                 "{1} = {2} liegt außerhalb der Grenze von Menü {3} (t-eff-I = t-I - c-1-I - "
                 "c-2-I muss größer als 0 sein)"},
    MessageEntry{MessageId::kStudyNotARange, "kein Bereich NAME=A:B:S: \"{1}\""},
    MessageEntry{MessageId::kStudyVariedTwice, "{1} wird zweimal variiert"},
    MessageEntry{MessageId::kStudyTooManyPoints, "zu viele Rechenpunkte (höchstens {1})"},
};

constexpr bool NumberedInOrder() {
  for (std::size_t k = 0; k < kMessages.size(); ++k) {
    if (static_cast<std::size_t>(kMessages[k].id) != k + 1) return false;
  }
  return true;
}
static_assert(NumberedInOrder(), "the catalogue holds every message at its number, in order");

}  // namespace

std::string MessageWords(const Message& message) {
  const auto number = static_cast<std::size_t>(message.id);
  // An id outside the table, 0 included, gives an empty text instead of an out-of-range read.
  if (number < 1 || number > kMessages.size()) return {};
  const std::string_view words = kMessages[number - 1].utf8;
  std::string out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    // Exactly one digit from 1 to 9 between braces is a placeholder; "{10}" or a lone brace is
    // copied as it stands.
    if (words[k] == '{' && k + 2 < words.size() && words[k + 1] >= '1' && words[k + 1] <= '9' &&
        words[k + 2] == '}') {
      const auto arg = static_cast<std::size_t>(words[k + 1] - '1');
      // A missing argument leaves nothing in its place. Inserted text is not scanned again, so an
      // argument containing "{1}" stays literal.
      if (arg < message.args.size()) out += message.args[arg];
      // Together with the loop's own step this passes all three characters of "{1}".
      k += 2;
    } else {
      out += words[k];
    }
  }
  return out;
}

}  // namespace mulvorak
