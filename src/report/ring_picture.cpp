/*
 * Draws the two ring diagrams with cairo, into a caller's context or into a whole SVG, PNG or PDF
 * file returned as bytes. Layout and drawing derive the panels from the box by the same function,
 * so they agree; the layout fixes radius, reach and scale, and each panel then gets its ring,
 * curve, labels and markers in that order. PictureFile owns the surface and the context and lends
 * the context to a callback. The text functions at the end build the title and the table without
 * cairo.
 */
#include "report/ring_picture.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "calc/constants.hpp"
#include "calc/ring_curve.hpp"
#include "data/blanks.hpp"
#include "data/load_cases.hpp"
#include "data/number_format.hpp"
#include "platform/cp437.hpp"
#include "report/pdf_document.hpp"
#include "study/governing_text.hpp"

namespace mulvorak {

namespace {

// Fills of the two signs, the outline of the computed stretches, the rest.
constexpr Rgb kPositiveFill{0.27, 0.47, 0.80}, kNegativeFill{0.85, 0.33, 0.25};
constexpr double kFillAlpha = 0.45;
constexpr Rgb kOutline{0.10, 0.10, 0.10}, kRing{0.35, 0.35, 0.35}, kFaint{0.55, 0.55, 0.55};

constexpr const char* kFooter[] = {
    "Normal zum Ring angetragen: positive Werte außen, negative innen.",
    "Die linke Hälfte ist das Spiegelbild der rechten.",
    "Punktiert: 1°–19° und 136°–179°, nicht berechnet.",
};
// Bounds the footer loop and sets the height PanelsOf reserves, so it has to equal the number of
// entries in kFooter.
constexpr int kFooterLines = 3;

void SetColour(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void MoveTo(cairo_t* cr, const PlanePoint& p) { cairo_move_to(cr, p.x, p.y); }
void LineTo(cairo_t* cr, const PlanePoint& p) { cairo_line_to(cr, p.x, p.y); }

enum class Anchor { Left, Centre, Right };

// A line of text with its baseline at y, placed by its left end, centre or right end.
void Text(cairo_t* cr, double x, double y, const std::string& utf8, Anchor anchor) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  const double left = anchor == Anchor::Left     ? x
                      : anchor == Anchor::Centre ? x - e.x_advance / 2
                                                 : x - e.x_advance;
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, utf8.c_str());
}

// The panels' boxes: side by side in a wide box, one above the other in a tall one.
struct Panels {
  PictureBox m, n;
  double titleBaseline, footerTop, fontSize;
};

Panels PanelsOf(const PictureBox& box) {
  Panels p;
  // For PictureFileBox(), 976 by 416, the height decides: 416 / 45 is about 9.24. The panels are
  // then about 352 high, and as 976 exceeds 1.2 times that, they stand side by side, 488 wide
  // each.
  p.fontSize = std::min({10.0, box.height / 45, box.width / 60});
  const double fs = p.fontSize;
  p.titleBaseline = box.y + 1.6 * fs;
  const double top = box.y + 3.0 * fs;
  p.footerTop = box.y + box.height - kFooterLines * 1.3 * fs;
  const double height = p.footerTop - top;
  if (box.width >= 1.2 * height) {
    p.m = {box.x, top, box.width / 2, height};
    p.n = {box.x + box.width / 2, top, box.width / 2, height};
  } else {
    p.m = {box.x, top, box.width, height / 2};
    p.n = {box.x, top + height / 2, box.width, height / 2};
  }
  return p;
}

// The frame of a ring in its panel: the names of the places on its left, the governing
// values on its right. `extent` is the radius plus the reach, what the diagram may take
// from the centre.
DiagramFrame FrameIn(const PictureBox& panel, double fs, double& extent) {
  constexpr double kLeftText = 8, kRightText = 16.5;  // in font sizes
  const double caption = 1.8 * fs;
  // The smaller of the free width and height decides. At 488 by 352 and font size 9.24 the width
  // leaves about 131 and the height about 153, so the extent is 131, the radius 78 and the reach
  // 52.
  extent = std::max(0.0, std::min((panel.width - (kLeftText + kRightText) * fs) / 2,
                                  (panel.height - caption) / 2 - 1.6 * fs));
  const double cx = panel.x + kLeftText * fs + extent;
  const double cy = panel.y + caption + (panel.height - caption) / 2;
  // The scale stays 0 here because it depends on the curve; LayOutRingPicture fills it in.
  return {{cx, cy}, 0.6 * extent, 0};
}

// Draws one quantity around its ring.
void DrawPanel(cairo_t* cr, const PictureBox& panel, const DiagramFrame& frame, double extent,
               double fs, RingQuantity q, const LoadCaseResult& r) {
  const RingCurve curve = SampleRing(r.ring, q);
  const char* caption = q == RingQuantity::M ? "Biegemoment M (Nmm/mm)" : "Normalkraft N (N/mm)";
  SetColour(cr, kOutline);
  Text(cr, panel.x + fs, panel.y + 1.2 * fs, caption, Anchor::Left);

  const PlanePoint c = frame.centre;
  // The vertical axis of symmetry.
  const double dashes[] = {4, 3};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 0.6);
  SetColour(cr, kFaint);
  cairo_move_to(cr, c.x, c.y - extent - 0.6 * fs);
  cairo_line_to(cr, c.x, c.y + extent + 0.6 * fs);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);

  // The ring.
  cairo_set_line_width(cr, 2.0);
  SetColour(cr, kRing);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, frame.radius, 0, 2 * kPi);
  cairo_stroke(cr);

  const auto value = [&](int angle) { return curve[static_cast<std::size_t>(angle)].value; };
  // Speaks of the stretch from this degree to the next, so it reads one entry further and may be
  // asked only up to kRingAngles - 2.
  const auto computed = [&](int angle) {
    return curve[static_cast<std::size_t>(angle)].computed &&
           curve[static_cast<std::size_t>(angle + 1)].computed;
  };
  for (const RingSide side : {RingSide::Right, RingSide::Left}) {
    // The area between the ring and the curve, coloured by the sign, over the computed
    // stretches: one polygon for every run of degrees of one sign.
    for (int from = 0; from + 1 < kRingAngles;) {
      if (!computed(from)) {
        ++from;
        continue;
      }
      // The sum of both ends decides, and zero counts as positive. With 3, -1 and -4 at 40, 41 and
      // 42 degrees the first stretch is positive (sum 2) and the second negative (sum -5), so the
      // colour changes at 41, not at the exact crossing.
      const bool positive = value(from) + value(from + 1) >= 0;
      int to = from + 1;
      while (to + 1 < kRingAngles && computed(to) && (value(to) + value(to + 1) >= 0) == positive)
        ++to;
      const Rgb& fill = positive ? kPositiveFill : kNegativeFill;
      cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, kFillAlpha);
      // Forward along the ring and back along the curve, so that the path encloses the area
      // between them.
      MoveTo(cr, PointOnRing(frame, from, side));
      for (int a = from + 1; a <= to; ++a) LineTo(cr, PointOnRing(frame, a, side));
      for (int a = to; a >= from; --a) LineTo(cr, DiagramPoint(frame, a, value(a), side));
      cairo_close_path(cr);
      cairo_fill(cr);
      from = to;
    }
    // The curve: computed stretches solid, the others dotted.
    for (const bool solid : {true, false}) {
      for (int a = 0; a + 1 < kRingAngles; ++a) {
        if (computed(a) != solid) continue;
        // The pen is lifted only where a run of this kind begins. The test for 0 comes first
        // because computed(-1) would index outside the curve.
        if (a == 0 || computed(a - 1) != solid) MoveTo(cr, DiagramPoint(frame, a, value(a), side));
        LineTo(cr, DiagramPoint(frame, a + 1, value(a + 1), side));
      }
      if (solid) {
        cairo_set_line_width(cr, 1.2);
        SetColour(cr, kOutline);
      } else {
        const double dots[] = {0.1, 2.4};
        // Dashes of 0.1 with round caps come out as dots about one line width across, 2.5 apart.
        // Dash and cap are reset after the stroke, since the other half and the later lines use
        // the same context.
        cairo_set_dash(cr, dots, 2, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 1.0);
        SetColour(cr, kOutline);
      }
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
  }

  // Crown, springline and bottom on the left, where no value is written.
  SetColour(cr, kOutline);
  Text(cr, c.x - 0.4 * fs, c.y - extent - 0.5 * fs, "First (0°)", Anchor::Right);
  Text(cr, c.x - extent - 0.6 * fs, c.y + 0.35 * fs, "Ulme (90°)", Anchor::Right);
  Text(cr, c.x - 0.4 * fs, c.y + extent + 1.2 * fs, "Sohle (180°)", Anchor::Right);

  // The governing values on the right, each joined to its point by a thin line.
  const std::array<GoverningPoint, 3> points = GoverningPoints(r, q);
  const double labelX = c.x + extent + 1.2 * fs;
  const double top = c.y - extent + 0.4 * fs, bottom = c.y + extent;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GoverningPoint& p = points[i];
    const PlanePoint at = DiagramPoint(frame, p.angle, p.value, RingSide::Right);
    // The middle label follows its point but keeps 1.8 font sizes from the outer two. std::clamp
    // needs its lower bound not above the upper one, which holds while the extent is at least 2
    // font sizes; wider text margins in FrameIn would eat into that.
    const double y = i == 0   ? top
                     : i == 2 ? bottom
                              : std::clamp(at.y, top + 1.8 * fs, bottom - 1.8 * fs);
    cairo_set_line_width(cr, 0.5);
    SetColour(cr, kFaint);
    MoveTo(cr, at);
    cairo_line_to(cr, labelX - 0.3 * fs, y - 0.35 * fs);
    cairo_stroke(cr);
    SetColour(cr, kOutline);
    Text(cr, labelX, y, Cp437ToUtf8(GoverningText(p, true)), Anchor::Left);
  }
  // The markers last, over everything, on both halves.
  SetColour(cr, kGoverningMarker);
  for (const GoverningPoint& p : points) {
    for (const RingSide side : {RingSide::Right, RingSide::Left}) {
      const PlanePoint at = DiagramPoint(frame, p.angle, p.value, side);
      cairo_new_path(cr);  // no line from where the last text ended
      cairo_arc(cr, at.x, at.y, 3.0, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
}

// A cairo object keeps its first error and ignores later drawing calls, so one test after a series
// of calls catches a failure anywhere in it.
void Check(cairo_status_t status, const char* what) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw PdfError(std::string(what) + " nicht erstellt (cairo: " + cairo_status_to_string(status) +
                   ")");
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The title in the width: "FILE - project - case (CODE)" shortened in the project text,
// which gives way first (to "…", then entirely), never in the load case it names.
std::string FittedRingTitle(cairo_t* cr, const std::string& title, double width) {
  const auto fits = [&](const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance <= width;
  };
  if (fits(title)) return title;
  // Splitting at the first and the last separator keeps a project text that itself contains " - "
  // in one piece. "TANK1.ZUB - Werk Nord - Normaler Betrieb (NB)" gives the project "Werk Nord"
  // and the tail " - Normaler Betrieb (NB)"; a single separator means no project.
  const std::size_t first = title.find(" - "), last = title.rfind(" - ");
  if (first == std::string::npos) return FittedText(cr, title, width);
  const std::string file = title.substr(0, first), tail = title.substr(last);
  cairo_text_extents_t e;
  if (first != last) {
    const std::string head = title.substr(0, first + 3);
    const std::string project = title.substr(first + 3, last - first - 3);
    cairo_text_extents(cr, (head + tail).c_str(), &e);
    const std::string fitted = FittedText(cr, project, width - e.x_advance);
    if (fitted != "\u2026" && fits(head + fitted + tail)) return head + fitted + tail;
  }
  if (fits(file + tail)) return file + tail;
  cairo_text_extents(cr, tail.c_str(), &e);
  return FittedText(cr, file, width - e.x_advance) + tail;
}

}  // namespace

RingPictureLayout LayOutRingPicture(const PictureBox& box, const LoadCaseResult& result) {
  const Panels panels = PanelsOf(box);
  RingPictureLayout layout;
  layout.fontSize = panels.fontSize;
  double extentM = 0, extentN = 0;
  layout.m = FrameIn(panels.m, panels.fontSize, extentM);
  layout.n = FrameIn(panels.n, panels.fontSize, extentN);
  // Both panels have the same size, hence the same extent and radius, so one reach serves both
  // rings. DrawRingPicture adds radius and reach to get the extent back.
  layout.reach = std::min(extentM, extentN) - layout.m.radius;
  // Each quantity has its own scale: with a reach of 52, a largest moment of 520 gives 0.1 per
  // unit and a largest force of 26 gives 2.
  layout.m.lengthPerUnit = LengthPerUnit(SampleRing(result.ring, RingQuantity::M), layout.reach);
  layout.n.lengthPerUnit = LengthPerUnit(SampleRing(result.ring, RingQuantity::N), layout.reach);
  return layout;
}

void DrawRingPicture(cairo_t* cr, const PictureBox& box, const LoadCaseResult& result,
                     const std::string& title) {
  const Panels panels = PanelsOf(box);
  const RingPictureLayout layout = LayOutRingPicture(box, result);
  const double fs = layout.fontSize;
  const double extent = layout.m.radius + layout.reach;
  cairo_save(cr);
  // Set before the title is fitted, because the fitting measures with the current font; the labels
  // then go back to the plain size.
  SetMonospaceFont(cr, 1.25 * fs);
  SetColour(cr, kOutline);
  Text(cr, box.x, panels.titleBaseline, FittedRingTitle(cr, title, box.width), Anchor::Left);
  SetMonospaceFont(cr, fs);
  DrawPanel(cr, panels.m, layout.m, extent, fs, RingQuantity::M, result);
  DrawPanel(cr, panels.n, layout.n, extent, fs, RingQuantity::N, result);
  SetColour(cr, kOutline);
  for (int i = 0; i < kFooterLines; ++i) {
    Text(cr, box.x, panels.footerTop + (i + 1) * 1.3 * fs - 0.3 * fs, kFooter[i], Anchor::Left);
  }
  cairo_restore(cr);
}

std::optional<PictureFormat> PictureFormatOfFile(std::string_view fileName) {
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // Only what follows the last dot counts: "ring.v2.SVG" gives ".svg" once A to Z are folded. For
  // "plots.d/ring" the rest is ".d/ring", which matches no format.
  std::string ext(fileName.substr(dot));
  for (char& ch : ext)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (ext == ".svg") return PictureFormat::kSvg;
  if (ext == ".png") return PictureFormat::kPng;
  if (ext == ".pdf") return PictureFormat::kPdf;
  return std::nullopt;
}

std::string RingPictureFile(PictureFormat format, const LoadCaseResult& result,
                            const std::string& title, const std::string& date) {
  return PictureFile(format, title, date, [&](cairo_t* cr, const PictureBox& box) {
    DrawRingPicture(cr, box, result, title);
  });
}

std::string PictureFile(PictureFormat format, const std::string& title, const std::string& date,
                        const PictureDrawing& draw) {
  // Declared before the surface, so it is destroyed after it: the SVG and PDF surfaces write into
  // it through its address, possibly as late as their destruction when an exception leaves the
  // function.
  std::string bytes;
  Surface surface;
  switch (format) {
    case PictureFormat::kSvg:
      surface.reset(cairo_svg_surface_create_for_stream(AppendToBytes, &bytes, kPictureWidth,
                                                        kPictureHeight));
      break;
    case PictureFormat::kPng:
      surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                               static_cast<int>(kPictureWidth * kPngPixelsPerPoint),
                                               static_cast<int>(kPictureHeight *
                                                                kPngPixelsPerPoint)));
      break;
    case PictureFormat::kPdf:
      surface.reset(cairo_pdf_surface_create_for_stream(AppendToBytes, &bytes, kPictureWidth,
                                                        kPictureHeight));
      Check(cairo_surface_status(surface.get()), "Bild");
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                     PdfDate(date).c_str());
      break;
  }
  Check(cairo_surface_status(surface.get()), "Bild");
  {
    Context cr(cairo_create(surface.get()));
    if (format == PictureFormat::kPng)
      cairo_scale(cr.get(), kPngPixelsPerPoint, kPngPixelsPerPoint);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    draw(cr.get(), PictureFileBox());
    Check(cairo_status(cr.get()), "Bild");
  }
  if (format == PictureFormat::kPng) {
    // Unlike the streamed formats, a PNG is encoded only now, from the finished pixels, and is
    // flushed first so that pending drawing has reached them.
    cairo_surface_flush(surface.get());
    Check(cairo_surface_write_to_png_stream(surface.get(), AppendToBytes, &bytes), "Bild");
  }
  // SVG and PDF surfaces write the rest of their output here, so the bytes are complete only after
  // this call; the check that follows also catches errors of that last writing.
  cairo_surface_finish(surface.get());
  Check(cairo_surface_status(surface.get()), "Bild");
  return bytes;
}

std::vector<std::string> RingTableLines(const LoadCaseResult& result) {
  const std::string springline = result.mUIsMin ? "min-M-U" : "max-M-U";
  struct Row {
    int angle;
    std::string place;
  };
  std::vector<Row> rows = {{0, "First"}, {90, "Ulme"}, {135, ""}, {180, "Sohle"}};
  // An angle is listed once. With fiMU 90 the row becomes "Ulme, min-M-U" or "Ulme, max-M-U", with
  // 135 just the springline text, and with 95 a new row goes in before 135, which keeps the angles
  // ascending.
  const auto same = std::find_if(rows.begin(), rows.end(),
                                 [&](const Row& row) { return row.angle == result.fiMU; });
  if (same != rows.end()) {
    same->place += (same->place.empty() ? "" : ", ") + springline;
  } else {
    rows.insert(std::find_if(rows.begin(), rows.end(),
                             [&](const Row& row) { return row.angle > result.fiMU; }),
                {result.fiMU, springline});
  }
  // Columns: angle 8, place 17, M 11, then N and alpha 10 each after two blanks.
  std::vector<std::string> lines = {
      "Winkel  Stelle" + std::string(11, ' ') + " M (Nmm/mm)" + "    N (N/mm)" + "       alpha",
      "------  " + std::string(15, '-') + "  " + std::string(11, '-') + "  " +
          std::string(10, '-') + "  " + std::string(10, '-'),
  };
  for (const Row& row : rows) {
    const auto point = std::find_if(result.ring.begin(), result.ring.end(),
                                    [&](const RingPoint& p) { return p.angle == row.angle; });
    if (point == result.ring.end()) continue;  // an angle the profile does not hold
    std::string angle = std::to_string(row.angle);
    // The degree sign takes two bytes in UTF-8 but one column, so it is added outside the counted
    // padding: 90 gives three blanks, the number, the sign and two blanks. The min keeps the
    // unsigned difference from wrapping.
    std::string line = std::string(5 - std::min<std::size_t>(5, angle.size()), ' ') + angle + "°  ";
    line += row.place + std::string(17 - std::min<std::size_t>(17, row.place.size()), ' ');
    line += FormatPicture("########.##", point->m) + "  " + FormatPicture("#######.##", point->n) +
            "  " + FormatPicture("#####.####", point->alpha);
    lines.push_back(line);
  }
  return lines;
}

PictureBox PictureFileBox() {
  constexpr double kMargin = 12;
  return {kMargin, kMargin, kPictureWidth - 2 * kMargin, kPictureHeight - 2 * kMargin};
}

std::string LoadCaseName(std::string_view caseCode) {
  const LoadCaseRow* row = FindLoadCase(caseCode);
  return row && row->operating ? row->name : std::string();
}

std::string RingPictureTitle(std::string_view dataFileName, std::string_view projectText,
                             std::string_view caseCode) {
  std::string title = Cp437ToUtf8(dataFileName);
  const std::string project(WithoutFramingBlanks(projectText));
  // FittedRingTitle splits at these separators, so a change to them here has to be made there too.
  // The load case has to stay last, as that is the part kept whole.
  if (!project.empty()) title += " - " + Cp437ToUtf8(project);
  return title + " - " + LoadCaseName(caseCode) + " (" + std::string(caseCode) + ")";
}

}  // namespace mulvorak
