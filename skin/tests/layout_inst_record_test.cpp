// The linear and grid layouts place children whose definitions did not
// change from a record of the last pass. Each case runs one history twice:
// on rectangle children, which the record takes, and on children of the
// base instance class, which it never takes and so go through their
// definitions and the area rule every pass. Both must end with the same
// areas and ask for the same update rectangles, after resizes and after
// each kind of change between passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "skin/instances/simple_instances.h"
#include "skin/tests/layout_inst_fixture.h"

namespace {

using Insts = std::vector<CQVSDrawElementInst*>;
using Props = ElementInstanceTest::Props;

struct Shape {
  const char* what;
  bool grid;
  Props layout;
  std::vector<Props> children;
};

// One layout of a shape and what its passes asked to repaint.
struct History {
  CQVSDrawElementGroupInst* layout;
  Insts children;
  std::vector<RECT> updates;
};

class LayoutRecordTest : public LayoutInstTest {
 protected:
  // The shape with rectangle children (recorded) or base ones (never recorded).
  History Make(const Shape& shape, bool recorded) {
    History run{
        shape.grid ? static_cast<CQVSDrawElementGroupInst*>(Grid(shape.layout)) : Linear(shape.layout),
        {},
        {}};
    for (const Props& props : shape.children) {
      const std::wstring name = L"c" + std::to_wstring(++m_made);
      CQVSDrawElement* def = Define(name.c_str(), props);
      CQVSDrawElementInst* child = recorded ? new CQVSDrawElementRectInst(def, nullptr, &ctrl)
                                            : new CQVSDrawElementInst(def, nullptr, &ctrl);
      Adopt(child, run.layout);
      // As the tree links it: in the y list too, for the pass to keep in order.
      run.layout->Children().List(QVS_LIST_Y).AddTail(&child->Node(QVS_LIST_Y));
      run.children.push_back(child);
    }
    return run;
  }
  static void Pass(History* run, RECT area) {
    RECT update{};
    EXPECT_EQ(run->layout->RealizeChildArea(nullptr, nullptr, &update, &area, 0), QVS_OK);
    run->updates.push_back(update);
  }
  // The children's areas in child order, as the layout holds them now.
  static std::string AreasOf(const History& run) {
    std::string text;
    for (CQVListNode* n = run.layout->Children().List(QVS_LIST_CHILD).GetHead(); n; n = n->GetNext())
      text += RectText(CQVSDrawElementInstPos::FromNode(n)->GetArea());
    return text;
  }
  // The y list holds every child, by top and then bottom.
  static bool InYOrder(const History& run) {
    const CQVList2& y = run.layout->Children().List(QVS_LIST_Y);
    const RECT* last = nullptr;
    for (CQVListNode* n = y.GetHead(); n; n = n->GetNext()) {
      const RECT& area = CQVSDrawElementInstPos::FromNode(n)->GetArea();
      if (last != nullptr && (area.top < last->top || (area.top == last->top && area.bottom < last->bottom)))
        return false;
      last = &area;
    }
    return y.GetCount() == run.layout->Children().List(QVS_LIST_CHILD).GetCount();
  }
  static void ExpectSame(const History& recorded, const History& reference) {
    EXPECT_EQ(AreasOf(recorded), AreasOf(reference));
    EXPECT_EQ(RectsText(recorded.updates), RectsText(reference.updates));
    EXPECT_TRUE(InYOrder(recorded));
    EXPECT_TRUE(InYOrder(reference));
  }

 private:
  int m_made = 0;
};

const ElementInstanceTest::Props kSized{{L"width", L"30"}, {L"height", L"12"}};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes{
      {"horzlr multiline",
       false,
       {{L"layout", L"horzlr"}, {L"multiline", L"true"}, {L"space", L"3"}},
       {kSized, kSized, {{L"width", L"45"}, {L"height", L"8"}}, kSized, kSized}},
      {"horzrl, aligned across and hidden",
       false,
       {{L"layout", L"horzrl"}, {L"space", L"2"}},
       {{{L"width", L"20"}, {L"height", L"10"}, {L"vertalign", L"center"}},
        {{L"width", L"20"}, {L"height", L"10"}, {L"vertalign", L"bottom"}, {L"visible", L"false"}},
        {{L"width", L"20"}},
        {{L"width", L"20"}, {L"height", L"10"}, {L"top", L"4"}}}},
      {"verttb, runs by index",
       false,
       {{L"layout", L"verttb"}, {L"space", L"1"}},
       {{{L"height", L"20"}, {L"index", L"0"}},
        {{L"height", L"20"}, {L"width", L"15"}, {L"horzalign", L"right"}, {L"index", L"0"}},
        {{L"height", L"20"}, {L"index", L"1"}},
        {{L"height", L"20"}, {L"index", L"1"}}}},
      {"vertbt multiline",
       false,
       {{L"layout", L"vertbt"}, {L"multiline", L"true"}},
       {kSized, kSized, {{L"width", L"30"}, {L"height", L"12"}, {L"left", L"5"}}, kSized, kSized}},
      {"flowing grid", true, {{L"itemwidth", L"25"}, {L"itemheight", L"10"}}, std::vector<Props>(9, Props{})},
      {"grid of three columns",
       true,
       {{L"itemwidth", L"25"}, {L"itemheight", L"10"}, {L"columns", L"3"}, {L"rowSpace", L"2"}},
       std::vector<Props>(7, Props{})},
  };
  return shapes;
}

const RECT kWide{0, 0, 100, 150}, kNarrow{10, 5, 80, 170};

TEST_F(LayoutRecordTest, ResizedPassesPlaceAndRepaintAsTheAreaRule) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.what);
    History recorded = Make(shape, true), reference = Make(shape, false);
    for (const RECT& area : {kWide, kNarrow, kWide, kWide, kNarrow}) {
      Pass(&recorded, area);
      Pass(&reference, area);
      ExpectSame(recorded, reference);
    }
  }
}

TEST_F(LayoutRecordTest, ChangeBetweenPassesIsSeenByTheNext) {
  using Change = std::function<void(CQVSDrawElementGroupInst*, Insts&)>;
  const struct {
    const char* what;
    Change change;
  } changes[] = {
      {"a size written as a property", [](auto*, Insts& c) { c[1]->SetProp(L"width", L"50", nullptr, 0); }},
      {"a size written directly",
       [](auto*, Insts& c) {
         CQVSDrawElement* def = c[1]->GetDefinition();
         def->SetLayoutField(&def->m_height.m_scaled, 25);
       }},
      {"a child hidden", [](auto*, Insts& c) { c[0]->SetProp(L"visible", L"false", nullptr, 0); }},
      {"an alignment across", [](auto*, Insts& c) { c[0]->SetProp(L"vertalign", L"bottom", nullptr, 0); }},
      {"a new index", [](auto*, Insts& c) { c[2]->SetProp(L"index", L"4", nullptr, 0); }},
      {"a side of its own", [](auto*, Insts& c) { c[0]->SetProp(L"top", L"7", nullptr, 0); }},
      {"children moved in the list (as a list box moves its items)",
       [](CQVSDrawElementGroupInst* layout, Insts& c) {
         CQVList2& list = layout->Children().List(QVS_LIST_CHILD);
         list.MoveBefore(&c[3]->Node(QVS_LIST_CHILD), &c[0]->Node(QVS_LIST_CHILD));
       }},
      {"an area overwritten and the y list sorted by it (as a script may)",
       [](CQVSDrawElementGroupInst* layout, Insts& c) {
         c[0]->OverwriteArea({0, 140, 10, 150});
         layout->Children().SortYList();
       }},
      {"a child removed",
       [](CQVSDrawElementGroupInst* layout, Insts& c) { layout->Children().RemoveInstance(c[1]); }},
      {"the direction",
       [](CQVSDrawElementGroupInst* layout, Insts&) {
         layout->GetDefinition()->PutPropText(L"layout", L"vertbt", L"API", nullptr);
       }},
      {"multiline",
       [](CQVSDrawElementGroupInst* layout, Insts&) {
         layout->GetDefinition()->PutPropText(L"multiline", L"false", L"API", nullptr);
       }},
      {"a grid's item size",
       [](CQVSDrawElementGroupInst* layout, Insts&) {
         layout->GetDefinition()->PutPropText(L"itemwidth", L"40", L"API", nullptr);
       }},
      {"a grid's columns",
       [](CQVSDrawElementGroupInst* layout, Insts&) {
         layout->GetDefinition()->PutPropText(L"columns", L"2", L"API", nullptr);
       }},
  };
  for (const Shape& shape : {Shapes()[0], Shapes()[1], Shapes()[4]}) {
    for (const auto& c : changes) {
      SCOPED_TRACE(std::string(shape.what) + ": " + c.what);
      History recorded = Make(shape, true), reference = Make(shape, false);
      for (History* run : {&recorded, &reference}) {
        Pass(run, kWide);
        Pass(run, kNarrow);
        c.change(run->layout, run->children);
        Pass(run, kNarrow);
        Pass(run, kWide);
      }
      ExpectSame(recorded, reference);
    }
  }
}

// A list box moves its items in the child list without inserting them: the
// next pass places them in their new order.
TEST_F(LayoutRecordTest, ChildrenMovedInTheListArePlacedInTheirNewOrder) {
  const Shape row{"horzlr",
                  false,
                  {{L"layout", L"horzlr"}},
                  {{{L"width", L"10"}, {L"height", L"5"}},
                   {{L"width", L"20"}, {L"height", L"5"}},
                   {{L"width", L"30"}, {L"height", L"5"}}}};
  History history = Make(row, true);
  Pass(&history, kWide);
  Pass(&history, kWide);
  history.layout->Children()
      .List(QVS_LIST_CHILD)
      .MoveBefore(&history.children[2]->Node(QVS_LIST_CHILD), &history.children[0]->Node(QVS_LIST_CHILD));
  Pass(&history, kWide);
  EXPECT_EQ(AreasOf(history), RectsText({{0, 0, 30, 5}, {30, 0, 40, 5}, {40, 0, 60, 5}}));
}

// A position listener told during a pass takes a later child away: the pass
// goes on with the children that remain.
class RemoveOnMove : public CQVSDrawElementInstPositionListener {
 public:
  RemoveOnMove(CQVSDrawElementGroupInst* layout, CQVSDrawElementInst* victim)
      : m_layout(layout), m_victim(victim) {}
  void OnPositionChanged(const QVSINSTEVENT&) override {
    if (m_victim == nullptr) return;
    m_layout->Children().RemoveInstance(m_victim);
    m_victim = nullptr;
  }

 private:
  CQVSDrawElementGroupInst* m_layout;
  CQVSDrawElementInst* m_victim;
};

TEST_F(LayoutRecordTest, ListenerRemovingAChildDuringAPass) {
  const Shape row{"horzrl", false, {{L"layout", L"horzrl"}, {L"space", L"2"}}, std::vector<Props>(5, kSized)};
  History recorded = Make(row, true), reference = Make(row, false);
  for (History* run : {&recorded, &reference}) {
    Pass(run, kWide);
    Pass(run, kWide);
    RemoveOnMove listener(run->layout, run->children[2]);
    run->children[0]->AddPositionListener(&listener);
    Pass(run, kNarrow);  // the first child moves, the third goes
    run->children[0]->RemovePositionListener(&listener);
    Pass(run, kWide);
  }
  EXPECT_EQ(recorded.layout->Children().GetChildCount(), 4);
  ExpectSame(recorded, reference);
}

}  // namespace
