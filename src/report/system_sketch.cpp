#include "report/system_sketch.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "calc/constants.hpp"
#include "data/blanks.hpp"
#include "platform/cp437.hpp"
#include "report/page_furniture.hpp"
#include "report/pdf_document.hpp"

namespace mulvorak {

namespace {

struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0.10, 0.10, 0.10}, kSoil{0.93, 0.89, 0.80}, kSoilLine{0.55, 0.45, 0.30},
    kWater{0.15, 0.40, 0.80}, kSlab{0.72, 0.72, 0.72}, kSand{0.98, 0.93, 0.62},
    kSteel{0.25, 0.25, 0.30}, kLoad{0.75, 0.15, 0.10}, kDimension{0.30, 0.30, 0.30};

// Room for the dimensions beside the soil, in font sizes.
constexpr double kLeftRoom = 10, kRightRoom = 11;

void Set(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// A length as typed, in mm.
std::string Mm(const char* label, float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s = %.7g mm", label, static_cast<double>(value));
  return text;
}

// A dimension line between two points with end ticks and its text beside the middle.
void Dimension(cairo_t* cr, double x0, double y0, double x1, double y1, const std::string& text,
               double fs, Align align) {
  Set(cr, kDimension);
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  const bool vertical = std::fabs(x1 - x0) < std::fabs(y1 - y0);
  const double t = 0.35 * fs;
  for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
    // Oblique ticks, as on a drawing.
    cairo_move_to(cr, x - t, y + t);
    cairo_line_to(cr, x + t, y - t);
    if (vertical) {
      cairo_move_to(cr, x - 1.5 * t, y);
      cairo_line_to(cr, x + 1.5 * t, y);
    } else {
      cairo_move_to(cr, x, y - 1.5 * t);
      cairo_line_to(cr, x, y + 1.5 * t);
    }
  }
  cairo_stroke(cr);
  Set(cr, kInk);
  const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  if (vertical)
    ShowText(cr, align == Align::kRight ? mx - 0.5 * fs : mx + 0.5 * fs, my + 0.35 * fs, text,
             align);
  else ShowText(cr, mx, my - 0.5 * fs, text, Align::kCentre);
}

// A downward arrow of the traffic load ending at y.
void Arrow(cairo_t* cr, double x, double y, double length, double fs) {
  cairo_move_to(cr, x, y - length);
  cairo_line_to(cr, x, y - 0.3 * fs);
  cairo_stroke(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x - 0.25 * fs, y - 0.5 * fs);
  cairo_line_to(cr, x + 0.25 * fs, y - 0.5 * fs);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void DrawCross(cairo_t* cr, const SketchLayout& l, const WorkingValues& v) {
  const double fs = l.fontSize;
  const PictureBox& p = l.cross;
  const PlanePoint c = l.centre;
  const double soilLeft = p.x + kLeftRoom * fs, soilRight = p.x + p.width - kRightRoom * fs;
  const double bottomY = c.y + l.radius;
  const double soilBottom = std::min(p.y + p.height - 1.5 * fs, bottomY + 0.35 * l.radius + 2 * fs);

  // The soil, the slab and the water, then the tank over them.
  Set(cr, kSoil);
  cairo_rectangle(cr, soilLeft, l.groundY, soilRight - soilLeft, soilBottom - l.groundY);
  cairo_fill(cr);
  if (l.slabBottomY) {
    Set(cr, kSlab);
    cairo_rectangle(cr, soilLeft, l.groundY, soilRight - soilLeft, *l.slabBottomY - l.groundY);
    cairo_fill(cr);
  }
  if (l.waterY) {
    cairo_set_source_rgba(cr, kWater.r, kWater.g, kWater.b, 0.18);
    cairo_rectangle(cr, soilLeft, *l.waterY, soilRight - soilLeft, soilBottom - *l.waterY);
    cairo_fill(cr);
  }
  if (v.jnSandbett == 1) {
    // The bed under the bottom over 120° (60° either side of the bottom).
    const double outer = l.radius + std::max(0.12 * l.radius, 0.6 * fs);
    Set(cr, kSand);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, outer, kPi / 6, 5 * kPi / 6);
    cairo_arc_negative(cr, c.x, c.y, l.radius, 5 * kPi / 6, kPi / 6);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    Set(cr, kSoilLine);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    Set(cr, kInk);
    ShowText(cr, c.x, c.y + outer + 1.2 * fs, "Sandbett 120°", Align::kCentre);
  }
  // The inside of the tank white, the wall in its thickness to scale but at least a line.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, l.radius, 0, 2 * kPi);
  cairo_fill(cr);
  Set(cr, kSteel);
  cairo_set_line_width(cr, std::max(1.2, v.tI * l.scale));
  cairo_arc(cr, c.x, c.y, l.radius - std::max(1.2, v.tI * l.scale) / 2, 0, 2 * kPi);
  cairo_stroke(cr);
  // Centre lines.
  const double dashes[] = {6, 2, 1, 2};
  cairo_set_dash(cr, dashes, 4, 0);
  cairo_set_line_width(cr, 0.4);
  Set(cr, kDimension);
  cairo_move_to(cr, c.x - l.radius - fs, c.y);
  cairo_line_to(cr, c.x + l.radius + fs, c.y);
  cairo_move_to(cr, c.x, c.y - l.radius - fs);
  cairo_line_to(cr, c.x, c.y + l.radius + fs);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);

  // The ground surface with its hatching, and the water level with its triangle.
  Set(cr, kSoilLine);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, soilLeft, l.groundY);
  cairo_line_to(cr, soilRight, l.groundY);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.5);
  for (double x = soilLeft; x + 0.6 * fs <= soilRight; x += 1.2 * fs) {
    cairo_move_to(cr, x, l.groundY + 0.6 * fs);
    cairo_line_to(cr, x + 0.6 * fs, l.groundY);
  }
  cairo_stroke(cr);
  if (l.waterY) {
    Set(cr, kWater);
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, soilLeft, *l.waterY);
    cairo_line_to(cr, soilRight, *l.waterY);
    cairo_stroke(cr);
    const double tx = soilLeft + 2 * fs;
    cairo_move_to(cr, tx, *l.waterY);
    cairo_line_to(cr, tx - 0.5 * fs, *l.waterY - 0.8 * fs);
    cairo_line_to(cr, tx + 0.5 * fs, *l.waterY - 0.8 * fs);
    cairo_close_path(cr);
    cairo_fill(cr);
  }

  // The traffic load: a row of arrows on the surface.
  if (v.pVer != 0) {
    Set(cr, kLoad);
    cairo_set_line_width(cr, 0.8);
    const double length = 2.2 * fs;
    for (double x = soilLeft + 1.5 * fs; x <= soilRight - 1.5 * fs; x += 2 * fs)
      Arrow(cr, x, l.groundY - 0.2 * fs, length, fs);
    cairo_move_to(cr, soilLeft + 1.5 * fs, l.groundY - 0.2 * fs - length);
    cairo_line_to(cr, soilRight - 1.5 * fs, l.groundY - 0.2 * fs - length);
    cairo_stroke(cr);
    char text[64];
    std::snprintf(text, sizeof text, "p-Ver = %.7g N/mm²", static_cast<double>(v.pVer));
    ShowText(cr, c.x, l.groundY - 0.6 * fs - length, text, Align::kCentre);
  }

  // Dimensions: cover, slab and water on the left, the diameter on the right.
  const double left = soilLeft - 0.8 * fs;
  const double crownY = c.y - l.radius;
  Dimension(cr, left, l.groundY, left, crownY, Mm("h-F", v.hF), fs, Align::kRight);
  if (l.slabBottomY)
    Dimension(cr, soilRight + 0.8 * fs, l.groundY, soilRight + 0.8 * fs, *l.slabBottomY,
              Mm("d-Beton", v.dBeton), fs, Align::kLeft);
  if (l.waterY)
    Dimension(cr, left - 0.2 * fs, bottomY, left - 0.2 * fs, *l.waterY, Mm("h-Gw", v.hGw), fs,
              Align::kRight);
  Dimension(cr, soilRight + 0.8 * fs, crownY, soilRight + 0.8 * fs, bottomY, Mm("D", v.d), fs,
            Align::kLeft);
  // Radius and wall as texts inside the ring.
  Set(cr, kInk);
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, c.x, c.y);
  cairo_line_to(cr, c.x + l.radius * std::cos(-kPi / 4), c.y + l.radius * std::sin(-kPi / 4));
  cairo_stroke(cr);
  ShowText(cr, c.x + 0.4 * fs, c.y + 1.3 * fs, Mm("r-I", v.rI), Align::kLeft);
  ShowText(cr, c.x + 0.4 * fs, c.y + 2.6 * fs, Mm("t-I", v.tI), Align::kLeft);
  ShowText(cr, p.x, p.y + 1.2 * fs, "Querschnitt (maßstäblich)", Align::kLeft, p.width);
}

// The uplift over the cross-section: the soil that holds the tank down (the columns above
// the tank from the springline up to the ground surface, dashed), the buoyancy B as an arrow
// up through the tank and G-stb as one down onto the crown, with the two ratios.
void DrawUplift(cairo_t* cr, const SketchLayout& l, const UpliftResult& u) {
  const double fs = l.fontSize;
  const PlanePoint c = l.centre;
  const double crownY = c.y - l.radius;
  Set(cr, kLoad);
  const double dashes[] = {4, 2};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, c.x - l.radius, c.y);
  cairo_line_to(cr, c.x - l.radius, l.groundY);
  cairo_line_to(cr, c.x + l.radius, l.groundY);
  cairo_line_to(cr, c.x + l.radius, c.y);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  char text[96];
  // G-stb down onto the crown, from halfway up the cover (or a short arrow under a thin one).
  const double down = std::max(1.5 * fs, 0.5 * (crownY - l.groundY));
  cairo_set_line_width(cr, 1.2);
  Arrow(cr, c.x - 0.3 * l.radius, crownY, down, fs);
  std::snprintf(text, sizeof text, "G-stb = %.2f N/mm", static_cast<double>(u.gStb));
  ShowText(cr, c.x - 0.3 * l.radius + 0.4 * fs, crownY - down + 0.3 * fs, text, Align::kLeft);
  // B up through the tank, its tip under the crown.
  const double tipY = crownY + 0.8 * fs, length = std::max(1.5 * fs, 0.9 * l.radius);
  const double x = c.x - 0.55 * l.radius;
  cairo_move_to(cr, x, tipY + length);
  cairo_line_to(cr, x, tipY + 0.3 * fs);
  cairo_stroke(cr);
  cairo_move_to(cr, x, tipY);
  cairo_line_to(cr, x - 0.25 * fs, tipY + 0.5 * fs);
  cairo_line_to(cr, x + 0.25 * fs, tipY + 0.5 * fs);
  cairo_close_path(cr);
  cairo_fill(cr);
  std::snprintf(text, sizeof text, "B = %.2f N/mm", static_cast<double>(u.b));
  ShowText(cr, x - 0.4 * fs, tipY + 0.5 * length, text, Align::kRight);
  // The ratios at the foot of the panel.
  Set(cr, kInk);
  std::snprintf(text, sizeof text, "Auftrieb: alpha-Auftrieb = %.3f, alpha-UPL = %.3f",
                static_cast<double>(u.alphaAuftrieb), static_cast<double>(u.alphaUpl));
  ShowText(cr, l.cross.x, l.cross.y + l.cross.height - 0.3 * fs, text, Align::kLeft, l.cross.width);
}

void DrawLongitudinal(cairo_t* cr, const SketchLayout& l, const WorkingValues& v) {
  const double fs = l.fontSize;
  const PictureBox& p = l.longitudinal;
  Set(cr, kInk);
  ShowText(cr, p.x, p.y + 1.2 * fs, "Längsansicht", Align::kLeft, p.width);
  if (!l.longView) {
    ShowText(cr, p.x, p.y + 3 * fs, "L-A nicht angegeben", Align::kLeft, p.width);
    return;
  }
  const PictureBox& t = l.tank;
  Set(cr, kSteel);
  cairo_set_line_width(cr, 1.2);
  cairo_rectangle(cr, t.x, t.y, t.width, t.height);
  cairo_stroke(cr);
  Dimension(cr, t.x, t.y - 1.2 * fs, t.x + t.width, t.y - 1.2 * fs, Mm("L-A", v.lA), fs,
            Align::kCentre);
  if (v.fMax != 0) {
    // The settled bottom line, exaggerated: a half wave of depth `depth` under the tank.
    const double depth = std::min(0.35 * t.height, 3 * fs) * (v.fMax < 0 ? -1 : 1);
    const double base = t.y + t.height;
    Set(cr, kLoad);
    const double dashes[] = {3, 2};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 0.9);
    for (int i = 0; i <= 40; ++i) {
      const double x = t.x + t.width * i / 40.0;
      const double y = base + depth * std::sin(kPi * i / 40.0);
      i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double mid = t.x + t.width / 2;
    char text[80];
    std::snprintf(text, sizeof text, "f-max = %.7g mm (überhöht)", static_cast<double>(v.fMax));
    Dimension(cr, mid, base, mid, base + depth, text, fs, Align::kLeft);
  }
}

}  // namespace

SketchLayout LayOutSketch(const PictureBox& box, const WorkingValues& v) {
  SketchLayout l;
  const double fs = l.fontSize = std::min({9.0, box.height / 40, box.width / 60});
  l.titleBaseline = box.y + 1.5 * fs;
  const double top = box.y + 2.8 * fs, height = box.y + box.height - top;
  // Side by side in a wide box (the cross-section the larger part), one above the other in a
  // tall one.
  if (box.width >= 1.4 * height) {
    l.cross = {box.x, top, 0.55 * box.width, height};
    l.longitudinal = {box.x + 0.58 * box.width, top, 0.42 * box.width, height};
  } else {
    l.cross = {box.x, top, box.width, 0.66 * height};
    l.longitudinal = {box.x, top + 0.70 * height, box.width, 0.30 * height};
  }

  // The cross-section: traffic arrows and the panel's caption above the ground, the bed and
  // its text below the bottom; the dimensions beside the soil.
  const double d = std::max(v.d, 1.0f);
  const double above = 2 * fs + (v.pVer != 0 ? 3.5 * fs : 0.5 * fs);
  const double below = 3.2 * fs;
  const double widthFor = l.cross.width - (kLeftRoom + kRightRoom) * fs;
  const double heightFor = l.cross.height - above - below;
  const double spanY = std::max(0.0f, v.hF) + 1.2 * d;  // with a little soil under the bed
  l.scale = std::max(0.0, std::min(widthFor / (1.3 * d), heightFor / spanY));
  l.radius = v.rI * l.scale;
  l.groundY = l.cross.y + above;
  const double crownY = l.groundY + std::max(0.0f, v.hF) * l.scale;
  l.centre = {l.cross.x + kLeftRoom * fs + widthFor / 2, crownY + l.radius};
  const double bottomY = l.centre.y + l.radius;
  if (v.hGw != 0)
    l.waterY = std::clamp(bottomY - v.hGw * l.scale, l.groundY, bottomY + 0.2 * l.radius);
  if (v.dBeton != 0) l.slabBottomY = std::min(l.groundY + v.dBeton * l.scale, crownY);

  // The longitudinal view: the tank as a rectangle of L-A by D to a scale of its own.
  l.longView = v.lA > 0;
  if (l.longView) {
    const PictureBox& p = l.longitudinal;
    const double room = p.height - 7 * fs;  // caption and L-A above, settlement below
    l.longScale = std::max(0.0, std::min((p.width - 14 * fs) / v.lA, room / d));
    const double w = v.lA * l.longScale, h = v.d * l.longScale;
    l.tank = {p.x + (p.width - w) / 2, p.y + 4 * fs, w, h};
  }
  return l;
}

void DrawSystemSketch(cairo_t* cr, const PictureBox& box, const WorkingValues& values,
                      const std::string& title, const UpliftResult* uplift) {
  const SketchLayout l = LayOutSketch(box, values);
  cairo_save(cr);
  SetSansFont(cr, 1.3 * l.fontSize, true);
  Set(cr, kInk);
  ShowText(cr, box.x, l.titleBaseline, title, Align::kLeft, box.width);
  SetSansFont(cr, l.fontSize);
  DrawCross(cr, l, values);
  SetSansFont(cr, l.fontSize);
  if (uplift) DrawUplift(cr, l, *uplift);
  DrawLongitudinal(cr, l, values);
  cairo_restore(cr);
}

std::string SketchTitle(std::string_view dataFileName, std::string_view projectText) {
  std::string title = "Systemskizze \u2013 " + Cp437ToUtf8(dataFileName);
  const std::string project(WithoutFramingBlanks(projectText));
  if (!project.empty()) title += " \u2013 " + Cp437ToUtf8(project);
  return title;
}

std::string SystemSketchFile(PictureFormat format, const WorkingValues& values,
                             const std::string& title, const std::string& date,
                             const UpliftResult* uplift) {
  return PictureFile(format, title, date, [&](cairo_t* cr, const PictureBox& box) {
    DrawSystemSketch(cr, box, values, title, uplift);
  });
}

}  // namespace mulvorak
