#include "report/pdf_document.hpp"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "data/blanks.hpp"

namespace mulvorak {

namespace {

constexpr const char* kMonospaceFamily = "DejaVu Sans Mono";
constexpr const char* kSansFamily = "DejaVu Sans";
// The baseline within a row of 11.5 pt: ascender 0.76 em, the rest of the leading shared.
constexpr double kBaseline = 8.95;

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A DejaVu face as fontconfig finds it. fontconfig answers every request with some font;
// another family would not keep the columns or the umlauts, so it counts as missing.
cairo_font_face_t* LoadFace(const char* family, bool bold) {
  const std::string name = std::string(family) + (bold ? ":bold" : "");
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
  if (!wanted) throw PdfError("fontconfig nicht verfügbar");
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, wanted.get(), &result));
  FcChar8* found = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &found) != FcResultMatch ||
      std::string_view(reinterpret_cast<const char*>(found)) != family)
    throw PdfError(std::string("Schrift ") + family + " nicht gefunden");
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match.get());
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    throw PdfError(std::string("Schrift ") + family + " nicht ladbar");
  }
  return face;
}

// The faces, each loaded once for the process (a failed load is tried again on the next page).
cairo_font_face_t* MonospaceFace() {
  static cairo_font_face_t* const face = LoadFace(kMonospaceFamily, false);
  return face;
}
cairo_font_face_t* SansFace(bool bold) {
  if (bold) {
    static cairo_font_face_t* const face = LoadFace(kSansFamily, true);
    return face;
  }
  static cairo_font_face_t* const face = LoadFace(kSansFamily, false);
  return face;
}

// Outlines as designed: no hinting, no rounding of the advances to device pixels.
void SetFace(cairo_t* cr, cairo_font_face_t* face, double size) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

std::size_t CodePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// One line as one cluster of glyphs: the PDF carries its text, blanks included, as the line's
// actual text, so that copying or extracting it gives the line with its columns (glyph by
// glyph a reader would drop the blanks and guess the columns from the gaps).
void ShowLine(cairo_t* cr, std::string_view utf8, double baseline) {
  cairo_glyph_t* glyphs = nullptr;
  int glyphCount = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  const int bytes = static_cast<int>(utf8.size());
  const cairo_status_t status = cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr),
                                                                 kTextLeft, baseline, utf8.data(),
                                                                 bytes, &glyphs, &glyphCount,
                                                                 &clusters, &clusterCount, &flags);
  if (status != CAIRO_STATUS_SUCCESS)
    throw PdfError(std::string("Text nicht setzbar (cairo: ") + cairo_status_to_string(status) +
                   ")");
  const cairo_text_cluster_t line{bytes, glyphCount};
  cairo_show_text_glyphs(cr, utf8.data(), bytes, glyphs, glyphCount, &line, 1, flags);
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

}  // namespace

cairo_status_t AppendToBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string PdfDate(std::string_view date) {
  const bool shaped = date.size() == 10 && date[2] == '.' && date[5] == '.';
  if (!shaped) throw std::logic_error("PDF date is not dd.mm.yyyy: " + std::string(date));
  std::string iso(date.substr(6, 4));
  iso += '-';
  iso += date.substr(3, 2);
  iso += '-';
  iso += date.substr(0, 2);
  return iso + "T00:00:00";
}

void SetMonospaceFont(cairo_t* cr, double size) { SetFace(cr, MonospaceFace(), size); }

void SetSansFont(cairo_t* cr, double size, bool bold) { SetFace(cr, SansFace(bold), size); }

std::string FittedText(cairo_t* cr, const std::string& utf8, double width) {
  const auto advance = [cr](const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
  };
  if (advance(utf8) <= width) return utf8;
  std::string text = utf8;
  while (!text.empty()) {
    // Off with the last code point (and its continuation bytes), and the blanks before it.
    do text.pop_back();
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);
    if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0) text.pop_back();
    const std::string shortened = std::string(WithoutTrailingBlanks(text)) + "\u2026";
    if (advance(shortened) <= width) return shortened;
  }
  return "\u2026";
}

PdfDocument::PdfDocument(const PdfInfo& info) {
  const std::string created = PdfDate(info.date);
  surface_ = cairo_pdf_surface_create_for_stream(AppendToBytes, &bytes_, kA4Width, kA4Height);
  try {
    Check();
  } catch (...) {
    cairo_surface_destroy(surface_);  // no destructor runs for a constructor that throws
    throw;
  }
  const std::pair<cairo_pdf_metadata_t, const std::string*> texts[] = {
      {CAIRO_PDF_METADATA_TITLE, &info.title},
      {CAIRO_PDF_METADATA_AUTHOR, &info.author},
      {CAIRO_PDF_METADATA_SUBJECT, &info.subject},
      {CAIRO_PDF_METADATA_KEYWORDS, &info.keywords},
      {CAIRO_PDF_METADATA_CREATOR, &info.creator}};
  for (const auto& [key, text] : texts)
    if (!text->empty()) cairo_pdf_surface_set_metadata(surface_, key, text->c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, created.c_str());
}

PdfDocument::~PdfDocument() { cairo_surface_destroy(surface_); }

void PdfDocument::Check() const {
  const cairo_status_t status = cairo_surface_status(surface_);
  if (status != CAIRO_STATUS_SUCCESS)
    throw PdfError(std::string("PDF nicht erstellt (cairo: ") + cairo_status_to_string(status) +
                   ")");
}

namespace {

// The lines of a page on the grid. A number too wide for its column makes a report line
// longer than 80 columns (the overflow mark "%" and all its digits, as the line printer
// gets it); such a page is set condensed, its characters narrower at the same height, so
// that its widest line still fits the width of 80 columns and nothing is cut. The rows stay
// on the grid.
void ShowLines(cairo_t* cr, const std::vector<std::string>& lines) {
  if (lines.size() > static_cast<std::size_t>(kTextRows))
    throw std::logic_error("more lines than a PDF text page holds");
  std::size_t widest = kTextColumns;
  for (const std::string& full : lines)
    widest = std::max(widest, CodePoints(WithoutTrailingBlanks(full)));
  bool fontSet = false;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::string_view line = WithoutTrailingBlanks(lines[row]);
    if (line.empty()) continue;
    if (!fontSet) {
      SetMonospaceFont(cr, kTextFontSize);
      cairo_matrix_t condensed;
      cairo_matrix_init_scale(&condensed,
                              kTextFontSize * kTextColumns / static_cast<double>(widest),
                              kTextFontSize);
      cairo_set_font_matrix(cr, &condensed);
    }
    fontSet = true;
    ShowLine(cr, line, TextRowTop(static_cast<int>(row)) + kBaseline);
  }
}

}  // namespace

void PdfDocument::AddPage(const PdfPage& page) {
  if (finished_) throw std::logic_error("page added to a finished PDF");
  cairo_t* cr = cairo_create(surface_);
  try {
    cairo_save(cr);
    ShowLines(cr, page.lines);
    cairo_restore(cr);
    if (page.draw) {
      cairo_save(cr);
      page.draw(cr, kA4Width, kA4Height);
      cairo_restore(cr);
    }
  } catch (...) {
    cairo_destroy(cr);
    throw;
  }
  cairo_show_page(cr);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS)
    throw PdfError(std::string("PDF-Seite nicht gezeichnet (cairo: ") +
                   cairo_status_to_string(status) + ")");
  Check();
}

std::string PdfDocument::Finish() {
  if (finished_) throw std::logic_error("PDF finished twice");
  finished_ = true;
  cairo_surface_finish(surface_);
  Check();
  return std::move(bytes_);
}

}  // namespace mulvorak

// fontconfig keeps the configuration it parses on first use for the life of the process and
// frees it only on an explicit shutdown, which a program that may still hold fonts at exit
// cannot make. The leak checker of the sanitizer builds would report it at every exit.
#if defined(__SANITIZE_ADDRESS__)
#define MULVORAK_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MULVORAK_LEAK_CHECKED 1
#endif
#endif
#ifdef MULVORAK_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Without a word on standard error about it: tests read what the program writes there.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
