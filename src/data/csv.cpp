/*
 * Builds CSV rows whose separator, decimal mark and quoting follow one dialect. Text and Number
 * both call Separate before appending, so cells must be added from left to right.
 */
#include "data/csv.hpp"

namespace mulvorak {

namespace {

char Separator(CsvDialect dialect) { return dialect == CsvDialect::kGerman ? ';' : ','; }

}  // namespace

std::optional<CsvDialect> CsvDialectNamed(std::string_view name) {
  if (name.empty()) return CsvDialect::kPlain;
  if (name == "de") return CsvDialect::kGerman;
  return std::nullopt;
}

std::string_view CsvStart(CsvDialect dialect) {
  return dialect == CsvDialect::kGerman ? "\xEF\xBB\xBF" : "";
}

void CsvLine::Separate() {
  // An empty first cell leaves text_ empty but still needs a separator after it, hence the
  // separate flag.
  if (!first_) text_ += Separator(dialect_);
  first_ = false;
}

CsvLine& CsvLine::Text(std::string_view text) {
  Separate();
  // The final NUL only terminates the set for find_first_of.
  const char special[] = {Separator(dialect_), '"', '\r', '\n', '\0'};
  if (text.find_first_of(special) == std::string_view::npos) {
    text_ += text;
    return *this;
  }
  text_ += '"';
  for (char c : text) {
    if (c == '"') text_ += '"';
    text_ += c;
  }
  text_ += '"';
  return *this;
}

CsvLine& CsvLine::Number(std::string_view decimal) {
  Separate();
  for (char c : decimal) text_ += c == '.' && dialect_ == CsvDialect::kGerman ? ',' : c;
  return *this;
}

}  // namespace mulvorak
