// The layout change stamp of element definitions: every kind of writer of a
// field that places or sizes an element moves it, and a write or a layout
// pass that changes nothing leaves it, so that what is computed from a
// definition can be kept until the stamp moves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "skin/elements/draw_elements.h"
#include "skin/tests/layout_inst_fixture.h"

namespace {

class LayoutStampTest : public LayoutInstTest {
 protected:
  struct Writer {
    const char* what;
    std::function<int(CQVSDrawElement*)> write;
  };
  // Runs each writer on a fresh definition and checks the stamp moved.
  void ExpectEachMoves(const std::vector<Writer>& writers, const std::function<CQVSDrawElement*()>& fresh) {
    for (const Writer& w : writers) {
      CQVSDrawElement* def = fresh();
      const ULONGLONG before = def->GetLayoutStamp();
      EXPECT_EQ(w.write(def), QVS_OK) << w.what;
      EXPECT_NE(def->GetLayoutStamp(), before) << w.what;
    }
  }
  std::vector<ULONGLONG> Stamps(const std::vector<CQVSDrawElementInst*>& children) {
    std::vector<ULONGLONG> stamps;
    for (CQVSDrawElementInst* child : children) stamps.push_back(child->GetDefinition()->GetLayoutStamp());
    return stamps;
  }
};

TEST_F(LayoutStampTest, PropertyInterfaceWritesMoveTheStamp) {
  VARIANT height;
  VariantInit(&height);
  height.vt = VT_I4;
  height.lVal = 40;
  QVSELMINFO info{};
  info.mask = 0x10;  // left
  info.left = 7;
  const std::vector<Writer> writers{
      {"script or API text write",
       [](CQVSDrawElement* d) { return d->SetProp(L"left", L"12", L"API", nullptr); }},
      {"variant write", [&](CQVSDrawElement* d) { return d->SetPropVariant(L"height", &height, nullptr); }},
      {"index", [](CQVSDrawElement* d) { return d->SetProp(L"index", L"3", L"API", nullptr); }},
      {"visible toggled", [](CQVSDrawElement* d) { return d->ToggleProp(L"visible", nullptr); }},
      {"side deleted", [](CQVSDrawElement* d) { return d->DeleteProp(L"top", L"API", nullptr); }},
      {"element info", [&](CQVSDrawElement* d) { return d->SetElmInfo(&info, nullptr); }},
      // The loader's and the windows' direct writes of the interface.
      {"direct text write",
       [](CQVSDrawElement* d) { return d->PutPropText(L"width", L"5", L"API", nullptr); }},
      {"direct visibility write",
       [](CQVSDrawElement* d) { return d->PutPropText(L"visible", L"false", L"API", nullptr); }},
  };
  ExpectEachMoves(writers, [&] { return Define(L"e", {{L"top", L"1"}}); });

  // A layout's own fields go through its property table.
  const std::vector<Writer> layoutWriters{
      {"layout kind",
       [](CQVSDrawElement* d) { return d->PutPropText(L"layout", L"verttb", L"API", nullptr); }},
      {"space", [](CQVSDrawElement* d) { return d->SetProp(L"space", L"4", L"API", nullptr); }},
      {"multiline", [](CQVSDrawElement* d) { return d->SetProp(L"multiline", L"true", L"API", nullptr); }},
  };
  ExpectEachMoves(layoutWriters, [&] { return Linear({})->GetDefinition(); });
  ExpectEachMoves({{"grid item width",
                    [](CQVSDrawElement* d) { return d->SetProp(L"itemwidth", L"9", L"API", nullptr); }}},
                  [&] { return Grid({})->GetDefinition(); });
}

TEST_F(LayoutStampTest, TextInfoWriteMovesTheStamp) {
  auto* def = new CQVSDrawElementText(0, &set);
  defs.emplace_back(def);
  QVSELMTXTINFO info{};
  info.txtmask = 0x1;  // multiline
  info.multiline = 1;
  const ULONGLONG before = def->GetLayoutStamp();
  EXPECT_EQ(def->SetElmTxtInfo(&info, nullptr), QVS_OK);
  EXPECT_NE(def->GetLayoutStamp(), before);
}

// A plan keeps a definition's stamp to tell later whether it changed: a
// definition made or cloned in the place of a freed one (the element pools
// hand its memory out again) must not show a stamp seen before, and the
// generation stands still while nothing is written.
TEST_F(LayoutStampTest, StampsAreNeverHandedOutTwice) {
  std::set<ULONGLONG> seen;
  for (int i = 0; i < 4; ++i) {
    auto def = std::make_unique<CQVSDrawElement>(QVS_OBJ_RECT, 0, &set);
    EXPECT_TRUE(seen.insert(def->GetLayoutStamp()).second) << "made " << i;
    const std::unique_ptr<CQVSObject> clone = def->Clone(0);
    EXPECT_TRUE(seen.insert(static_cast<CQVSDrawElement*>(clone.get())->GetLayoutStamp()).second)
        << "clone " << i;
  }
  CQVSDrawElement* def = Define(L"e", {{L"width", L"10"}});
  const ULONGLONG generation = CQVSDrawElement::LayoutGeneration();
  def->SetLayoutField(&def->m_width.m_scaled, def->m_width.m_scaled);
  EXPECT_EQ(CQVSDrawElement::LayoutGeneration(), generation);
  def->SetLayoutField(&def->m_nIndex, 5);
  EXPECT_GT(CQVSDrawElement::LayoutGeneration(), generation);
  EXPECT_EQ(def->GetLayoutStamp(), CQVSDrawElement::LayoutGeneration());
}

// The setters the windows, lists and bars write through.
TEST_F(LayoutStampTest, SettersMoveTheStampOnlyOnAChange) {
  CQVSDrawElement* def = Define(L"e", {{L"width", L"10"}});
  const struct {
    const char* what;
    std::function<void()> write;
    bool moves;
  } cases[] = {
      {"same size", [&] { def->SetLayoutField(&def->m_width, def->m_width); }, false},
      {"new scaled height", [&] { def->SetLayoutField(&def->m_height.m_scaled, 30); }, true},
      {"same scaled height", [&] { def->SetLayoutField(&def->m_height.m_scaled, 30); }, false},
      {"bits already set", [&] { def->SetLayoutBits(QVS_ELMBIT_WIDTH, 0); }, false},
      {"bit cleared", [&] { def->SetLayoutBits(0, QVS_ELMBIT_WIDTH); }, true},
      {"bit cleared again", [&] { def->SetLayoutBits(0, QVS_ELMBIT_WIDTH); }, false},
      {"template mark", [&] { def->SetLayoutField(&def->m_bTemplate, 1); }, true},
  };
  for (const auto& c : cases) {
    const ULONGLONG before = def->GetLayoutStamp();
    c.write();
    EXPECT_EQ(def->GetLayoutStamp() != before, c.moves) << c.what;
  }
}

// A layout steers its children by writing their definitions: the first pass
// moves their stamps, a pass that places them where they are leaves them.
TEST_F(LayoutStampTest, LayoutPassesMoveStampsOnlyWhenTheyChangeADefinition) {
  auto* linear = Linear({{L"layout", L"horzlr"}, {L"multiline", L"true"}});
  const auto lineChildren = Children(linear, {{10, 5}, {10, 5}, {10, 5}});
  auto* grid = Grid({{L"itemwidth", L"30"}, {L"itemheight", L"10"}});
  const auto cells = Children(grid, {{1, 1}, {1, 1}, {1, 1}, {1, 1}});

  const auto lineStart = Stamps(lineChildren), gridStart = Stamps(cells);
  Place(linear, lineChildren, {0, 0, 100, 50});
  Place(grid, cells, {0, 0, 100, 100});
  const auto lineSteered = Stamps(lineChildren), gridSteered = Stamps(cells);
  for (size_t i = 0; i < lineChildren.size(); ++i) EXPECT_NE(lineSteered[i], lineStart[i]) << "line " << i;
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_NE(gridSteered[i], gridStart[i]) << "cell " << i;

  // Again at a new size: the line steers the same way, the grid's first row
  // stays and its three-column flow keeps every cell where it was.
  Place(linear, lineChildren, {0, 0, 80, 40});
  Place(grid, cells, {0, 0, 95, 100});
  EXPECT_EQ(Stamps(lineChildren), lineSteered);
  EXPECT_EQ(Stamps(cells), gridSteered);

  // Narrower, two columns: the third and fourth cells move, the first two stay.
  Place(grid, cells, {0, 0, 70, 100});
  const auto narrow = Stamps(cells);
  EXPECT_EQ(narrow[0], gridSteered[0]);
  EXPECT_EQ(narrow[1], gridSteered[1]);
  EXPECT_NE(narrow[2], gridSteered[2]);
  EXPECT_NE(narrow[3], gridSteered[3]);
  EXPECT_EQ(RectText(cells[2]->GetArea()), RectText({0, 10, 30, 20}));
}

}  // namespace
