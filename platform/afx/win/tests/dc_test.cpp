/*
 * Exercises the device context wrapper on a small bitmap, so results can be read back as pixels,
 * return values or recorded text runs. Each fixture test gets a new canvas; temporary wrappers are
 * freed after the test body and before the canvas goes. The last test manages its own contexts, to
 * look at handle ownership. Objects selected into the canvas are local to a test, so tests select
 * the earlier object back before these are destroyed.
 */
#include <gtest/gtest.h>

#include "platform/afx/win/tests/afx_canvas.h"
#include "platform/gdi/draw_journal.h"

namespace {

class Dc : public ::testing::Test {
 protected:
  void TearDown() override { AfxDeleteTempGdiMap(); }
  // Declared before dc_, which refers into it: members are initialised in this order.
  AfxCanvas canvas_{40, 30};
  CDC& dc_ = canvas_.dc;
};

TEST_F(Dc, SelectObjectAnswersThePreviousWrapper) {
  CPen red(PS_SOLID, 1, RGB(255, 0, 0)), blue(PS_SOLID, 1, RGB(0, 0, 255));
  CPen* first = dc_.SelectObject(&red);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetSafeHandle(), ::GetStockObject(BLACK_PEN)) << "a fresh DC holds the black pen";
  EXPECT_EQ(dc_.SelectObject(&blue), &red) << "an owned handle answers its owner";
  EXPECT_EQ(dc_.GetCurrentPen(), &blue);
  EXPECT_EQ(dc_.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
  EXPECT_EQ(dc_.GetCurrentPen(), &blue) << "a null pen changes nothing";
  // Puts the first pen back, since red and blue are destroyed at the end of the test while the
  // canvas is still alive.
  EXPECT_EQ(dc_.SelectObject(first), &blue);

  CFont font;
  ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));
  CFont* oldFont = dc_.SelectObject(&font);
  ASSERT_NE(oldFont, nullptr);
  EXPECT_EQ(dc_.GetCurrentFont(), &font);
  EXPECT_EQ(dc_.SelectObject(oldFont), &font);

  CGdiObject* oldBrush = dc_.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(oldBrush, nullptr);
  // The answer is typed as the base class, but the wrapper behind it has the class that fits the
  // handle.
  EXPECT_TRUE(oldBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
  EXPECT_EQ(dc_.SelectObject(oldBrush)->GetSafeHandle(), ::GetStockObject(NULL_BRUSH));

  CRgn clip;
  clip.CreateRectRgn(5, 5, 10, 10);
  // Regions differ from pens and fonts: the result is the kind of region, not the object selected
  // before.
  EXPECT_EQ(dc_.SelectObject(&clip), SIMPLEREGION);
  CRect box;
  dc_.GetClipBox(&box);
  EXPECT_EQ(box, CRect(5, 5, 10, 10));
  EXPECT_EQ(dc_.SelectObject(static_cast<CRgn*>(nullptr)), ERROR);
  EXPECT_EQ(dc_.SelectClipRgn(nullptr), SIMPLEREGION) << "no region: the whole surface";
}

TEST_F(Dc, FillSolidRectPaintsAndRestoresTheBackground) {
  // An unusual colour makes it visible if the fill leaves its own colour behind as the background.
  dc_.SetBkColor(RGB(1, 2, 3));
  dc_.FillSolidRect(CRect(2, 2, 6, 5), RGB(0, 128, 0));
  EXPECT_EQ(dc_.GetBkColor(), RGB(1, 2, 3));
  EXPECT_EQ(canvas_.At(2, 2), RGB(0, 128, 0));
  EXPECT_EQ(canvas_.At(5, 4), RGB(0, 128, 0));
  EXPECT_EQ(canvas_.At(6, 4), RGB(255, 255, 255)) << "right edge excluded";
  EXPECT_EQ(canvas_.At(5, 5), RGB(255, 255, 255)) << "bottom edge excluded";
}

// The top and left edges take the first colour, the bottom and right ones the
// second, which also owns the top-right and bottom-left corners.
TEST_F(Dc, Draw3dRectCorners) {
  const COLORREF light = RGB(255, 0, 0), dark = RGB(0, 0, 255), white = RGB(255, 255, 255);
  dc_.Draw3dRect(CRect(2, 3, 12, 9), light, dark);
  dc_.Draw3dRect(20, 3, 10, 6, light, dark);
  // Both rectangles are 10 by 6, one given by its corners and one by its size, so the same offsets
  // serve for both overloads.
  for (int x0 : {2, 20}) {
    struct {
      int dx, dy;
      COLORREF want;
    } pixels[] = {{0, 0, light}, {8, 0, light}, {9, 0, dark},  {0, 4, light}, {0, 5, dark},   {9, 5, dark},
                  {5, 0, light}, {5, 5, dark},  {1, 1, white}, {8, 4, white}, {10, 0, white}, {0, 6, white}};
    for (const auto& p : pixels) {
      EXPECT_EQ(canvas_.At(x0 + p.dx, 3 + p.dy), p.want) << "rect at " << x0 << ": " << p.dx << "," << p.dy;
    }
  }
}

TEST_F(Dc, DrawTextReachesTheJournal) {
  // From here text output is recorded with its position and colour, so it can be checked without
  // comparing glyph pixels.
  gdi::EnableDrawJournal(true);
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));
  CFont* old = dc_.SelectObject(&font);
  dc_.SetTextColor(RGB(0, 0, 200));
  dc_.SetBkMode(TRANSPARENT);

  CRect calc(0, 0, 0, 0);
  const CString total(L"Total");
  EXPECT_GT(dc_.DrawText(total, &calc, DT_SINGLELINE | DT_CALCRECT), 0);
  EXPECT_EQ(calc.Width(), dc_.GetTextExtent(total).cx);
  EXPECT_EQ(dc_.GetOutputTextExtent(L"Total", 5), dc_.GetTextExtent(total));
  // With DT_CALCRECT the call only sizes the rectangle, so no run may have been recorded.
  EXPECT_TRUE(gdi::TakeDrawJournal().empty()) << "measuring draws nothing";

  CRect box(0, 0, 40, 30);
  dc_.DrawText(total, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  dc_.DrawText(L"&Pay", -1, &box, DT_SINGLELINE);
  auto runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  dc_.SelectObject(old);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, L"Total");
  EXPECT_EQ(runs[0].color, RGB(0, 0, 200));
  CRect run(runs[0].rect);
  EXPECT_NEAR(run.CenterPoint().x, box.CenterPoint().x, 1);
  EXPECT_NEAR(run.CenterPoint().y, box.CenterPoint().y, 1);
  EXPECT_EQ(runs[1].text, L"Pay") << "the prefix marks no character";
}

TEST_F(Dc, MappingConvertsPointsRectsAndSizes) {
  // This mode lets the program choose the extents itself; the setters then answer the previous
  // values, which the lines below check.
  dc_.SetMapMode(MM_ANISOTROPIC);
  dc_.SetWindowExt(1, 1);
  EXPECT_EQ(dc_.SetViewportExt(CSize(2, 3)), CSize(1, 1));
  EXPECT_EQ(dc_.SetViewportOrg(10, 20), CPoint(0, 0));
  EXPECT_EQ(dc_.OffsetViewportOrg(1, 1), CPoint(10, 20));
  EXPECT_EQ(dc_.GetViewportOrg(), CPoint(11, 21));

  CRect rect(1, 1, 5, 5);
  dc_.LPtoDP(&rect);
  // Each coordinate is scaled and then shifted: x gives 1*2+11 = 13 and 5*2+11 = 21, y gives
  // 1*3+21 = 24 and 5*3+21 = 36.
  EXPECT_EQ(rect, CRect(13, 24, 21, 36));
  dc_.DPtoLP(&rect);
  EXPECT_EQ(rect, CRect(1, 1, 5, 5));
  CSize size(4, 4);
  dc_.LPtoDP(&size);
  // Only the scale applies: 4*2 and 4*3.
  EXPECT_EQ(size, CSize(8, 12)) << "sizes ignore the origins";
  dc_.DPtoLP(&size);
  EXPECT_EQ(size, CSize(4, 4));
}

TEST_F(Dc, SettersReachBothDcsAndGettersReadTheAttributeOne) {
  CDC attrib;
  ASSERT_TRUE(attrib.CreateCompatibleDC(&dc_));
  // Output and attribute handles now differ, so the checks can tell which of the two a call
  // reached.
  dc_.m_hAttribDC = attrib;
  dc_.SetTextColor(RGB(7, 7, 7));
  EXPECT_EQ(::GetTextColor(dc_.m_hDC), RGB(7, 7, 7));
  EXPECT_EQ(::GetTextColor(attrib), RGB(7, 7, 7));
  ::SetBkMode(attrib, TRANSPARENT);
  // The mode was changed on the attribute context alone, so the getter must read that one while
  // the output context keeps OPAQUE.
  EXPECT_EQ(dc_.GetBkMode(), TRANSPARENT);
  EXPECT_EQ(::GetBkMode(dc_.m_hDC), OPAQUE);
  // attrib is deleted at the end of this test, before the canvas, which must not be left with its
  // handle.
  dc_.m_hAttribDC = dc_.m_hDC;
}

TEST(DcLifetime, CreateCompatibleDcOwnsItsHandle) {
  // A raw copy that outlives the wrapper, used to ask about the handle after the destructor has
  // run.
  HDC handle = nullptr;
  {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    handle = dc;
    EXPECT_FALSE(dc.CreateCompatibleDC(nullptr)) << "already holds a DC";
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
  }
  // A type of 0 means the handle no longer names an object.
  EXPECT_EQ(::GetObjectType(handle), 0u) << "the owner deletes its DC";
  CDC empty;
  // With no handle there is nothing to delete, and the call reports that with FALSE.
  EXPECT_FALSE(empty.DeleteDC());
}

}  // namespace
