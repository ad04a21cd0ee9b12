// A PDF document of A4 portrait pages drawn with cairo: text pages set line by line in DejaVu
// Sans Mono (found by fontconfig, embedded as a subset), and pages that a caller draws (the
// ring diagrams). The bytes depend only on the pages and the document info, never on the
// moment they are made, so that the same report gives the same file.
#pragma once

#include <cairo.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mulvorak {

// A PDF that cannot be made (no monospace font, cairo fails). The message is German, UTF-8.
class PdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PdfInfo {
  std::string title;  // UTF-8; the author is left empty
  std::string date;   // dd.mm.yyyy: the creation date (midnight, no time zone)
};

// A4 in points (210 x 297 mm).
inline constexpr double kA4Width = 595.276;
inline constexpr double kA4Height = 841.890;

// The grid of a text page: 80 columns of 64 lines in 10 pt at 6 lines per inch (12 pt), the
// pitch of the line printer, centred on the page: about 20 mm left and right, 13 mm above
// and below.
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 64;
inline constexpr double kTextFontSize = 10.0;
inline constexpr double kTextLinePitch = 12.0;

class PdfDocument {
 public:
  // Throws PdfError when cairo cannot start a document.
  explicit PdfDocument(const PdfInfo& info);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // A page of text lines (UTF-8) from the top of the grid, one line per row. A line longer
  // than the grid or more lines than it holds are a broken calling convention (logic_error).
  // Throws PdfError when fontconfig has no DejaVu Sans Mono.
  void AddTextPage(const std::vector<std::string>& lines);

  // A page drawn by `draw`: its unit is the point, the origin the top left corner of the page,
  // width and height those of A4.
  using DrawPage = std::function<void(cairo_t* cr, double width, double height)>;
  void AddDrawingPage(const DrawPage& draw);

  // Ends the document and hands back its bytes; nothing can be added afterwards. Throws
  // PdfError when cairo failed on the way.
  std::string Finish();

 private:
  void Check() const;

  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_font_face_t* font_ = nullptr;  // the monospace face, loaded with the first text page
  bool finished_ = false;
};

}  // namespace mulvorak
