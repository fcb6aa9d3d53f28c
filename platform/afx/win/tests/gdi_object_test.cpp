/*
 * Checks who owns a GDI handle when wrapper objects stand around it. FromHandle finds the wrapper
 * a thread already has or makes a temporary one, whose end leaves the handle alive; an attached or
 * created object owns its handle and deletes it unless detached. The fixture supplies a raw pen
 * for the first tests, while the later ones make their own objects and cover device contexts, font
 * heights and regions.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/afx/win/tests/afx_canvas.h"

namespace {

class TempWrappers : public ::testing::Test {
 protected:
  void SetUp() override { pen_ = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }
  void TearDown() override {
    // Wrappers go before the pen, so none is left pointing at a deleted handle.
    AfxDeleteTempGdiMap();
    ::DeleteObject(pen_);
  }
  HPEN pen_ = nullptr;
};

TEST_F(TempWrappers, SameWrapperOfTheHandlesClassUntilFreed) {
  CGdiObject* wrapper = CGdiObject::FromHandle(pen_);
  ASSERT_NE(wrapper, nullptr);
  // The wrapper's class follows the type of the handle, even when asked for through the base
  // class.
  EXPECT_TRUE(wrapper->IsKindOf(RUNTIME_CLASS(CPen)));
  EXPECT_EQ(CPen::FromHandle(pen_), wrapper);
  EXPECT_EQ(CGdiObject::FromHandle(pen_), wrapper);
  EXPECT_EQ(CBrush::FromHandle(reinterpret_cast<HBRUSH>(pen_)), nullptr) << "a pen is no brush";
  EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);

  AfxDeleteTempGdiMap();
  EXPECT_EQ(::GetObjectType(pen_), static_cast<DWORD>(OBJ_PEN)) << "freeing the wrapper keeps the handle";
  LOGPEN log{};
  // A new wrapper is made for the surviving handle.
  ASSERT_EQ(CPen::FromHandle(pen_)->GetLogPen(&log), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(log.lopnColor, RGB(1, 2, 3));
}

TEST_F(TempWrappers, EachThreadHasItsOwnAndEndingOneKeepsTheHandle) {
  CGdiObject* mine = CGdiObject::FromHandle(pen_);
  CGdiObject* theirs = nullptr;
  // The thread's wrappers end with it, so `theirs` may be compared as an address but not used.
  std::thread([&] { theirs = CGdiObject::FromHandle(pen_); }).join();
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(::GetObjectType(pen_), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(CGdiObject::FromHandle(pen_), mine);
}

TEST_F(TempWrappers, OwnerIsFoundUntilDetached) {
  CPen owner;
  ASSERT_TRUE(owner.Attach(pen_));
  EXPECT_FALSE(owner.Attach(::GetStockObject(BLACK_PEN))) << "one handle per wrapper";
  EXPECT_EQ(CGdiObject::FromHandle(pen_), &owner);
  EXPECT_EQ(CPen::FromHandle(pen_), &owner);
  // Without the detach, the owner's destructor would delete the pen that TearDown deletes.
  EXPECT_EQ(owner.Detach(), pen_);
  EXPECT_EQ(owner.GetSafeHandle(), nullptr);
  EXPECT_EQ(::GetObjectType(pen_), static_cast<DWORD>(OBJ_PEN)) << "detach leaves the handle alive";
  CGdiObject* temp = CGdiObject::FromHandle(pen_);
  EXPECT_NE(temp, &owner);
  EXPECT_EQ(temp->m_hObject, pen_);
}

TEST(GdiOwnership, OwnerDeletesItsHandleAndRefusesASecond) {
  HGDIOBJ handle = nullptr;
  {
    CBrush brush(RGB(9, 9, 9));
    // Copied out so the handle can be examined after the brush is destroyed; type 0 then means
    // that it no longer exists.
    handle = brush;
    EXPECT_FALSE(brush.CreateSolidBrush(RGB(1, 1, 1)));
    LOGBRUSH log{};
    brush.GetLogBrush(&log);
    EXPECT_EQ(log.lbColor, RGB(9, 9, 9)) << "the first brush stays";
  }
  EXPECT_EQ(::GetObjectType(handle), 0u);
  CPen empty;
  EXPECT_FALSE(empty.DeleteObject());
}

TEST(DcWrappers, TemporaryAndDetach) {
  HDC hdc = ::CreateCompatibleDC(nullptr);
  CDC* temp = CDC::FromHandle(hdc);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(CDC::FromHandle(hdc), temp);
  EXPECT_EQ(temp->m_hAttribDC, hdc);
  // `temp` must not be used after this.
  AfxDeleteTempGdiMap();
  EXPECT_NE(::GetObjectType(hdc), 0u) << "a temporary never deletes its DC";

  CDC owner;
  ASSERT_TRUE(owner.Attach(hdc));
  EXPECT_EQ(CDC::FromHandle(hdc), &owner);
  EXPECT_EQ(owner.Detach(), hdc);
  EXPECT_EQ(owner.m_hAttribDC, nullptr);
  EXPECT_NE(::GetObjectType(hdc), 0u);
  ::DeleteDC(hdc);
}

// Point sizes are tenths of a point; without a DC they are pixels at 96 dpi.
TEST(PointFont, HeightFollowsTheDcOrTheScreen) {
  AfxCanvas canvas(4, 4);
  // Must come first: the two extents are ignored in a mode such as MM_TEXT.
  canvas.dc.SetMapMode(MM_ANISOTROPIC);
  canvas.dc.SetWindowExt(1, 1);
  canvas.dc.SetViewportExt(2, 2);
  // The height is tenths * 96 / 720, negated: 90 gives -12 and 105 gives -14, and the sign of the
  // input is dropped. On the canvas 120 gives 16 pixels, which at two pixels per unit is -8.
  struct Case {
    int tenths;
    CDC* dc;
    LONG height;
  } cases[] = {{90, nullptr, -12}, {105, nullptr, -14}, {-90, nullptr, -12}, {120, &canvas.dc, -8}};
  for (const auto& c : cases) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(c.tenths, L"Tahoma", c.dc));
    LOGFONT log{};
    font.GetLogFont(&log);
    EXPECT_EQ(log.lfHeight, c.height) << c.tenths;
    EXPECT_STREQ(log.lfFaceName, L"Tahoma");
  }
}

TEST(Regions, CombineCopyAndCompare) {
  CRgn a, b, sum, copy;
  ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(b.CreateRectRgn(10, 0, 20, 10));
  // The targets must already exist as regions before they can receive a result.
  ASSERT_TRUE(sum.CreateRectRgn(0, 0, 0, 0));
  ASSERT_TRUE(copy.CreateRectRgn(0, 0, 0, 0));
  // The two squares meet at x = 10, so their union is a single rectangle.
  EXPECT_EQ(sum.CombineRgn(&a, &b, RGN_OR), SIMPLEREGION);
  CRect box;
  EXPECT_EQ(sum.GetRgnBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 20, 10));
  EXPECT_EQ(copy.CopyRgn(&sum), SIMPLEREGION);
  EXPECT_TRUE(copy.EqualRgn(&sum));
  // Taking `a` away leaves x from 10 to 20, so (5, 5) is out and (15, 5) is in.
  EXPECT_EQ(sum.CombineRgn(&sum, &a, RGN_DIFF), SIMPLEREGION) << "a region may combine into itself";
  EXPECT_FALSE(sum.PtInRegion(5, 5));
  EXPECT_TRUE(sum.PtInRegion(CPoint(15, 5)));
  EXPECT_FALSE(copy.EqualRgn(&sum));
  EXPECT_EQ(copy.CombineRgn(&a, nullptr, RGN_AND), ERROR) << "a missing operand fails";
}

}  // namespace
