// The ring-diagram picture: the governing markers, the ring and the signed fills where the
// geometry puts them (read back from the PNG), the texts of the picture and of the report's
// diagram pages (read back with pdftotext), the table of a diagram page, and the three
// surfaces. Pictures checked by eye lie beside these tests, made from the input file of the
// end-to-end tests (e2e/data/EXAMPLE.ZUB): reference/ring_example_nb.png by
// `mulvorak --plot EXAMPLE -o ring_example_nb.png`, and reference/ring_report_page.png, its
// report's diagram page, by `mulvorak --print EXAMPLE -o ex.pdf --date 05.03.2007` and
// `pdftoppm -png -r 80 -f 6 -l 6 -singlefile ex.pdf ring_report_page` (after the cover, the
// summary, the sketch and the two report pages before the printer's summary).
#include "report/ring_picture.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/load_case.hpp"
#include "common/example_tank.hpp"
#include "report/report_fixtures.hpp"
#include "report/report_forms.hpp"

namespace mulvorak {
namespace {

// What a command prints for the bytes written to a temporary file ({} in the command).
std::string ToolOutput(const std::string& bytes, const std::string& command) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("mulvorak-ring-" + std::to_string(::getpid()) + ".pdf");
  std::ofstream(path, std::ios::binary) << bytes;
  std::string line = command;
  line.replace(line.find("{}"), 2, "'" + path.string() + "'");
  std::string out;
  FILE* pipe = ::popen(line.c_str(), "r");
  char buffer[4096];
  for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  EXPECT_TRUE(pipe && ::pclose(pipe) == 0) << line;
  std::filesystem::remove(path);
  return out;
}

LoadCaseResult ExampleNormalOperation() {
  const LoadCaseOutcome outcome = ComputeLoadCase(testing::ExampleTank(), 0.0f);
  EXPECT_TRUE(outcome.has_value());
  return outcome.value();
}

// A profile of two signs: M = +100 from 20 to 77 degrees, -100 from 78 to 135, 50 at the
// crown and -50 at the bottom; N = -M / 2.
LoadCaseResult TwoSigns() {
  LoadCaseResult r;
  r.ring.front() = {0, 50, -25, 0};
  for (int angle = 20; angle <= 135; ++angle) {
    const float m = angle <= 77 ? 100.0f : -100.0f;
    r.ring[static_cast<std::size_t>(angle - 19)] = {angle, m, -m / 2, 0};
  }
  r.ring.back() = {180, -50, 25, 0};
  r.mF = 50, r.mS = -50, r.nF = -25, r.nS = 25;
  r.mUIsMin = true, r.fiMU = 100, r.mU = -100, r.zugehNU = 50;
  return r;
}

struct Pixel {
  int r, g, b;
};

class Png {
 public:
  explicit Png(const std::string& bytes) : bytes_(bytes) {
    surface_ = cairo_image_surface_create_from_png_stream(Read, this);
  }
  ~Png() { cairo_surface_destroy(surface_); }
  bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(surface_); }
  int Height() const { return cairo_image_surface_get_height(surface_); }
  // The pixel under a point of the drawing (two pixels a point).
  Pixel At(const PlanePoint& p) const {
    const int x = static_cast<int>(p.x * kPngPixelsPerPoint);
    const int y = static_cast<int>(p.y * kPngPixelsPerPoint);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) +
        static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_);
    std::uint32_t v;
    std::memcpy(&v, row + 4 * x, 4);
    return {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
            static_cast<int>(v & 0xFF)};
  }

 private:
  static cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    Png* png = static_cast<Png*>(closure);
    if (png->at_ + length > png->bytes_.size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, png->bytes_.data() + png->at_, length);
    png->at_ += length;
    return CAIRO_STATUS_SUCCESS;
  }
  std::string bytes_;
  std::size_t at_ = 0;
  cairo_surface_t* surface_;
};

PlanePoint Between(const PlanePoint& a, const PlanePoint& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

TEST(RingPicture, MarkersRingAndFillsLieWhereTheGeometrySays) {
  const Pixel marker{0, 140, 0};  // kGoverningMarker in 8 bits
  for (const LoadCaseResult& r : {ExampleNormalOperation(), TwoSigns()}) {
    const Png png(RingPictureFile(PictureFormat::kPng, r, "T", "24.12.2026"));
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.Width(), 2000);
    EXPECT_EQ(png.Height(), 880);
    const RingPictureLayout layout = LayOutRingPicture(PictureFileBox(), r);
    for (const RingQuantity q : {RingQuantity::M, RingQuantity::N}) {
      const DiagramFrame& frame = q == RingQuantity::M ? layout.m : layout.n;
      for (const GoverningPoint& p : GoverningPoints(r, q)) {
        for (const RingSide side : {RingSide::Right, RingSide::Left}) {
          const Pixel got = png.At(DiagramPoint(frame, p.angle, p.value, side));
          EXPECT_EQ(got.r, marker.r) << p.label;
          EXPECT_EQ(got.g, marker.g) << p.label;
          EXPECT_EQ(got.b, marker.b) << p.label;
        }
      }
      // Near the centre, beside the axis, the picture is blank.
      const Pixel centre = png.At({frame.centre.x + 0.1 * frame.radius, frame.centre.y});
      EXPECT_EQ(centre.r + centre.g + centre.b, 3 * 255);
    }
  }
  // Positive values outside in blue, negative inside in red, on both halves; the ring grey
  // where no value covers it (the bottom's dotted stretch is not filled).
  const LoadCaseResult r = TwoSigns();
  const Png png(RingPictureFile(PictureFormat::kPng, r, "T", "24.12.2026"));
  const RingPictureLayout layout = LayOutRingPicture(PictureFileBox(), r);
  const RingCurve m = SampleRing(r.ring, RingQuantity::M);
  for (const RingSide side : {RingSide::Right, RingSide::Left}) {
    const Pixel positive = png.At(Between(PointOnRing(layout.m, 50, side),
                                          DiagramPoint(layout.m, 50, m[50].value, side)));
    EXPECT_GT(positive.b, positive.r + 40);
    const Pixel negative = png.At(Between(PointOnRing(layout.m, 110, side),
                                          DiagramPoint(layout.m, 110, m[110].value, side)));
    EXPECT_GT(negative.r, negative.b + 40);
    EXPECT_LT(std::abs(DiagramPoint(layout.m, 50, m[50].value, side).x - layout.m.centre.x),
              std::abs(DiagramPoint(layout.m, 50, 2 * m[50].value, side).x - layout.m.centre.x));
    const Pixel ring = png.At(PointOnRing(layout.m, 160, side));
    EXPECT_EQ(ring.r, ring.b);
    EXPECT_LT(ring.r, 160);
  }
}

TEST(RingPicture, PdfCarriesTheTitleTheNamesTheValuesAndTheSignConvention) {
  const LoadCaseResult r = ExampleNormalOperation();
  const std::string title = RingPictureTitle("TANK1.ZUB",
                                             "Tanklager S\x81"
                                             "d   ",
                                             "NB");
  EXPECT_EQ(title, "TANK1.ZUB - Tanklager Süd - Normaler Betrieb (NB)");
  const std::string pdf = RingPictureFile(PictureFormat::kPdf, r, title, "24.12.2026");
  const std::string text = ToolOutput(pdf, "pdftotext {} -");
  for (const std::string& shown :
       {title, std::string("Biegemoment M (Nmm/mm)"), std::string("Normalkraft N (N/mm)"),
        std::string("First (0°)"), std::string("Ulme (90°)"), std::string("Sohle (180°)"),
        std::string("M-F = 461.82 (0°)"), std::string("min-M-U = -399.17 (37°)"),
        std::string("M-S = 27.14 (180°)"), std::string("zugeh-N-U = -29.95 (37°)"),
        std::string("positive Werte außen, negative innen")}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
  const std::string info = ToolOutput(pdf, "pdfinfo -isodates {}");
  EXPECT_NE(info.find("1000 x 440 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("2026-12-24T00:00:00"), std::string::npos) << info;
  EXPECT_EQ(RingPictureFile(PictureFormat::kPdf, r, title, "24.12.2026"), pdf);

  const std::string svg = RingPictureFile(PictureFormat::kSvg, r, title, "24.12.2026");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("width=\"1000\" height=\"440\""), std::string::npos) << svg.substr(0, 300);
}

TEST(RingPicture, FormatsByExtension) {
  EXPECT_EQ(PictureFormatOfFile("a.svg"), PictureFormat::kSvg);
  EXPECT_EQ(PictureFormatOfFile("A.PNG"), PictureFormat::kPng);
  EXPECT_EQ(PictureFormatOfFile("dir.x/b.Pdf"), PictureFormat::kPdf);
  EXPECT_EQ(PictureFormatOfFile("b.svg.txt"), std::nullopt);
  EXPECT_EQ(PictureFormatOfFile("svg"), std::nullopt);
}

TEST(RingTable, CrownGoverningAngleSpringlineAndBottomFromTheProfile) {
  LoadCaseResult r = TwoSigns();
  r.fiMU = 37;
  r.ring[static_cast<std::size_t>(37 - 19)].alpha = 13.5f;
  EXPECT_EQ(RingTableLines(r), (std::vector<std::string>{
                                   "Winkel  Stelle            M (Nmm/mm)    N (N/mm)       alpha",
                                   "------  ---------------  -----------  ----------  ----------",
                                   "    0°  First                  50.00      -25.00      0.0000",
                                   "   37°  min-M-U               100.00      -50.00     13.5000",
                                   "   90°  Ulme                 -100.00       50.00      0.0000",
                                   "  135°                       -100.00       50.00      0.0000",
                                   "  180°  Sohle                 -50.00       25.00      0.0000",
                               }));
  // A governing angle of one of the fixed rows is named there.
  r.fiMU = 135;
  r.mUIsMin = false;
  const std::vector<std::string> lines = RingTableLines(r);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "  135°  max-M-U              -100.00       50.00      0.0000");
}

// After the report's pages, one page of ring diagrams per operating load case, in the order
// NB, DB, WD: the picture's texts above, the table below.
TEST(RingReportPages, OnePagePerOperatingLoadCaseAfterTheReport) {
  int shortened = 0;
  for (const bool allCases : {false, true}) {
    ReportInput input = allCases ? testing::FullTank() : testing::PlainTank();
    input.results.operating[LoadCase::NB] = TwoSigns();
    const std::string project = "Tanklager Nord, Erweiterung 2007, Bauabschnitt West, Los 4";
    input.projectText = project;
    const std::size_t reportPages = BuildReportPages(input).size();
    const std::string text =
        ToolOutput(RenderReport(input, ReportFormat::kPdf), "pdftotext -layout {} -");
    std::vector<std::string> pages(1);
    for (const char c : text) c == '\f' ? pages.emplace_back(), void() : pages.back().push_back(c);
    if (pages.back().empty()) pages.pop_back();
    const std::vector<std::string> codes = allCases ? std::vector<std::string>{"NB", "DB", "WD"}
                                                    : std::vector<std::string>{"NB"};
    // After the cover, the summary and the sketch the report's pages but the summary, then
    // the diagrams.
    const std::size_t first = 3 + reportPages - 1;
    ASSERT_GT(pages.size(), first + codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const std::string& page = pages[first + i];
      // The title stays inside the page and ends with the load case: a project text too
      // long for it is shortened with "…" (or left off), never the case.
      const std::string tail = " - " + LoadCaseName(codes[i]) + " (" + codes[i] + ")";
      const std::size_t at = page.find("TANK1.ZUB - ");
      ASSERT_NE(at, std::string::npos) << page;
      const std::string shown = page.substr(at, page.find('\n', at) - at);
      ASSERT_GE(shown.size(), tail.size()) << shown;
      EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail) << shown;
      const std::string middle = shown.substr(12, shown.size() - tail.size() - 12);
      const std::string ellipsis = "\u2026";
      if (middle != project) {
        ++shortened;
        ASSERT_GT(middle.size(), ellipsis.size()) << shown;
        EXPECT_EQ(middle.substr(middle.size() - ellipsis.size()), ellipsis) << shown;
        EXPECT_EQ(project.rfind(middle.substr(0, middle.size() - ellipsis.size()), 0), 0u) << shown;
      }
      EXPECT_NE(page.find("Winkel  Stelle"), std::string::npos) << page;
      EXPECT_NE(page.find("M-F = "), std::string::npos) << page;
    }
    EXPECT_NE(pages[first].find("    0°  First                  50.00      -25.00"),
              std::string::npos)
        << pages[first];
  }
  EXPECT_GT(shortened, 0) << "the project text always fitted: the test shows nothing";
}

}  // namespace
}  // namespace mulvorak
