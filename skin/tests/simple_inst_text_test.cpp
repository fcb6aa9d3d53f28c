// Text elements on a skinned dialog, read through the draw journal: format,
// colours of the disabled state, text changes and sizing to the text.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "skin/tests/simple_inst_fixture.h"

namespace {

using simple_inst::PixelRect;

// Shows text elements with the draw journal switched on, repaints, and compares the runs recorded
// with the elements they came from. A run is looked up by its exact text, so the texts within one
// test have to differ. Its rectangle then tells alignment, width and line count, and its colour
// tells the state style in force.
class SimpleInstTextTest : public simple_inst::SimpleInstTest {
 protected:
  void SetUp() override {
    SimpleInstTest::SetUp();
    gdi::EnableDrawJournal(true);
    gdi::TakeDrawJournal();
  }
  // The journal is switched off before the base class tears down, so neither the teardown's
  // drawing nor the next test runs with it on.
  void TearDown() override {
    gdi::EnableDrawJournal(false);
    SimpleInstTest::TearDown();
  }
  // The runs drawn by a full repaint.
  std::vector<gdi::TextRun> Repaint() {
    // Taking the journal also empties it, so the runs returned come from this capture alone.
    gdi::TakeDrawJournal();
    Capture();
    return gdi::TakeDrawJournal();
  }
  // The result points into runs, so the vector must be kept in a variable for as long as the run
  // is used. The first match wins, and nullptr means that the text was not drawn.
  static const gdi::TextRun* RunOf(const std::vector<gdi::TextRun>& runs, const std::wstring& text) {
    for (const auto& run : runs)
      if (run.text == text) return &run;
    return nullptr;
  }
};

TEST_F(SimpleInstTextTest, FormatFollowsAlignmentEllipsisAndLines) {
  struct Case {
    const char* attributes;
    const wchar_t* text;
    bool centred, withinWidth, severalLines;
  };
  const Case cases[] = {
      {"txthorzalign=\"center\"", L"mid", true, true, false},
      {"ellipsis=\"true\"", L"a rather long line of words", false, true, false},
      {"multiline=\"true\"", L"words that wrap onto more lines", false, true, true},
      {"", L"one line that runs on past the edge", false, false, false},
  };
  std::string elements;
  // The elements are stacked 40 pixels apart and named after their tops: t0, t40, t80 and t120.
  int top = 0;
  for (const Case& c : cases) {
    elements += "<text name=\"t" + std::to_string(top) + "\" left=\"10\" top=\"" + std::to_string(top) +
                "\" width=\"60\" height=\"40\" " + c.attributes + " content=\"" +
                std::string(c.text, c.text + wcslen(c.text)) + "\"/>";
    top += 40;
  }
  ASSERT_NE(Show(elements), nullptr);
  const auto runs = Repaint();
  const gdi::TextRun* single = RunOf(runs, L"mid");
  ASSERT_NE(single, nullptr);
  // The short centred text takes one line, so its height is the measure for telling one line from
  // several below.
  const int lineHeight = single->rect.bottom - single->rect.top;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    const gdi::TextRun* run = RunOf(runs, c.text);
    ASSERT_NE(run, nullptr);
    // The case's index gives back the element's name: the third case has index 2, and 2 * 40 leads
    // to t80.
    const CQVSDrawElementInst* inst =
        control->GetInstance()->FindInstance((L"t" + std::to_wstring((&c - cases) * 40)).c_str());
    ASSERT_NE(inst, nullptr);
    const RECT area = inst->GetArea();
    // The gaps left and right of a centred run may differ by one pixel when the space left over is
    // odd: 35 spare pixels split into 17 and 18.
    if (c.centred)
      EXPECT_LE(std::abs((run->rect.left - area.left) - (area.right - run->rect.right)), 1);
    else
      EXPECT_EQ(run->rect.left, area.left);
    // Comparing the two truth values checks both directions, so the last case must really run past
    // its 60 pixels.
    EXPECT_EQ(run->rect.right - run->rect.left <= 60, c.withinWidth);
    EXPECT_EQ(run->rect.bottom - run->rect.top > lineHeight, c.severalLines);
  }
}

TEST_F(SimpleInstTextTest, DisabledTextIsGreyUnderAutoAndTheDisabledFontsColourUnderNormal) {
  // Each style twice: enabled ("...on") and disabled ("...off").
  std::string elements;
  int top = 10;
  for (const char* style : {"auto", "normal"})
    for (const char* enable : {"true", "false"}) {
      // The name is also the content, which lets one string find the run of each of the four
      // elements.
      const std::string name = std::string(style) + (enable[0] == 't' ? "on" : "off");
      elements += "<text name=\"" + name + "\" left=\"10\" top=\"" + std::to_string(top) +
                  "\" width=\"80\" height=\"20\" content=\"" + name +
                  "\" textcolor=\"RGB(200,0,0)\" disablefont=\"dis\" colorstyle=\"" + style + "\" enable=\"" +
                  enable + "\"/>";
      top += 25;
    }
  ASSERT_NE(Show(elements, "<dsfont><font id=\"dis\" color=\"RGB(0,0,200)\"/></dsfont>"), nullptr);
  const auto runs = Repaint();
  // Both disabled elements name the font "dis", yet only the one under "normal" takes its blue;
  // under "auto" the run is grey.
  const struct {
    const wchar_t* name;
    COLORREF color;
  } expected[] = {{L"autoon", RGB(200, 0, 0)},
                  {L"autooff", RGB(128, 128, 128)},
                  {L"normalon", RGB(200, 0, 0)},
                  {L"normaloff", RGB(0, 0, 200)}};
  for (const auto& e : expected) {
    SCOPED_TRACE(testing::Message() << e.name);
    const gdi::TextRun* run = RunOf(runs, e.name);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->color, e.color);
  }
}

TEST_F(SimpleInstTextTest, SettingTheSameTextAnswers19AndDoesNotRepaint) {
  ASSERT_NE(Show("<text name=\"t\" left=\"10\" top=\"10\" width=\"80\" height=\"20\" content=\"same\"/>"),
            nullptr);
  auto* text = Find<CQVSDrawElementTextInst>(L"t");
  ASSERT_NE(text, nullptr);
  // Drains the journal, so that whatever is found after SetText was drawn because of it.
  Repaint();
  EXPECT_EQ(text->SetText(L"same", nullptr, 0), QVS_E_NOTSUPPORTED);
  // Lets a pending repaint happen first; without this the journal would be empty whether or not
  // one had been asked for.
  pelk::testing::Pump();
  EXPECT_TRUE(gdi::TakeDrawJournal().empty());

  EXPECT_EQ(text->SetText(L"other", nullptr, 0), QVS_OK);
  // No capture is forced here, so the new run shows that changing the text brings about the
  // repaint by itself.
  pelk::testing::Pump();
  const auto runs = gdi::TakeDrawJournal();
  EXPECT_NE(RunOf(runs, L"other"), nullptr);
  CQVString now;
  EXPECT_STREQ(text->GetText(&now, nullptr), L"other");
}

TEST_F(SimpleInstTextTest, AutoWidthSizesTheElementToItsTextAndPaddings) {
  ASSERT_NE(Show("<text name=\"t\" left=\"10\" top=\"10\" height=\"20\" autowidth=\"true\" leftpadding=\"3\" "
                 "rightpadding=\"4\" content=\"fits its words\"/>"),
            nullptr);
  const auto runs = Repaint();
  const gdi::TextRun* run = RunOf(runs, L"fits its words");
  ASSERT_NE(run, nullptr);
  auto* text = Find<CQVSDrawElementTextInst>(L"t");
  ASSERT_NE(text, nullptr);
  const RECT area = text->GetArea();
  // No width is given in the skin, so the area must come out as left padding 3, right padding 4
  // and the width of the drawn run.
  EXPECT_EQ(area.right - area.left, 3 + 4 + (run->rect.right - run->rect.left));
  EXPECT_EQ(run->rect.left, area.left + 3);

  // A longer text grows it on the next layout.
  EXPECT_EQ(text->SetText(L"fits its words and more", nullptr, 0), QVS_OK);
  pelk::testing::Pump();
  const auto after = Repaint();
  const gdi::TextRun* longer = RunOf(after, L"fits its words and more");
  ASSERT_NE(longer, nullptr);
  // The 7 is again the two paddings, 3 + 4.
  EXPECT_EQ(text->GetArea().right - text->GetArea().left, 7 + (longer->rect.right - longer->rect.left));
}

}  // namespace
