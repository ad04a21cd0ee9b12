// The system sketch by numbers: the cross-section to one scale in both directions (radius,
// cover, water level and slab where the inputs put them), everything inside its box, the
// two views side by side in a wide box and one above the other in a tall one; and the
// picture files of --plot --sketch with their texts.
#include "report/system_sketch.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "calc/uplift.hpp"
#include "common/example_tank.hpp"
#include "report/pdf_tools.hpp"

namespace mulvorak {
namespace {

WorkingValues Tank(float hGw, float dBeton, float lA) {
  WorkingValues v = testing::ExampleTank();  // r-I 1250, t-I 8, h-F 1000
  v.hGw = hGw;
  v.dBeton = dBeton;
  v.lA = lA;
  return v;
}

bool Inside(const PictureBox& inner, const PictureBox& outer) {
  return inner.x >= outer.x - 1e-9 && inner.y >= outer.y - 1e-9 &&
         inner.x + inner.width <= outer.x + outer.width + 1e-9 &&
         inner.y + inner.height <= outer.y + outer.height + 1e-9;
}

TEST(SystemSketch, CrossSectionIsToScaleAndInsideItsBox) {
  struct Case {
    const char* what;
    PictureBox box;
    WorkingValues values;
    bool sideBySide;
  };
  const Case cases[] = {
      {"picture file, water and slab", PictureFileBox(), Tank(1800, 200, 12000), true},
      {"report page, no water", {56.7, 70, 481.9, 720}, Tank(0, 0, 12000), false},
      {"report page, no L-A", {56.7, 70, 481.9, 720}, Tank(600, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WorkingValues& v = c.values;
    const SketchLayout l = LayOutSketch(c.box, v);
    ASSERT_GT(l.scale, 0);
    EXPECT_EQ(l.cross.y == l.longitudinal.y, c.sideBySide);
    EXPECT_TRUE(Inside(l.cross, c.box));
    EXPECT_TRUE(Inside(l.longitudinal, c.box));
    // One scale: the radius, the cover above the crown, the water above the bottom.
    EXPECT_NEAR(l.radius, v.rI * l.scale, 1e-9);
    EXPECT_NEAR(l.centre.y - l.radius - l.groundY, v.hF * l.scale, 1e-9);
    ASSERT_EQ(l.waterY.has_value(), v.hGw != 0);
    if (l.waterY) {
      EXPECT_NEAR(l.centre.y + l.radius - *l.waterY, v.hGw * l.scale, 1e-9);
    }
    ASSERT_EQ(l.slabBottomY.has_value(), v.dBeton != 0);
    if (l.slabBottomY) {
      EXPECT_NEAR(*l.slabBottomY - l.groundY, v.dBeton * l.scale, 1e-9);
    }
    // The tank and its ground inside the cross-section's panel.
    EXPECT_GE(l.groundY, l.cross.y);
    EXPECT_LE(l.centre.y + l.radius, l.cross.y + l.cross.height);
    EXPECT_GE(l.centre.x - l.radius, l.cross.x);
    EXPECT_LE(l.centre.x + l.radius, l.cross.x + l.cross.width);
    // The longitudinal view: L-A by D to its own scale, inside its panel.
    EXPECT_EQ(l.longView, v.lA != 0);
    if (l.longView) {
      EXPECT_NEAR(l.tank.width, v.lA * l.longScale, 1e-9);
      EXPECT_NEAR(l.tank.height, v.d * l.longScale, 1e-9);
      EXPECT_TRUE(Inside(l.tank, l.longitudinal));
    }
  }
}

// The PDF picture carries the dimensions with their values; the PNG has the picture's size.
TEST(SystemSketch, PictureFilesCarryTheDimensionsAndValues) {
  WorkingValues v = Tank(1800, 200, 12000);
  v.pVer = 0.01f;
  v.jnSandbett = 1;
  v.fMax = 10;
  const std::string title = SketchTitle("TANK1.ZUB",
                                        "Tanklager S\x81"
                                        "d   ");
  EXPECT_EQ(title, "Systemskizze \u2013 TANK1.ZUB \u2013 Tanklager S\u00fcd");
  const testing::PdfFile pdf(SystemSketchFile(PictureFormat::kPdf, v, title, "05.03.2007"));
  const std::string text = pdf.Tool("pdftotext", "-raw");
  for (const char* expected :
       {"Systemskizze \u2013 TANK1.ZUB \u2013 Tanklager S\u00fcd", "h-F = 1000 mm",
        "h-Gw = 1800 mm", "d-Beton = 200 mm", "D = 2500 mm", "r-I = 1250 mm", "t-I = 8 mm",
        "p-Ver = 0.01 N/mm\u00b2", "Sandbett 120\u00b0", "L-A = 12000 mm",
        "f-max = 10 mm (\u00fcberh\u00f6ht)"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // Without the settlement and L-A: no settlement and a note in place of the view.
  v.fMax = 0;
  v.lA = 0;
  const testing::PdfFile plain(SystemSketchFile(PictureFormat::kPdf, v, title, "05.03.2007"));
  const std::string plainText = plain.Tool("pdftotext", "-raw");
  EXPECT_EQ(plainText.find("f-max"), std::string::npos);
  EXPECT_NE(plainText.find("L-A nicht angegeben"), std::string::npos);

  const std::string png = SystemSketchFile(PictureFormat::kPng, v, title, "05.03.2007");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), static_cast<unsigned>(kPictureWidth * kPngPixelsPerPoint));
  EXPECT_EQ(be32(20), static_cast<unsigned>(kPictureHeight * kPngPixelsPerPoint));
  EXPECT_EQ(SystemSketchFile(PictureFormat::kSvg, v, title, "05.03.2007").substr(0, 5), "<?xml");
}

// The report's sketch of a tank in ground water shows the uplift: B, G-stb and both ratios
// at the stored values' digits; without the uplift none of it.
TEST(SystemSketch, TheReportsSketchShowsTheUplift) {
  const WorkingValues v = Tank(3500, 0, 0);
  const UpliftResult u = *ComputeUplift(v);
  const auto sketch = [&](const UpliftResult* uplift) {
    const testing::PdfFile pdf(PictureFile(PictureFormat::kPdf, "T", "05.03.2007",
                                           [&](cairo_t* cr, const PictureBox& box) {
                                             DrawSystemSketch(cr, box, v, "T", uplift);
                                           }));
    return pdf.Tool("pdftotext", "-raw");
  };
  char b[64], g[64], ratios[96];
  std::snprintf(b, sizeof b, "B = %.2f N/mm", static_cast<double>(u.b));
  std::snprintf(g, sizeof g, "G-stb = %.2f N/mm", static_cast<double>(u.gStb));
  std::snprintf(ratios, sizeof ratios, "alpha-Auftrieb = %.3f, alpha-UPL = %.3f",
                static_cast<double>(u.alphaAuftrieb), static_cast<double>(u.alphaUpl));
  const std::string with = sketch(&u);
  for (const std::string& expected :
       {std::string(b), std::string(g), std::string(ratios), std::string("h-Gw = 3500 mm")})
    EXPECT_NE(with.find(expected), std::string::npos) << expected << "\n" << with;
  const std::string without = sketch(nullptr);
  EXPECT_EQ(without.find("G-stb"), std::string::npos);
  EXPECT_EQ(without.find("alpha-Auftrieb"), std::string::npos);
}

}  // namespace
}  // namespace mulvorak
