// Region elements shaping the window region: each shape combined by its mode,
// a region set's items placed in its area, and clipping by colour, which keeps
// exactly the pixels that differ from the window's clip colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_rgn.h"
#include "skin/instances/region_instances.h"
#include "skin/tests/element_instance_fixture.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr RECT kWindow{0, 0, 100, 100};
constexpr COLORREF kKey = RGB(255, 0, 255);

// A region owned by the test.
struct Rgn {
  explicit Rgn(HRGN h) : handle(h) {}
  ~Rgn() { DeleteObject(handle); }
  Rgn(const Rgn&) = delete;
  Rgn& operator=(const Rgn&) = delete;
  operator HRGN() const { return handle; }  // NOLINT
  HRGN handle;
};

class RegionInstTest : public ElementInstanceTest {
 protected:
  static void SetUpTestSuite() {
    setenv("FONTCONFIG_FILE", SKIN_TEST_FONTS_CONF, 1);
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
  }
  void SetUp() override {
    ASSERT_TRUE(image.Create(nullptr, 100, 100));
    image.FillColorRect(0, 0, 100, 100, kKey);
    ASSERT_EQ(window.PutPropText(L"clipcolor", L"RGB(255,0,255)", L"API", nullptr), QVS_OK);
  }

  // A laid-out, shown region element of the window with the clip colour.
  CQVSDrawElementInst* Region(Props props) {
    auto* def = new CQVSDrawElementRgn(0, &set);
    def->SetNameText(L"rgn");
    def->SetIdText(L"rgn");
    for (const auto& [prop, value] : props)
      EXPECT_EQ(def->PutPropText(prop, value, L"API", nullptr), QVS_OK) << prop;
    defs.emplace_back(def);
    return Shown(new CQVSDrawElementRgnInst(def, &window, &ctrl));
  }
  CQVSDrawElementInst* Shown(CQVSDrawElementInst* inst) {
    made.push_back(inst);
    EXPECT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &kWindow, nullptr, 0, 0, 0, 0), QVS_OK);
    inst->SetMouseState(&proxy, 0, -1, -1, nullptr, nullptr);
    return inst;
  }

  CQVSCtrl window{set.NextObjId(1), &set};
  CQVMemDC image;
};

TEST_F(RegionInstTest, ShapesCombineIntoTheWindowRegionByTheirMode) {
  // The window region starts as its left half; the shape spans (20,20)-(80,60).
  // Probes: in both, in the shape only, in the start only, and (21,21): in a
  // rectangle's corner but outside a rounded or elliptic one.
  const POINT both{30, 40}, shapeOnly{70, 40}, startOnly{10, 10}, corner{21, 21};
  const struct {
    const wchar_t* combine;
    int result;
    bool both, shapeOnly, startOnly, cornerOfRect, cornerOfCurve;
  } modes[] = {
      {L"and", 1, true, false, false, true, false}, {L"or", 1, true, true, true, true, true},
      {L"xor", 1, false, true, true, false, true},  {L"diff", 1, false, false, true, false, true},
      {L"copy", 1, true, false, true, true, true},  {L"", 0, true, false, true, true, true},
  };
  for (const wchar_t* shape : {L"rectangle", L"roundrect", L"ellipse"}) {
    for (const auto& m : modes) {
      Props props{{L"type", L"combine"},    {L"shape", shape},        {L"left", L"20"},
                  {L"top", L"20"},          {L"width", L"60"},        {L"height", L"40"},
                  {L"widthellipse", L"20"}, {L"heightellipse", L"20"}};
      if (*m.combine) props.push_back({L"combine", m.combine});
      CQVSDrawElementInst* inst = Region(props);
      Rgn region(CreateRectRgn(0, 0, 50, 100));
      EXPECT_EQ(inst->CombineReigon(region, image, 100, 100), m.result) << shape << " " << m.combine;
      const bool rect = std::wstring_view(shape) == L"rectangle";
      const struct {
        POINT at;
        bool in;
      } probes[] = {{both, m.both},
                    {shapeOnly, m.shapeOnly},
                    {startOnly, m.startOnly},
                    {corner, rect ? m.cornerOfRect : m.cornerOfCurve}};
      for (const auto& p : probes)
        EXPECT_EQ(PtInRegion(region, p.at.x, p.at.y) != 0, p.in)
            << shape << " " << m.combine << " at " << p.at.x << "," << p.at.y;
    }
  }
}

// The region set's items: sides resolved in the set's area, a width from the
// written side, an item with an empty rectangle or without a mode skipped.
TEST_F(RegionInstTest, RegionSetCombinesEachItemInItsArea) {
  auto* def = new CQVSDrawElementRgns(0, &set);
  def->m_nRgnType = 1;  // "combine"
  auto item = [](int left, int top, int right, int bottom, DWORD bits, int width, int combine) {
    CQVSRgnShape shape;
    shape.m_dwBits[0] = bits;
    shape.m_left.m_scaled = left;
    shape.m_top.m_scaled = top;
    shape.m_right.m_scaled = right;
    shape.m_right.m_side = QVS_SIDE_RIGHT;
    shape.m_bottom.m_scaled = bottom;
    shape.m_width.m_scaled = width;
    shape.m_nCombine = combine;
    return shape;
  };
  // Cut (0,0)-(10,10) and, by width from the right, (90,0)-(100,10); the
  // rest add nothing.
  def->m_shapes.push_back(item(0, 0, 0, 10, 0x4 | 0x8 | 0x20 | 0x40, 10, QVS_RGN_DIFF));
  def->m_shapes.push_back(item(0, 0, 0, 10, 0x8 | 0x10 | 0x20 | 0x40, 10, QVS_RGN_DIFF));
  def->m_shapes.push_back(item(50, 50, 0, 0, 0x4 | 0x8 | 0x40, 0, QVS_RGN_DIFF));  // width 0: empty
  def->m_shapes.push_back(item(40, 40, 0, 0, 0x4 | 0x8, 0, QVS_RGN_NONE));
  defs.emplace_back(def);
  CQVSDrawElementInst* inst = Shown(new CQVSDrawElementRgnsInst(def, &window, &ctrl));
  Rgn region(CreateRectRgn(0, 0, 100, 100));
  EXPECT_EQ(inst->CombineReigon(region, image, 100, 100), 1);
  Rgn expected(CreateRectRgn(0, 10, 100, 100));
  Rgn top(CreateRectRgn(10, 0, 90, 10));
  CombineRgn(expected, expected, top, RGN_OR);
  EXPECT_TRUE(EqualRgn(region, expected));

  inst->GetDefinition()->m_bVisible = 0;
  EXPECT_EQ(inst->CombineReigon(region, image, 100, 100), 0);
}

// Clipping by colour keeps exactly the pixels of the shape that are not the
// clip colour (a neighbouring colour stays); the rest of the window region is
// untouched.
TEST_F(RegionInstTest, ClipByColourKeepsExactlyTheOtherPixels) {
  image.FillColorRect(30, 30, 20, 15, RGB(0, 0, 0));
  image.FillColorRect(60, 60, 1, 1, RGB(254, 0, 255));
  image.FillColorRect(90, 5, 5, 5, RGB(0, 0, 0));  // outside the shape
  CQVSDrawElementInst* inst = Region({{L"type", L"clipbycolor"},
                                      {L"combine", L"and"},
                                      {L"left", L"10"},
                                      {L"top", L"10"},
                                      {L"width", L"70"},
                                      {L"height", L"70"}});
  Rgn region(CreateRectRgn(0, 0, 100, 100));
  EXPECT_EQ(inst->CombineReigon(region, image, 100, 100), 1);
  Rgn expected(CreateRectRgn(0, 0, 100, 100));
  Rgn shape(CreateRectRgn(10, 10, 80, 80));
  Rgn kept(CreateRectRgn(30, 30, 50, 45));
  Rgn dot(CreateRectRgn(60, 60, 61, 61));
  CombineRgn(expected, expected, shape, RGN_DIFF);
  CombineRgn(expected, expected, kept, RGN_OR);
  CombineRgn(expected, expected, dot, RGN_OR);
  EXPECT_TRUE(EqualRgn(region, expected));
}

// An area all of the clip colour: the shape is cut out and nothing comes back.
TEST_F(RegionInstTest, ClipByColourOfOnlyTheClipColourCutsTheShapeOut) {
  CQVSDrawElementInst* inst = Region({{L"type", L"clipbycolor"},
                                      {L"combine", L"or"},
                                      {L"left", L"20"},
                                      {L"top", L"20"},
                                      {L"width", L"60"},
                                      {L"height", L"60"}});
  Rgn region(CreateRectRgn(0, 0, 100, 100));
  EXPECT_EQ(inst->CombineReigon(region, image, 100, 100), 0);
  EXPECT_FALSE(PtInRegion(region, 50, 50));
  EXPECT_FALSE(PtInRegion(region, 20, 20));
  EXPECT_TRUE(PtInRegion(region, 10, 10));
  EXPECT_TRUE(PtInRegion(region, 85, 50));
}

// The window's own clip colour (no region element): the window region keeps
// exactly the drawn pixels that differ from it, also past 2000 runs.
TEST_F(RegionInstTest, WindowClipColourKeepsTheDrawnPixels) {
  Rgn expected(CreateRectRgn(0, 0, 0, 0));
  for (int y = 0; y < 100; ++y)
    for (int x = y % 2; x < 100; x += 4) {
      image.FillColorRect(x, y, 1, 1, RGB(10, 20, 30));
      Rgn dot(CreateRectRgn(x, y, x + 1, y + 1));
      CombineRgn(expected, expected, dot, RGN_OR);
    }
  StubPxy own(&set);
  CQVSCtrlInst tree(&own, QvsOwnedAs<CQVSCtrl>(window.Clone(window.GetObjId())));
  Rgn region(CreateRectRgn(0, 0, 100, 100));
  EXPECT_EQ(tree.CombineWindowRegion(region, image, 100, 100), 1);
  EXPECT_TRUE(EqualRgn(region, expected));
}

}  // namespace
