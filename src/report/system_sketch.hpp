// The system sketch ("Systemskizze"): the tank's cross-section in the ground to scale, with
// the ground surface, the cover h-F, the ground-water level, a concrete slab, the traffic
// load and the 120° sand bed where given, dimensioned; beside or below it the longitudinal
// view with L-A and, when a settlement is computed, the settlement f-max. Drawn on cairo by
// the same picture frame as the ring diagrams: the report's PDF page and the SVG, PNG and PDF
// files of --plot --sketch.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>

#include "calc/results.hpp"
#include "data/working_values.hpp"
#include "report/ring_geometry.hpp"
#include "report/ring_picture.hpp"

namespace mulvorak {

// Where the sketch puts things in its box (points, y downwards). The cross-section is to
// one scale in both directions; the longitudinal view has a scale of its own, and its
// settlement curve is drawn exaggerated.
struct SketchLayout {
  double fontSize = 0;
  double titleBaseline = 0;
  PictureBox cross, longitudinal;     // the two panels
  double scale = 0;                   // points per mm of the cross-section
  PlanePoint centre;                  // of the cross-section
  double radius = 0;                  // r-I to scale
  double groundY = 0;                 // the ground surface
  std::optional<double> waterY;       // the ground-water level (h-Gw != 0), kept inside the panel
  std::optional<double> slabBottomY;  // the underside of the slab (d-Beton != 0)
  bool longView = false;              // L-A != 0
  double longScale = 0;               // points per mm of the longitudinal view
  PictureBox tank;                    // the tank in the longitudinal view
};
SketchLayout LayOutSketch(const PictureBox& box, const WorkingValues& values);

// Draws the sketch; `title` (UTF-8) is its first line, shortened to the box. With the
// uplift of a calculation (the report's sketch) the soil that holds the tank down, B and
// G-stb are drawn over the cross-section. Throws PdfError without the font.
void DrawSystemSketch(cairo_t* cr, const PictureBox& box, const WorkingValues& values,
                      const std::string& title, const UpliftResult* uplift = nullptr);

// "Systemskizze - TANK1.ZUB - project" (the project left out when blank), UTF-8.
std::string SketchTitle(std::string_view dataFileName, std::string_view projectText);

// The sketch as a picture file of --plot --sketch (see PictureFile).
std::string SystemSketchFile(PictureFormat format, const WorkingValues& values,
                             const std::string& title, const std::string& date,
                             const UpliftResult* uplift = nullptr);

}  // namespace mulvorak
