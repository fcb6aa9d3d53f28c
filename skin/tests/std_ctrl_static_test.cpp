// Skinned statics: the skin's text element and the static's style agree on
// the alignment, on the window's own copy of the element.
#include "platform/ui/controls/static.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/std_ctrl_fixture.h"
#include "skin/window/stdpaint/std_paint.h"

namespace std_ctrl {
namespace {

// Makes a static whose skin has a text element and reads the alignment back from both sides: the
// style bits of the window and the element that the window's own skin instance uses. The tests
// then check which side won, what was logged, and where the text was drawn.
class StdCtrlStaticTest : public StdCtrlTest {
 protected:
  // A dialog with one static (id 101, "Hi") of the style; the skin's static
  // window has the text element's attributes and more elements.
  HWND Static(DWORD style, const std::string& textAttributes, const std::string& more = "") {
    // The attributes are pasted inside the element's tag, so they must be plain name and value
    // pairs. The black text colour is fixed to stand out from kFace when ink is measured.
    const std::string text =
        "<text id=\"text\" name=\"text\" left=\"0\" top=\"0\" right=\"default:right,0\" "
        "bottom=\"default:bottom,0\" textcolor=\"RGB(0,0,0)\" " +
        textAttributes + "/>";
    HWND dlg = Dialog(
        [&](ui::DialogTemplateBuilder& b) {
          b.Item(L"Static", 101, RECT{5, 5, 105, 45}, WS_CHILD | WS_VISIBLE | style, L"Hi");
        },
        {{"static", Window("static", "static", kFaceProperty + more + text)}});
    return dlg ? GetDlgItem(dlg, 101) : nullptr;
  }
  static CQVSDrawElementText* TextOf(HWND hwnd) {
    // Goes through the proxy's instance and so reaches the window's own element; the shared one is
    // looked up in the skin set instead.
    CQVSDrawElementInst* text = g_qvsWndMang.FindPxy(hwnd)->GetInstance()->FindInstance(L"text");
    // Null both when the skin has no element of that name and when the element is not a text
    // element.
    return text ? dynamic_cast<CQVSDrawElementText*>(text->GetDefinition()) : nullptr;
  }
};

constexpr int kUndef = -1;  // the element does not give the alignment

TEST_F(StdCtrlStaticTest, AlignmentFollowsTheElementOrTheStyle) {
  const struct {
    const char* name;
    DWORD style;
    std::string attributes;
    DWORD styleAfter;  // type and SS_CENTERIMAGE bits
    int horz, vert;    // the element's alignment afterwards (2 center, 3 right), or kUndef
  } cases[] = {
      {"right without a vertical alignment", SS_RIGHT, "", SS_RIGHT, 3, kUndef},
      {"right with SS_CENTERIMAGE", SS_RIGHT | SS_CENTERIMAGE, "", SS_RIGHT | SS_CENTERIMAGE, 3, 2},
      {"centred static", SS_CENTER, "", SS_CENTER, 2, kUndef},
      {"the element's right and centre", SS_LEFT, "txthorzalign=\"right\" txtvertalign=\"center\"",
       SS_RIGHT | SS_CENTERIMAGE, 3, 2},
      {"the element's top clears SS_CENTERIMAGE", SS_LEFT | SS_CENTERIMAGE, "txtvertalign=\"top\"", SS_LEFT,
       kUndef, 1},
      // Centre replaces right: both bits together would make an icon static.
      {"the element's centre on a right static", SS_RIGHT, "txthorzalign=\"center\"", SS_CENTER, 2, kUndef},
  };
  LogCapture log(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture spans all rows, so the length so far is kept to cut off earlier rows' messages.
    const size_t logged = log.Text().size();
    HWND st = Static(c.style, c.attributes);
    ASSERT_NE(st, nullptr);
    ASSERT_NE(dynamic_cast<CQVSStaticData*>(g_qvsWndMang.FindPxy(st)), nullptr);
    // The type bits hold one number rather than separate flags, so they are compared as a whole:
    // SS_CENTER is 1, SS_RIGHT is 2, and a leftover 1 beside 2 would read as type 3.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(st, GWL_STYLE)) & (SS_TYPEMASK | SS_CENTERIMAGE),
              c.styleAfter);
    CQVSDrawElementText* text = TextOf(st);
    ASSERT_NE(text, nullptr);
    // The alignment field counts only when its bit in m_ullTextBits is set. For SS_RIGHT alone the
    // horizontal bit is set and gives 3, while the vertical bit is clear and gives kUndef.
    EXPECT_EQ((text->m_ullTextBits & QvsTextProp::m_nTxtHorzAlign) ? text->m_nTxtHorzAlign : kUndef, c.horz);
    EXPECT_EQ((text->m_ullTextBits & QvsTextProp::m_nTxtVertAlign) ? text->m_nTxtVertAlign : kUndef, c.vert);
    const std::string lines = log.Text().substr(logged);
    EXPECT_NE(lines.find("find static text element:hwnd="), std::string::npos);
    // A style message is expected exactly when the style changed: SS_RIGHT that stays SS_RIGHT
    // logs none, SS_RIGHT turned into SS_CENTER logs one.
    EXPECT_EQ(lines.find("set new static style:hwnd=") != std::string::npos, c.styleAfter != c.style);
    // The shared skin's element keeps what the document says.
    auto* shared = dynamic_cast<CQVSDrawElementText*>(
        dynamic_cast<CQVSCtrl*>(set->FindWindowObj(L"static", L'-'))->FindElement(L"text", 0));
    ASSERT_NE(shared, nullptr);
    // Rows without attributes must leave both bits clear here, although the window's own element
    // has taken its alignment from the style.
    EXPECT_EQ((shared->m_ullTextBits & (QvsTextProp::m_nTxtHorzAlign | QvsTextProp::m_nTxtVertAlign)) != 0,
              !c.attributes.empty());
    CloseDialogOf(st);
  }
}

// Where the text shows: a right-aligned static's text ends at its right
// edge, at the top, or in the middle with SS_CENTERIMAGE.
TEST_F(StdCtrlStaticTest, RightAlignedTextShowsAtTheTopOrInTheMiddle) {
  for (const bool centred : {false, true}) {
    SCOPED_TRACE(centred ? "SS_CENTERIMAGE" : "top");
    // No alignment attributes are given, so the text's place can come only from the static's
    // style.
    HWND st = Static(SS_RIGHT | (centred ? SS_CENTERIMAGE : 0), "");
    ASSERT_NE(st, nullptr);
    pelk::testing::Pump();
    const pelk::testing::ScreenImage image = pelk::testing::CaptureWindowImage(st);
    const pelk::testing::PixelRect ink =
        pelk::testing::InkBounds(image, {0, 0, image.width, image.height}, kFace);
    // Without this an empty box would make the position checks below meaningless.
    ASSERT_FALSE(ink.Empty());
    // Starting right of the middle rules out left-aligned and centred text; the next check then
    // ties the text's end to within 4 pixels of the right edge, at 196 or more for a width of 200.
    EXPECT_GT(ink.x, image.width / 2);
    EXPECT_GE(ink.x + ink.width, image.width - 4);
    // The middle of the ink: a top of 12 and a height of 16 give 20. The tolerance of 3 allows for
    // glyphs that do not fill their line evenly.
    const int middle = ink.y + ink.height / 2;
    if (centred)
      EXPECT_NEAR(middle, image.height / 2, 3);
    else
      EXPECT_LT(ink.y, 4);
    CloseDialogOf(st);
  }
}

TEST_F(StdCtrlStaticTest, MissingOrWrongTextElementIsLoggedAndLeavesTheStyle) {
  const struct {
    const char* name;
    std::string more;
    const char* line;
  } cases[] = {
      {"missing", "<staticinfo textelement=\"caption\"/>", "cannot find static text element:hwnd="},
      {"not a text element",
       "<staticinfo textelement=\"box\"/><rect id=\"box\" name=\"box\" left=\"0\" top=\"0\" width=\"4\" "
       "height=\"4\"/>",
       "cannot find static text element:hwnd="},
  };
  LogCapture log(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t logged = log.Text().size();
    // The usual "text" element is still in this skin, so the rows also show that it is not used in
    // place of the one named by textelement.
    HWND st = Static(SS_RIGHT | SS_CENTERIMAGE, "", c.more);
    ASSERT_NE(st, nullptr);
    const std::string lines = log.Text().substr(logged);
    EXPECT_NE(lines.find(c.line), std::string::npos) << lines;
    // The two failures name the element under different keys, which tells them apart although both
    // begin with the same message. The name is wrapped in a string so that its characters are
    // compared, not its address.
    EXPECT_NE(lines.find(std::string(c.name) == "missing" ? ",element=caption" : ",textelement=box"),
              std::string::npos);
    EXPECT_EQ(lines.find(", validmask="), std::string::npos);
    // With no element to agree with, the style must come through exactly as the dialog gave it.
    EXPECT_EQ(GetWindowLongW(st, GWL_STYLE) & (SS_TYPEMASK | SS_CENTERIMAGE), SS_RIGHT | SS_CENTERIMAGE);
    CloseDialogOf(st);
  }
}

}  // namespace
}  // namespace std_ctrl
