// A PDF document of A4 portrait pages drawn with cairo: text pages set line by line in DejaVu
// Sans Mono (found by fontconfig, embedded as a subset), and pages that a caller draws (the
// cover, the sketch, the ring diagrams, the derivation, set in DejaVu Sans). The bytes depend
// only on the pages and the document info, never on the moment they are made, so that the
// same report gives the same file.
#pragma once

#include <cairo.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mulvorak {

// A PDF that cannot be made (no monospace font, cairo fails). The message is German, UTF-8.
class PdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The document info; every text UTF-8, an empty one is left out of the file.
struct PdfInfo {
  std::string title;
  std::string date;  // dd.mm.yyyy: the creation date (midnight, no time zone)
  std::string author;
  std::string subject;
  std::string keywords;
  std::string creator;
};

// A4 in points (210 x 297 mm), and the margin that nothing is drawn in (10 mm).
inline constexpr double kA4Width = 595.276;
inline constexpr double kA4Height = 841.890;
inline constexpr double kPageMargin = 72 / 25.4 * 10;

// The grid of a text page: 80 columns of 64 lines in 10 pt at a pitch of 11.5 pt, a little
// closer than the line printer's 6 lines per inch, centred on the page: about 20 mm left and
// right, 18.7 mm above and below, which leaves room for the running header and the footer
// inside the 10 mm margin. A drawing on a page with lines can place itself by the grid.
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 64;
inline constexpr double kTextFontSize = 10.0;
inline constexpr double kTextLinePitch = 11.5;
// The advance of DejaVu Sans Mono is 1233/2048 em: 80 columns at 10 pt are 481.6 pt wide.
inline constexpr double kTextColumnWidth = 1233.0 / 2048.0 * kTextFontSize;
inline constexpr double kTextLeft = (kA4Width - kTextColumns * kTextColumnWidth) / 2;
inline constexpr double kTextTop = (kA4Height - kTextRows * kTextLinePitch) / 2;
// The top of row `row` (0 = the first line of the page).
inline constexpr double TextRowTop(int row) { return kTextTop + row * kTextLinePitch; }

// A page drawn by a caller: its unit is the point, the origin the top left corner of the page,
// width and height those of A4. It starts from cairo's defaults (black, 2 pt lines, no font
// chosen); what it sets ends with it.
using DrawPage = std::function<void(cairo_t* cr, double width, double height)>;

// One page of the document: text lines (UTF-8, on the grid from the top, may be none) and a
// drawing over them (may be empty). A page kept for later owns what its drawing draws from.
struct PdfPage {
  std::vector<std::string> lines;
  DrawPage draw;
};

// The write callback of cairo's stream surfaces (PDF, SVG, PNG): appends to the std::string
// that `closure` points to.
cairo_status_t AppendToBytes(void* closure, const unsigned char* data, unsigned int length);

// "dd.mm.yyyy" as the date cairo writes into a PDF ("yyyy-mm-ddT00:00:00"). A date of another
// shape would let cairo write the current time into the file: a broken calling convention
// (logic_error).
std::string PdfDate(std::string_view date);

// Chooses the text pages' font, DejaVu Sans Mono without hinting, at `size` points, for
// labels of a drawing in the same face as the text. Throws PdfError when fontconfig has none.
void SetMonospaceFont(cairo_t* cr, double size);

// Chooses DejaVu Sans (bold when asked), the face of the pages that are not the line
// printer's, at `size` points. Throws PdfError when fontconfig has none.
void SetSansFont(cairo_t* cr, double size, bool bold = false);

// The text shortened at its end, with "…", so that it is at most `width` wide in the current
// font; the text itself when it fits.
std::string FittedText(cairo_t* cr, const std::string& utf8, double width);

class PdfDocument {
 public:
  // Throws PdfError when cairo cannot start a document.
  explicit PdfDocument(const PdfInfo& info);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // A page of lines and a drawing. A line longer than the grid sets its page condensed (see
  // the .cpp); more lines than the grid holds are a broken calling convention (logic_error),
  // as is a page after Finish. Throws PdfError when fontconfig has no DejaVu Sans Mono or
  // cairo fails on the page.
  void AddPage(const PdfPage& page);

  // Ends the document and hands back its bytes; nothing can be added afterwards. Throws
  // PdfError when cairo failed on the way.
  std::string Finish();

 private:
  void Check() const;

  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  bool finished_ = false;
};

}  // namespace mulvorak
