// The area rule at 96 and 144 dpi: written sides measured from a reference
// rectangle or another instance, fixed sizes with alignments and placement
// hints, the title-bar part; inverted areas in realize and check passes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "skin/tests/element_instance_fixture.h"

namespace {

constexpr RECT kRef{20, 30, 220, 130};

int Title() { return GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION); }

struct AreaCase {
  const char* name;
  ElementInstanceTest::Props props;
  DWORD placement;
  int hintX;
  // The expected area, given the scaling of a design value.
  std::function<RECT(const std::function<int(int)>& s)> expected;
};

const AreaCase kCases[] = {
    {"NumbersMeasureFromTheLeftEdge",
     {{L"left", L"10"}, {L"right", L"-10"}},
     0,
     0,
     [](auto s) {
       return RECT{kRef.left + s(10), kRef.top, kRef.left - s(10), kRef.bottom};
     }},
    {"DefaultRightMeasuresFromTheRightEdge",
     {{L"right", L"default:right,-10"}},
     0,
     0,
     [](auto s) {
       return RECT{kRef.left, kRef.top, kRef.right - s(10), kRef.bottom};
     }},
    {"FixedWidthCentred",
     {{L"width", L"50"}, {L"horzalign", L"center"}},
     0,
     0,
     [](auto s) {
       const int left = kRef.left + (kRef.right - kRef.left - s(50)) / 2;
       return RECT{left, kRef.top, left + s(50), kRef.bottom};
     }},
    {"FixedWidthUndefAlignEndsAtTheHint",
     {{L"width", L"50"}, {L"horzalign", L"undef"}},
     QVS_PLACE_RIGHT,
     150,
     [](auto s) {
       return RECT{150 - s(50), kRef.top, 150, kRef.bottom};
     }},
    {"FixedWidthWithRightWrittenEndsThere",
     {{L"width", L"50"}, {L"right", L"default:right,-10"}},
     0,
     0,
     [](auto s) {
       return RECT{kRef.right - s(10) - s(50), kRef.top, kRef.right - s(10), kRef.bottom};
     }},
    {"FixedHeightAtTheBottom",
     {{L"height", L"20"}, {L"vertalign", L"bottom"}},
     0,
     0,
     [](auto s) {
       return RECT{kRef.left, kRef.bottom - s(20), kRef.right, kRef.bottom};
     }},
    {"TitleBarWithoutHeight",
     {{L"ctlpart", L"titlebar"}},
     0,
     0,
     [](auto) {
       return RECT{kRef.left, kRef.top, kRef.right, kRef.top + Title()};
     }},
    {"TitleBarAddsToAFixedHeight",
     {{L"ctlpart", L"titlebar"}, {L"height", L"20"}},
     0,
     0,
     [](auto s) {
       return RECT{kRef.left, kRef.top, kRef.right, kRef.top + s(20) + Title()};
     }},
    {"TitleBarIsMatchedWithCase", {{L"ctlpart", L"TitleBar"}}, 0, 0, [](auto) { return kRef; }},
};

class ElementAreaTest : public ElementInstanceTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ui::SetScreenDpi(GetParam());
    QvsInitScreenMetrics();
  }
  void TearDown() override {
    ElementInstanceTest::TearDown();
    ui::SetScreenDpi(96);
    QvsInitScreenMetrics();
  }
  static int Scaled(int value) { return value * GetParam() / 96; }
};

TEST_P(ElementAreaTest, AreaRule) {
  for (const AreaCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CQVSDrawElementInst* inst = Make(L"e", c.props);
    RECT area{};
    ASSERT_EQ(inst->CalcArea(0, nullptr, nullptr, &kRef, c.hintX, 0, c.placement, 0, &area), QVS_OK);
    const RECT want = c.expected([](int v) { return Scaled(v); });
    EXPECT_TRUE(EqualRect(&area, &want))
        << area.left << "," << area.top << "," << area.right << "," << area.bottom;
  }
}

// An inverted area is empty after realizing, but the check pass counts it,
// clamped to no width.
TEST_P(ElementAreaTest, InvertedAreaIsEmptyButChecked) {
  CQVSDrawElementInst* inst = Make(L"e", {{L"left", L"10"}, {L"right", L"-10"}});
  RECT update{};
  ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, &update, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_TRUE(IsRectEmpty(&inst->GetArea()));
  EXPECT_TRUE(IsRectEmpty(&update));
  ASSERT_EQ(inst->CheckArea(&proxy, nullptr, &kRef, 0, 0, 0, 0, 0), QVS_OK);
  const RECT want{kRef.left + Scaled(10), kRef.top, kRef.left + Scaled(10), kRef.bottom};
  EXPECT_TRUE(EqualRect(&inst->GetCheckArea(), &want));
}

// The client rectangle in design units: each side divided by its scale, cut.
TEST_P(ElementAreaTest, ClientRectUnscaled) {
  CQVSDrawElementInst* inst = Make(L"e", {});
  ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  RECT rect{};
  ASSERT_EQ(inst->GetClientRect(&rect, 0, FALSE), QVS_OK);
  EXPECT_TRUE(EqualRect(&rect, &kRef));
  ASSERT_EQ(inst->GetClientRect(&rect, 0, TRUE), QVS_OK);
  auto design = [](LONG v) { return static_cast<LONG>(v * 96 / GetParam()); };
  const RECT want{design(kRef.left), design(kRef.top), design(kRef.right), design(kRef.bottom)};
  EXPECT_TRUE(EqualRect(&rect, &want));
}

INSTANTIATE_TEST_SUITE_P(Dpi, ElementAreaTest, ::testing::Values(96, 144),
                         ::testing::PrintToStringParamName());

// A side that names a sibling measures from the sibling's area, and follows
// the sibling's name and its own position; a sibling that is gone (or was
// never there) leaves the side measured from the reference.
TEST_F(ElementInstanceTest, SideNamingASiblingFollowsItsArea) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {});
  CQVSDrawElementInst* anchor = Make(L"Anchor", {{L"left", L"40"}, {L"width", L"30"}}, group);
  CQVSDrawElementInst* other = Make(L"other", {{L"left", L"100"}, {L"width", L"10"}}, group);
  CQVSDrawElementInst* follower = Make(L"follower", {{L"left", L"anchor:right,5"}, {L"width", L"10"}}, group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(anchor->GetArea().right, kRef.left + 70);
  EXPECT_EQ(follower->GetArea().left, kRef.left + 75);
  EXPECT_EQ(follower->GetArea().right, kRef.left + 85);
  auto realize = [&] {
    EXPECT_EQ(follower->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
    return follower->GetArea().left;
  };

  ASSERT_EQ(anchor->SetProp(L"name", L"renamed", 0, 0), QVS_OK);
  EXPECT_EQ(realize(), kRef.right + 5);  // "right" of the reference instead
  ASSERT_EQ(anchor->SetProp(L"name", L"anchor", 0, 0), QVS_OK);
  EXPECT_EQ(realize(), kRef.left + 75);
  ASSERT_EQ(follower->SetProp(L"left", L"other:right,5", 0, 0), QVS_OK);
  EXPECT_EQ(realize(), kRef.left + 115);

  group->Children().RemoveInstance(other);
  EXPECT_EQ(realize(), kRef.right + 5);
}

// With a part, the area is measured in the proxy's part rectangle and the
// placement hints no longer apply; a part the proxy refuses leaves it as it was.
TEST_F(ElementInstanceTest, PartRectangleReplacesTheReference) {
  proxy.window = RECT{0, 0, 400, 300};
  CQVSDrawElementInst* inst = Make(L"e", {{L"ctlpart", L"border"}, {L"width", L"10"}});
  ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 77, 0, QVS_PLACE_LEFT, 0), QVS_OK);
  const RECT want{0, 0, 10, 300};
  EXPECT_TRUE(EqualRect(&inst->GetArea(), &want));
  EXPECT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &kRef, L"vscroll", 0, 0, 0, 0), 1);

  proxy.partCode = QVS_E_NOTSUPPORTED;
  proxy.window = RECT{0, 0, 50, 50};
  EXPECT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &kRef, L"Border", 0, 0, 0, 0), QVS_E_NOTSUPPORTED);
  EXPECT_TRUE(EqualRect(&inst->GetArea(), &want));
}

// Anchors A -> B -> A with C on A: the count ends and reaches each once.
TEST_F(ElementInstanceTest, CountDependentsEndsInACycle) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {});
  CQVSDrawElementInst* a = Make(L"a", {{L"left", L"b:right,0"}}, group);
  CQVSDrawElementInst* b = Make(L"b", {{L"left", L"a:right,0"}}, group);
  CQVSDrawElementInst* c = Make(L"c", {{L"top", L"a:bottom,0"}, {L"left", L"a:left,0"}}, group);
  for (CQVSDrawElementInst* inst : {a, b, c}) inst->ResolveRelatives();
  EXPECT_EQ(c->GetRelative(0), a);
  EXPECT_EQ(c->GetRelative(1), a);
  c->CountDependents(c);
  EXPECT_EQ(a->GetDependents(), 1u);
  EXPECT_EQ(b->GetDependents(), 1u);
  EXPECT_EQ(c->GetDependents(), 0u);
}

}  // namespace
