#include "toolkit/key_bar.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace mulvorak {
namespace {

constexpr unsigned char kNameAttr = MakeAttr(0, 2);    // input colours
constexpr unsigned char kLabelAttr = MakeAttr(14, 6);  // input emphasis
constexpr unsigned char kGapAttr = MakeAttr(1, 3);     // what row 1 showed before

// Row 1 is first filled with '~' in kGapAttr, so the gaps between the slots stay visible.
// Attribute pattern of a drawn bar, by hand from the slot table: N key name, L label slot,
// - gap (columns 9, 20, 30, 39, 48, 56, 65, 73, 80).
const std::string kBarPattern =
    "NNLLLLLL-NNLLLLLLLL-NNLLLLLLL-NNLLLLLL-NNLLLLLL-NNLLLLL-NNLLLLLL-NNLLLLL-NNLLLL-";

std::vector<unsigned char> Attrs(const std::string& pattern) {
  std::vector<unsigned char> out;
  for (char p : pattern) out.push_back(p == 'N' ? kNameAttr : p == 'L' ? kLabelAttr : kGapAttr);
  return out;
}

class KeyBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console.screen.SetAttr(kGapAttr);
    console.screen.Write(1, 1, std::string(80, '~'));
  }
  HeadlessTerminal terminal;
  Console console{terminal};
  KeyLabels labels;
};

TEST_F(KeyBarTest, ClearKeyLabelsGivesBlanksOfTheSlotWidths) {
  labels.fill("old");
  ClearKeyLabels(labels);
  const std::size_t widths[9] = {6, 8, 7, 6, 6, 5, 6, 5, 4};
  for (std::size_t i = 0; i < 9; ++i)
    EXPECT_EQ(labels[i], std::string(widths[i], ' ')) << "F" << i + 1;
}

// The four-label bar, then a bar with only F1 and F7: the old labels leave no trace, and
// nothing between the slots is touched.
TEST_F(KeyBarTest, LaterBarErasesEarlierLabels) {
  terminal.Push(keys::kEnter);
  AskKeyBarGeoEinKen(console, kInputColours, kInputEmphasis, labels);
  EXPECT_EQ(console.screen.RowText(1),
            "F1Anfang~F2Geo-Werk~F3Ein-Ken~F4      ~F5      ~F6     ~F7Speich~F8     ~F9    ~");
  EXPECT_EQ(console.screen.RowAttrs(1), Attrs(kBarPattern));

  ClearKeyLabels(labels);
  labels[0] = "Anfang";
  labels[6] = "Speich";
  DrawKeyBar(console.screen, kInputColours, kInputEmphasis, labels);
  EXPECT_EQ(console.screen.RowText(1),
            "F1Anfang~F2        ~F3       ~F4      ~F5      ~F6     ~F7Speich~F8     ~F9    ~");
  EXPECT_EQ(console.screen.RowAttrs(1), Attrs(kBarPattern));
  EXPECT_EQ(console.screen.RowText(2), std::string(80, ' '));
}

// A label longer than its slot is cut, so that the next key's name stays readable.
TEST_F(KeyBarTest, OverlongLabelIsCutToItsSlot) {
  ClearKeyLabels(labels);
  labels[0] = "Anfang!!!";
  DrawKeyBar(console.screen, kInputColours, kInputEmphasis, labels);
  EXPECT_EQ(console.screen.TextAt(1, 1, 12), "F1Anfang~F2 ");
}

// Whatever key is pressed, ordinary or extended, labelled or not, the bar hands it back.
TEST_F(KeyBarTest, AskKeyBarsReturnTheKey) {
  const Key pressed[] = {keys::kEnter, keys::kEsc, keys::Char('a'), keys::Char('7'), keys::F(1),
                         keys::F(3),  // F3 has no label on the first bar: the caller decides
                         keys::F(9),   keys::kHome};
  for (const Key& key : pressed) {
    SCOPED_TRACE(testing::Message() << "key " << key.ch << "/" << key.ext);
    HeadlessTerminal one({key});
    Console geoConsole(one);
    EXPECT_EQ(AskKeyBarGeo(geoConsole, kInputColours, kInputEmphasis, labels), key);
    HeadlessTerminal other({key});
    Console einKenConsole(other);
    EXPECT_EQ(AskKeyBarGeoEinKen(einKenConsole, kInputColours, kInputEmphasis, labels), key);
    EXPECT_EQ(one.keysRead + other.keysRead, 2);
  }
}

// The ready-made bars leave their labels in the caller's list; AskKeyBarGeo has no F3 label.
TEST_F(KeyBarTest, AskKeyBarsSetTheirLabels) {
  labels.fill("xxxx");
  terminal.Push(keys::kEnter);
  AskKeyBarGeo(console, kResultColours, kResultEmphasis, labels);
  const KeyLabels geo = {"Anfang", "Geo-Werk", "       ", "      ", "      ",
                         "     ",  "Speich",   "     ",   "    "};
  EXPECT_EQ(labels, geo);
  EXPECT_EQ(console.screen.At(1, 1).attr, MakeAttr(14, 2));
  EXPECT_EQ(console.screen.At(1, 3).attr, MakeAttr(0, 6));

  terminal.Push(keys::kEnter);
  AskKeyBarGeoEinKen(console, kInputColours, kInputEmphasis, labels);
  KeyLabels einKen = geo;
  einKen[2] = "Ein-Ken";
  EXPECT_EQ(labels, einKen);
}

}  // namespace
}  // namespace mulvorak
