// The ring diagrams of an operating load case as a picture: the tank's cross-section twice,
// once with the bending moment and once with the normal force drawn normal to the ring, the
// governing points with their values and angles, and a title line. One drawing on cairo for
// every surface: the SVG, PNG and PDF pictures of --plot and the diagram pages of the PDF
// report.
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/results.hpp"
#include "report/ring_geometry.hpp"

namespace mulvorak {

// A rectangle of the drawing's unit (the point on PDF and SVG surfaces).
struct PictureBox {
  double x = 0, y = 0, width = 0, height = 0;
};

// Where the drawing puts the two rings in its box: the moment on the left, the normal force
// on the right, each scaled so that its largest magnitude reaches the same length.
struct RingPictureLayout {
  DiagramFrame m, n;
  double reach = 0;     // the picture length of the largest magnitude
  double fontSize = 0;  // of the labels; the title is larger
};
RingPictureLayout LayOutRingPicture(const PictureBox& box, const LoadCaseResult& result);

// Draws the picture into the box; `title` (UTF-8) is its first line. Uses the labels' font
// of the PDF report; throws PdfError when fontconfig does not have it.
void DrawRingPicture(cairo_t* cr, const PictureBox& box, const LoadCaseResult& result,
                     const std::string& title);

// The markers of the governing points are this colour and nothing else is.
struct Rgb {
  double r, g, b;
};
inline constexpr Rgb kGoverningMarker{0.0, 0.55, 0.0};

enum class PictureFormat { kSvg, kPng, kPdf };
// The format a file name asks for by its extension (.svg, .png, .pdf in any case).
std::optional<PictureFormat> PictureFormatOfFile(std::string_view fileName);
inline constexpr std::string_view kPictureExtensions = ".svg, .png, .pdf";

// The picture of the command line: 1000 x 440 points (PNG: 2000 x 880 pixels, two a point).
// `date` (dd.mm.yyyy) is the PDF's creation date, so that the bytes do not depend on the
// moment they are made. Throws PdfError when cairo or the font fails.
inline constexpr double kPictureWidth = 1000, kPictureHeight = 440, kPngPixelsPerPoint = 2;
PictureBox PictureFileBox();  // where the picture draws, inside a margin
std::string RingPictureFile(PictureFormat format, const LoadCaseResult& result,
                            const std::string& title, const std::string& date);

// A picture file of the command line's size on a white ground, drawn by `draw` into
// PictureFileBox(): the frame of every picture (the ring diagrams, the system sketch).
using PictureDrawing = std::function<void(cairo_t* cr, const PictureBox& box)>;
std::string PictureFile(PictureFormat format, const std::string& title, const std::string& date,
                        const PictureDrawing& draw);

// The table beside a diagram page of the report (UTF-8 lines): angle, place, M, N and alpha
// of the ring profile at the crown, the governing springline angle, 90, 135 and 180 degrees.
std::vector<std::string> RingTableLines(const LoadCaseResult& result);

// The title line: "TANK1.ZUB - project - Normaler Betrieb (NB)" (the project left out when
// blank). Texts in code page 437, the line in UTF-8.
std::string RingPictureTitle(std::string_view dataFileName, std::string_view projectText,
                             std::string_view caseCode);

// The name of an operating load case by its code ("NB"), UTF-8; empty for any other code.
std::string LoadCaseName(std::string_view caseCode);

}  // namespace mulvorak
