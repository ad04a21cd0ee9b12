#include "data/message_catalogue.hpp"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/cp437.hpp"

namespace mulvorak {
namespace {

struct MessageEntry {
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
    MessageEntry{MessageId::kCalcBeta, " beta > 50.000 ( ={1}); die Wanddicke muss erhöht werden "},
    MessageEntry{MessageId::kCalcAlpha, " alpha > alphagr ({1}>{2}); Wanddicke erhöhen "},
    MessageEntry{MessageId::kCalcDiscriminant,
                 " (alpha^2 - 4*beta) >= 0 ( ={1}); die Geometrie ist falsch "},
    MessageEntry{MessageId::kCalcNoConvergence,
                 " Iteration konvergiert nicht (alpha ={1}); Eingaben prüfen "},
    MessageEntry{MessageId::kCalcDivisionByZero,
                 " Rechnung nicht möglich (Division durch 0); Eingaben prüfen "},
    MessageEntry{MessageId::kMaskLimit, "{1} ; richtigen Wert eingeben "},
    MessageEntry{MessageId::kMaskNoEffectiveWall,
                 " t-eff-I <= 0 ( = {1}) ; t-I muss entsprechend erhöht werden "},
    MessageEntry{MessageId::kMaskOverpressurePair,
                 " bei Betriebsüberdruck muss ein Prüfüberdruck eingegeben werden "},
    MessageEntry{MessageId::kMaskUnderpressurePair,
                 " bei Betriebsunterdruck muss ein Prüfunterdruck eingegeben werden "},
    MessageEntry{MessageId::kMaskChoice,
                 " Nur Eingabe  ' '  oder  'F'  oder  'U'  oder  'S'  möglich "},
    MessageEntry{MessageId::kMaskYesNo, " Eingabe  'j' bzw. 'J'  oder  'n' bzw. 'N' "},
    MessageEntry{MessageId::kMaskWaterAboveCover,
                 " h-Gw > (h-F + D) ( ={1}) ; richtigen Wert eingeben "},
    MessageEntry{MessageId::kMaskSettlementWithoutLA,
                 " Bei Setzungen muss im Menü W-1 die Mantellänge L-A angegeben sein "},
};

constexpr bool NumberedInOrder() {
  for (std::size_t k = 0; k < kMessages.size(); ++k) {
    if (static_cast<std::size_t>(kMessages[k].id) != k + 1) return false;
  }
  return true;
}
static_assert(NumberedInOrder(), "the catalogue holds every message at its number, in order");

// The words with the arguments put in at their placeholders.
std::string Filled(std::string_view words, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (words[k] == '{' && k + 2 < words.size() && words[k + 1] >= '1' && words[k + 1] <= '9' &&
        words[k + 2] == '}') {
      const auto arg = static_cast<std::size_t>(words[k + 1] - '1');
      if (arg < args.size()) out += args[arg];
      k += 2;
    } else {
      out += words[k];
    }
  }
  return out;
}

std::string_view WordsOf(MessageId id) {
  const auto number = static_cast<std::size_t>(id);
  if (number < 1 || number > kMessages.size()) return {};
  return kMessages[number - 1].utf8;
}

}  // namespace

std::string MessageWords(const Message& message) {
  return Filled(WordsOf(message.id), message.args);
}

std::string MessageCp437(const Message& message) {
  return Filled(Utf8ToCp437(WordsOf(message.id)), message.args);
}

}  // namespace mulvorak
