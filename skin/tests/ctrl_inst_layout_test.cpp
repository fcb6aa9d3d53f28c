// The control instance's lists and layouts: insertion by "index", stacking
// runs, the free layout's anchor order (cycles and long chains included) and
// the minimum size.
#include <algorithm>
#include <chrono>
#include <random>

#include "skin/ctrlskins/dialog_skin.h"

#include "skin/tests/ctrl_inst_fixture.h"

namespace ctrl_inst_test {
namespace {

using Names = std::vector<std::wstring>;

class CtrlInstLayoutTest : public CtrlInstFixture {};

TEST_F(CtrlInstLayoutTest, EqualIndexesGoAfterAtTheTailBeforeAtTheHeadAndRightAfterAGivenChild) {
  struct Case {
    const char* name;
    int position;  // 0 head, 1 tail, 2 after "a"
    int index;
    Names order;
  } const cases[] = {
      {"tail", 1, 5, {L"low", L"a", L"b", L"new", L"high"}},
      {"head", 0, 5, {L"low", L"new", L"a", L"b", L"high"}},
      {"after a child", 2, 9, {L"low", L"a", L"new", L"b", L"high"}},
      {"tail, lowest", 1, -1, {L"new", L"low", L"a", L"b", L"high"}},
      {"head, highest", 0, 9, {L"low", L"a", L"b", L"high", L"new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree->DeleteAllInstances();
    Add(L"a", 5);
    Add(L"high", 7);
    Add(L"low", 1);
    Add(L"b", 5);
    CQVSDrawElementInst* positions[] = {QvPosCode<CQVSDrawElementInst>(QVS_POS_FIRST),
                                        QvPosCode<CQVSDrawElementInst>(QVS_POS_LAST),
                                        tree->FindInstance(L"a")};
    Add(Def(L"new", c.index), positions[c.position]);
    EXPECT_EQ(ChildNames(), c.order);
    EXPECT_EQ(tree->List(QVS_LIST_X).GetCount(), 5);
    EXPECT_EQ(tree->List(QVS_LIST_Y).GetCount(), 5);
  }
}

// A run of one "index" chains from the previous member's edge: layout 1 only
// counts a member that is visible now, layouts 2 to 4 one whose definition is.
TEST_F(CtrlInstLayoutTest, StackingRunsChainFromTheEdgeAndRestartAtANewIndex) {
  struct Case {
    int layout;
    bool bShownNow;
    bool bDefVisible;
    int cHint;
  } const cases[] = {
      {1, false, true, 10},  // a.right: b is hidden now
      {1, true, true, 30},   // b.right
      {2, false, true, 70},  // b.left: its definition is visible
      {2, true, false, 90},  // a.left
      {3, false, true, 30},  // b.bottom
      {4, false, true, 70},  // b.top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout * 100 + c.bShownNow * 10 + c.bDefVisible);
    tree->DeleteAllInstances();
    calls.clear();
    ctrlDef->m_nLayout = c.layout;
    const RECT home = c.layout == 2   ? RECT{90, 0, 100, 10}
                      : c.layout == 4 ? RECT{0, 90, 10, 100}
                                      : RECT{0, 0, 10, 10};
    Box* a = Add(L"a", 3);
    Box* b = Add(L"b", 3);
    Box* cc = Add(L"c", 3);
    Box* d = Add(L"d", 4);
    for (Box* box : {a, b, cc, d}) box->home = home;
    b->size = SIZE{20, 20};
    b->SetVisibleFlag(c.bShownNow);
    tree->FindInstance(L"b")->GetDefinition()->m_bVisible = c.bDefVisible;
    tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(calls.size(), 4u);
    const DWORD flag = DWORD{1} << (c.layout - 1);
    EXPECT_EQ(calls[1].flag, flag);
    EXPECT_EQ(calls[2].flag, flag);
    EXPECT_EQ(c.layout <= 2 ? calls[2].x : calls[2].y, c.cHint);
    EXPECT_EQ(calls[3].flag, 0u);  // "d" starts a new run at the edge
    EXPECT_EQ(calls[3].x + calls[3].y, 0);
  }
}

TEST_F(CtrlInstLayoutTest, StackingSortsTheYListAndFreeLayoutKeepsIt) {
  Box* up = Add(L"up", 1);
  Box* down = Add(L"down", 2);
  up->home = RECT{0, 50, 10, 60};
  down->home = RECT{0, 0, 10, 10};
  tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);  // free
  EXPECT_EQ(ChildNames(QVS_LIST_Y), (Names{L"up", L"down"}));
  ctrlDef->m_nLayout = 5;
  tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(ChildNames(QVS_LIST_Y), (Names{L"down", L"up"}));
}

// Free layout: every anchor before what it anchors; among the rest more
// dependents (each counted once) first, then index order.
TEST_F(CtrlInstLayoutTest, FreeLayoutPlacesAnchorsFirst) {
  struct Anchor {
    const wchar_t* name;
    const wchar_t* left;
    const wchar_t* top;
  };
  struct Case {
    const char* name;
    std::vector<Anchor> children;  // in index order
    Names order;
    bool cycle;
  } const cases[] = {
      {"anchored before its anchor", {{L"a", L"b", nullptr}, {L"b", nullptr, nullptr}}, {L"b", L"a"}, false},
      {"more dependents first",
       {{L"p", nullptr, nullptr},
        {L"q", nullptr, nullptr},
        {L"r", L"q", nullptr},
        {L"s", nullptr, L"q"},
        {L"t", L"p", nullptr}},
       {L"q", L"p", L"r", L"s", L"t"},
       false},
      {"two sides on one anchor count once",
       {{L"x", nullptr, nullptr}, {L"y", nullptr, nullptr}, {L"z", L"y", L"y"}, {L"w", L"x", nullptr}},
       {L"x", L"y", L"z", L"w"},
       false},
      {"default is no anchor", {{L"m", L"default", nullptr}, {L"n", nullptr, nullptr}}, {L"m", L"n"}, false},
      {"cycle A-B-A with C on A",
       {{L"A", L"B", nullptr}, {L"B", L"A", nullptr}, {L"C", L"A", nullptr}},
       {L"A", L"B", L"C"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree->DeleteAllInstances();
    calls.clear();
    LogCapture log(folder);
    int index = 0;
    for (const Anchor& a : c.children) {
      CQVSDrawElement* def = Def(a.name, index++);
      if (a.left) def->m_left.m_strRef.Assign(a.left);
      if (a.top) def->m_top.m_strRef.Assign(a.top);
      Add(def);
    }
    tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CallNames(), c.order);
    const std::string text = log.Text();
    const size_t cycleLines = text.find("relative position cycle") == std::string::npos ? 0 : 1;
    EXPECT_EQ(cycleLines, c.cycle ? 1u : 0u);
    EXPECT_EQ(text.find("relative position cycle"), text.rfind("relative position cycle"));  // once

    // The order is kept until the next insertion.
    calls.clear();
    tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CallNames(), c.order);
  }
}

TEST_F(CtrlInstLayoutTest, AChainOfThirtyAnchoredOnThreeSidesLaysOutAtOnce) {
  // Element i is relative to element i+1 on three sides: the last is placed first.
  constexpr int kChain = 30;
  Names expected;
  for (int i = 0; i < kChain; ++i) {
    const std::wstring name = L"e" + std::to_wstring(i);
    const std::wstring next = L"e" + std::to_wstring(i + 1);
    CQVSDrawElement* def = Def(name.c_str(), i);
    if (i + 1 < kChain) {
      for (CQVSPosValue* pos : {&def->m_left, &def->m_top, &def->m_right}) pos->m_strRef.Assign(next.c_str());
    }
    Add(def);
    expected.insert(expected.begin(), name);
  }
  const auto start = std::chrono::steady_clock::now();
  tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(CallNames(), expected);
}

// A change re-lays out the later elements anchored to it, through chains,
// even when one of them was already waiting; the changed-area layout then
// touches only those.
TEST_F(CtrlInstLayoutTest, DependentsOfAChangeAreMarkedThroughChains) {
  Add(L"a");
  CQVSDrawElement* x = Def(L"x");
  x->m_left.m_strRef.Assign(L"a");
  CQVSDrawElement* y = Def(L"y");
  y->m_top.m_strRef.Assign(L"x");
  CQVSDrawElement* both = Def(L"both");  // reached through a and through x: marked once
  both->m_left.m_strRef.Assign(L"a");
  both->m_top.m_strRef.Assign(L"x");
  Add(x);
  Add(y);
  Add(both);
  Add(L"z");
  tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(tree->List(QVS_LIST_DIRTY).GetCount(), 0);

  tree->RequestRealize(tree->FindInstance(L"x"), TRUE);
  tree->RequestRealizeDependents(tree->FindInstance(L"a"));
  EXPECT_EQ(ChildNames(QVS_LIST_DIRTY), (Names{L"x", L"both", L"y"}));
  calls.clear();
  tree->RealizeChangedArea(nullptr, nullptr);
  EXPECT_EQ(CallNames(), (Names{L"x", L"both", L"y"}));
  EXPECT_EQ(tree->List(QVS_LIST_DIRTY).GetCount(), 0);
}

TEST_F(CtrlInstLayoutTest, MinimumSizeIsMeasuredFromTheOrigin) {
  tree->CalcMinMaxSize(nullptr);
  EXPECT_EQ(tree->GetMinWidth(), 0);
  EXPECT_EQ(tree->GetMinHeight(), 0);

  Box* a = Add(L"a");
  Box* b = Add(L"b");
  Box* failing = Add(L"failing");
  a->home = RECT{10, 20, 30, 40};
  b->home = RECT{25, 5, 60, 50};
  failing->home = RECT{0, 0, 500, 500};
  failing->checkResult = 1;  // left out
  tree->CalcMinMaxSize(nullptr);
  EXPECT_EQ(tree->GetMinWidth(), 60);
  EXPECT_EQ(tree->GetMinHeight(), 50);
  EXPECT_EQ(tree->GetMaxWidth(), 0);

  // A dialog's written limits replace what the children give.
  auto* dialog = new CQVSDialog(0, &set);
  dialog->m_minWidth.m_scaled = 200;
  dialog->m_maxHeight.m_scaled = 400;
  dialog->m_ullDialogBits |= QvsDialogProp::m_minWidth | QvsDialogProp::m_maxHeight;
  CQVSCtrlInst dialogTree(nullptr, std::unique_ptr<CQVSCtrl>(dialog));
  auto child = std::make_unique<Box>(Def(L"child"), dialog, &dialogTree, &calls);
  child->home = RECT{0, 0, 30, 40};
  dialogTree.AddChildInstance(std::move(child), nullptr, FALSE);
  dialogTree.CalcMinMaxSize(nullptr);
  EXPECT_EQ(dialogTree.GetMinWidth(), 200);
  EXPECT_EQ(dialogTree.GetMinHeight(), 40);
  EXPECT_EQ(dialogTree.GetMaxWidth(), 0);
  EXPECT_EQ(dialogTree.GetMaxHeight(), 400);
  dialogTree.DeleteAllInstances();
}

// The layout order notes each element's anchors; removing an anchor leaves
// no element pointing at it.
TEST_F(CtrlInstLayoutTest, RemovingAnAnchorClearsItFromTheOthers) {
  CQVSDrawElement* anchored = Def(L"b", 1);
  anchored->m_left.m_strRef.Assign(L"a");
  Box* a = Add(L"a", 0);
  Box* b = Add(anchored);
  tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(b->GetRelative(0), a);
  tree->RemoveInstance(a);
  EXPECT_EQ(b->GetRelative(0), nullptr);
}

// A free pass reads the layout order from an array kept beside its list: a
// child removed between passes, or by a sibling while the pass runs, is never
// placed again, and the others still are.
TEST_F(CtrlInstLayoutTest, AFreePassPlacesOnlyTheChildrenStillThere) {
  for (const bool duringThePass : {false, true}) {
    SCOPED_TRACE(duringThePass ? "removed while placing b" : "removed between passes");
    tree->DeleteAllInstances();
    Box* b = nullptr;
    Box* d = nullptr;
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) {
      Box* box = Add(name);
      if (name[0] == L'b') b = box;
      if (name[0] == L'd') d = box;
    }
    tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
    calls.clear();
    if (duringThePass)
      b->onRealize = [&] {
        if (d != nullptr) tree->RemoveInstance(d);
        d = nullptr;
      };
    else
      tree->RemoveInstance(d);
    tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
    const std::vector<std::wstring> placed = CallNames();
    EXPECT_EQ(std::count(placed.begin(), placed.end(), L"d"), 0);
    for (const wchar_t* name : {L"a", L"b", L"c"})
      EXPECT_NE(std::find(placed.begin(), placed.end(), name), placed.end()) << name;
    b->onRealize = nullptr;
  }
}

// A pass over what changed re-sorts the y list by walking only the moved
// children: the order must be the one a stable sort of the whole list gives,
// ties and crossing moves included, also right after a free layout that left
// the list unsorted.
TEST_F(CtrlInstLayoutTest, ChangedPassesKeepTheYOrderOfAStableSort) {
  std::mt19937 random(105);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<Box*> boxes;
  for (int i = 0; i < 12; ++i) {
    Box* box = Add((L"b" + std::to_wstring(i)).c_str());
    const int top = pick(6) * 10;
    box->home = RECT{0, top, 10, top + pick(3) * 5};
    boxes.push_back(box);
  }
  tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);  // free: the y list left as it is
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::vector<Box*> before;
    for (CQVListNode* n = tree->List(QVS_LIST_Y).GetHead(); n; n = n->GetNext())
      before.push_back(static_cast<Box*>(CQVSDrawElementInstPos::FromNode(n)));
    const int moves = round == 0 ? 1 : pick(4);
    for (int m = 0; m < moves; ++m) {
      Box* box = boxes[static_cast<size_t>(pick(12))];
      const int top = pick(6) * 10;
      box->home = RECT{0, top, 10, top + pick(3) * 5};
      tree->RequestRealize(box, TRUE);
    }
    tree->RealizeChangedArea(nullptr, nullptr);
    std::stable_sort(before.begin(), before.end(), [](Box* a, Box* b) {
      return a->home.top < b->home.top || (a->home.top == b->home.top && a->home.bottom < b->home.bottom);
    });
    Names expected;
    for (Box* box : before) expected.push_back(box->GetName());
    ASSERT_EQ(ChildNames(QVS_LIST_Y), expected);
  }
}

// The free layout keeps its order between passes; an anchor written anew
// orders the children again, at the tree's top level and in a group alike.
TEST_F(CtrlInstLayoutTest, AnAnchorWrittenAnewReordersTheFreeLayout) {
  for (const bool inGroup : {false, true}) {
    SCOPED_TRACE(inGroup ? "group" : "top level");
    tree->DeleteAllInstances();
    calls.clear();
    CQVSDrawElementGroupInst* group = nullptr;
    if (inGroup) {
      auto* def = new CQVSDrawElementGroup(0, &set);
      def->SetNameText(L"g");
      auto made = std::make_unique<CQVSDrawElementGroupInst>(def, ctrlDef, tree.get(), nullptr);
      delete def;
      group = static_cast<CQVSDrawElementGroupInst*>(tree->AddChildInstance(std::move(made), nullptr, FALSE));
    }
    auto add = [&](const wchar_t* name, int index, const wchar_t* left) {
      CQVSDrawElement* def = Def(name, index);
      if (left != nullptr) def->m_left.m_strRef.Assign(left);
      auto box = std::make_unique<Box>(def, ctrlDef, tree.get(), &calls);
      return static_cast<Box*>(group != nullptr ? group->AddChildInstance(std::move(box), nullptr, FALSE)
                                                : tree->AddChildInstance(std::move(box), nullptr, FALSE));
    };
    Box* a = add(L"a", 0, L"b");
    Box* b = add(L"b", 1, nullptr);
    tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CallNames(), (Names{L"b", L"a"}));

    ASSERT_EQ(a->SetProp(L"left", L"10", nullptr, 0), QVS_OK);
    ASSERT_EQ(b->SetProp(L"left", L"a:right,0", nullptr, 0), QVS_OK);
    calls.clear();
    tree->RealizeArea(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CallNames(), (Names{L"a", L"b"}));
  }
}

// A side naming an element that does not exist measures from the reference's
// edge and is logged once, not on every pass; once an element of that name is
// made, the side measures from it.
TEST_F(CtrlInstLayoutTest, AMissingAnchorIsLoggedOnceAndFoundOnceMade) {
  CQVSDrawElement* lostDef = Def(L"lost");
  lostDef->SetProp(L"left", L"ghost:right,5", nullptr, nullptr);
  lostDef->SetProp(L"width", L"10", nullptr, nullptr);
  CQVSDrawElementInst* lost = tree->AddChildInstance(
      std::make_unique<CQVSDrawElementInst>(lostDef, ctrlDef, tree.get()), nullptr, FALSE);
  const RECT reference{100, 0, 300, 50};
  {
    LogCapture log(folder);
    for (int pass = 0; pass < 3; ++pass) tree->RealizeArea(nullptr, nullptr, &reference, nullptr);
    const std::string text = log.Text();
    const size_t first = text.find("cant find relative to ghost");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(first, text.rfind("cant find relative to ghost"));
  }
  EXPECT_EQ(lost->GetArea().left, 305);  // the reference's right edge

  CQVSDrawElement* ghostDef = Def(L"ghost");
  ghostDef->SetProp(L"left", L"20", nullptr, nullptr);
  ghostDef->SetProp(L"width", L"30", nullptr, nullptr);
  tree->AddChildInstance(std::make_unique<CQVSDrawElementInst>(ghostDef, ctrlDef, tree.get()), nullptr,
                         FALSE);
  tree->RealizeArea(nullptr, nullptr, &reference, nullptr);
  EXPECT_EQ(lost->GetArea().left, 100 + 20 + 30 + 5);
}

}  // namespace
}  // namespace ctrl_inst_test
