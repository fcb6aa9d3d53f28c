// A window's stacking layout keeps a plan of its children between passes:
// each pass must place every child as the area rule places it with the
// stacking hint, and a plan kept across a change of a definition, of the
// child list or of the window must not show: every kind of change is made
// between two passes and the second pass checked against the rule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/window.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/window/win32_pxy.h"
#include "testing/ui/ui_testing.h"

namespace {

// Two runs of index 0 and 1 with sides, alignments and sizes of each kind the
// rule knows, a child measured from the window (non-client) area, a hidden
// child inside a run and a centred one.
std::wstring Document(const wchar_t* layout) {
  return std::wstring(L"<theme><manifest/><dswindow><window name=\"w\"><property layout=\"") + layout +
         L"\"/>"
         L"<rect name=\"c0\" index=\"0\" width=\"10\" height=\"6\"/>"
         L"<rect name=\"c1\" index=\"0\" top=\"bottom,-8\" width=\"12\" height=\"5\"/>"
         L"<rect name=\"c2\" index=\"0\" horzalign=\"undef\" vertalign=\"bottom\" width=\"7\" height=\"4\"/>"
         L"<rect name=\"c3\" index=\"0\" visible=\"false\" width=\"9\" height=\"9\"/>"
         L"<rect name=\"c4\" index=\"0\" left=\"3\" right=\"right,-3\" height=\"3\"/>"
         L"<rect name=\"c5\" index=\"1\" disparea=\"nc\" right=\"right,-2\" width=\"8\" height=\"8\"/>"
         L"<rect name=\"c6\" index=\"1\" horzalign=\"center\" vertalign=\"center\" width=\"6\" height=\"6\"/>"
         L"<rect name=\"c7\" index=\"1\" width=\"5\" bottom=\"bottom,-1\"/>"
         L"<rect name=\"c8\" index=\"1\" width=\"4\" height=\"4\"/>"
         L"</window></dswindow></theme>";
}

constexpr int kWidth = 300, kHeight = 200;

std::string RectText(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}
std::string RectsText(const std::vector<RECT>& rects) {
  std::string s;
  for (const RECT& r : rects) s += RectText(r);
  return s;
}

class StackPlanTest : public ::testing::TestWithParam<const wchar_t*> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"QvsStackPlanTest";
    RegisterClassExW(&wc);
  }
  void SetUp() override { Load(Document(GetParam()), 9); }
  void Load(const std::wstring& document, size_t children) {
    childCount = children;
    ASSERT_EQ(set.GetTempXML()->LoadXmlText(document.c_str()), QVS_OK);
    MakeTree();
  }
  void TearDown() override { DropTree(); }
  // A window of the skin and its instance tree, not laid out yet.
  void MakeTree() {
    hwnd = CreateWindowExW(0, L"QvsStackPlanTest", L"", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                           nullptr, nullptr);
    proxy = std::make_unique<CQVSWin32Pxy>(&set, hwnd, L"plan");
    tree = set.CreateCtrlInstance(proxy.get(), set.FindWindowObj(L"w", L'-'));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(Children().size(), childCount);
  }
  void DropTree() {
    proxy.reset();  // destroys the tree through the set
    if (hwnd) DestroyWindow(hwnd);
    hwnd = nullptr;
    tree = nullptr;
  }

  std::vector<CQVSDrawElementInst*> Children() {
    std::vector<CQVSDrawElementInst*> children;
    for (CQVListNode* n = tree->List(QVS_LIST_CHILD).GetHead(); n; n = n->GetNext())
      children.push_back(CQVSDrawElementInstPos::FromNode(n));
    return children;
  }
  CQVSDrawElementInst* Child(const wchar_t* name) { return tree->FindInstance(name); }
  std::vector<RECT> Layout(RECT* update = nullptr) {
    RECT dirty{};
    tree->RealizeArea(nullptr, update ? update : &dirty, nullptr, nullptr);
    std::vector<RECT> areas;
    for (CQVSDrawElementInst* child : Children()) areas.push_back(child->GetArea());
    return areas;
  }
  void Resize(int width, int height) {
    SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The areas the rule gives each child in turn with the stacking hint: a
  // child of the previous one's index starts at the running edge, which
  // moves past each child that shows.
  std::vector<RECT> Expected() {
    const std::wstring layout = GetParam();
    const int mode = layout == L"horzlr" ? 1 : layout == L"horzrl" ? 2 : layout == L"verttb" ? 3 : 4;
    static const DWORD kFlags[] = {QVS_PLACE_LEFT, QVS_PLACE_RIGHT, QVS_PLACE_TOP, QVS_PLACE_BOTTOM};
    RECT client{}, window{};
    proxy->GetAreaRect(1, &client);
    proxy->GetAreaRect(3, &window);
    std::vector<RECT> areas;
    int previous = -1, chain = 0;
    for (CQVSDrawElementInst* child : Children()) {
      const CQVSDrawElement* def = child->GetDefinition();
      const bool follows = def->m_nIndex == previous;
      previous = def->m_nIndex;
      const RECT& reference = def->m_nDispArea == 0 || def->m_nDispArea == QVS_DISP_CLIENT ? client : window;
      RECT area{};
      child->CalcArea(0, proxy.get(), nullptr, &reference, follows && mode <= 2 ? chain : 0,
                      follows && mode > 2 ? chain : 0, follows ? kFlags[mode - 1] : 0, 0, &area);
      if (area.left > area.right || area.top > area.bottom) area = RECT{};
      areas.push_back(area);
      const bool shows = mode == 1 ? child->IsVisible() != FALSE : def->m_bVisible != 0;
      if (shows) chain = mode == 1 ? area.right : mode == 2 ? area.left : mode == 3 ? area.bottom : area.top;
    }
    return areas;
  }

  CQVSSet set;
  size_t childCount = 0;
  HWND hwnd = nullptr;
  std::unique_ptr<CQVSWin32Pxy> proxy;
  CQVSCtrlInst* tree = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Modes, StackPlanTest, ::testing::Values(L"horzlr", L"horzrl", L"verttb", L"vertbt"));

TEST_P(StackPlanTest, EachPassPlacesTheChildrenAsTheRuleDoes) {
  EXPECT_EQ(RectsText(Layout()), RectsText(Expected()));
  // Again at another size: the kept plan places them anew.
  Resize(kWidth + 40, kHeight - 30);
  RECT update{};
  EXPECT_EQ(RectsText(Layout(&update)), RectsText(Expected()));
  // The update rectangle takes in the old areas and the new ones.
  RECT expectedUpdate{};
  for (const RECT& area : Expected()) UnionRect(&expectedUpdate, &expectedUpdate, &area);
  RECT joined{};
  UnionRect(&joined, &update, &expectedUpdate);
  EXPECT_EQ(RectText(joined), RectText(update));
}

// What a kept plan must see: each change is made after a first pass, and the
// next pass must place as the rule does with the change.
TEST_P(StackPlanTest, AKeptPlanFollowsEveryChange) {
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a size written by a script", [&] { Child(L"c1")->SetProp(L"width", L"21", nullptr, 0); }},
      {"a size written directly",
       [&] {
         CQVSDrawElement* def = Child(L"c0")->GetDefinition();
         def->SetLayoutField(&def->m_width.m_scaled, 17);
         def->SetLayoutField(&def->m_height.m_scaled, 11);
       }},
      {"an alignment written directly",
       [&] {
         CQVSDrawElement* def = Child(L"c2")->GetDefinition();
         def->SetLayoutField(&def->m_nVertAlign, 1);
       }},
      {"a side moved by an offset", [&] { Child(L"c4")->OffsetPos(5, 2); }},
      {"a child hidden", [&] { Child(L"c1")->SetVisible(FALSE, nullptr, 0); }},
      {"a child shown", [&] { Child(L"c3")->SetVisible(TRUE, nullptr, 0); }},
      {"an index changed", [&] { Child(L"c5")->SetProp(L"index", L"0", nullptr, 0); }},
      {"a side naming a sibling", [&] { Child(L"c8")->SetProp(L"top", L"c6:bottom,1", nullptr, 0); }},
      {"a child removed", [&] { tree->RemoveInstance(Child(L"c2")); }},
      {"the child list reordered directly",
       [&] {
         CQVList2& list = tree->List(QVS_LIST_CHILD);
         list.MoveBefore(&Child(L"c7")->Node(QVS_LIST_CHILD), list.GetHead());
       }},
      {"the window resized", [&] { Resize(kWidth / 2, kHeight / 2); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    DropTree();
    MakeTree();
    Layout();
    c.change();
    EXPECT_EQ(RectsText(Layout()), RectsText(Expected()));
  }
}

// A listener told of a new area may insert or remove children while the pass
// runs: the rest of the pass follows the list, not the plan's records.
class RemoveOnMove : public CQVSDrawElementInstPositionListener {
 public:
  explicit RemoveOnMove(std::function<void()> action) : m_action(std::move(action)) {}
  void OnPositionChanged(const QVSINSTEVENT&) override {
    if (m_action) std::exchange(m_action, nullptr)();
  }

 private:
  std::function<void()> m_action;
};

TEST_P(StackPlanTest, AListenerRemovingChildrenDuringAPassEndsItOverTheList) {
  Layout();
  CQVSDrawElementInst* c1 = Child(L"c1");
  RemoveOnMove listener([&] {
    tree->RemoveInstance(Child(L"c6"));
    tree->RemoveInstance(Child(L"c2"));
  });
  c1->AddPositionListener(&listener);
  Resize(kWidth + 20, kHeight + 20);
  const std::vector<RECT> areas = Layout();
  c1->RemovePositionListener(&listener);
  EXPECT_EQ(Children().size(), 7u);
  EXPECT_EQ(RectsText(areas), RectsText(Expected()));
}

// A pass keeps the y list in order (by top, then bottom), also when it
// spares the list's walk because every top and bottom moved alike.
class StackYOrderTest : public StackPlanTest {
 protected:
  // Every child measured from the bottom edge, so that a resize moves them
  // alike; "c" follows its run up to 150 pixels before the right edge, so a
  // narrow window inverts its area, which is then kept empty.
  void SetUp() override {
    Load(std::wstring(L"<theme><manifest/><dswindow><window name=\"w\"><property layout=\"") + GetParam() +
             L"\"/>"
             L"<rect name=\"a\" index=\"0\" top=\"bottom,-30\" width=\"10\" height=\"6\"/>"
             L"<rect name=\"b\" index=\"0\" top=\"bottom,-60\" width=\"10\" height=\"6\"/>"
             L"<rect name=\"c\" index=\"0\" right=\"right,-150\" top=\"bottom,-20\" height=\"4\"/>"
             L"<rect name=\"d\" index=\"1\" top=\"bottom,-90\" width=\"10\" height=\"6\"/>"
             L"<rect name=\"e\" index=\"1\" top=\"bottom,-10\" bottom=\"bottom,-2\" width=\"10\"/>"
             L"</window></dswindow></theme>",
         5);
  }
  // The y list holds every child, none above the one before it.
  std::string YOrderFault() {
    std::string fault;
    size_t count = 0;
    const RECT* previous = nullptr;
    for (CQVListNode* n = tree->List(QVS_LIST_Y).GetHead(); n; n = n->GetNext(), ++count) {
      const RECT& area = CQVSDrawElementInstPos::FromNode(n)->GetArea();
      if (previous != nullptr &&
          (area.top < previous->top || (area.top == previous->top && area.bottom < previous->bottom)))
        fault += RectText(area) + " after " + RectText(*previous) + " ";
      previous = &area;
    }
    if (count != Children().size()) fault += std::to_string(count) + " entries";
    return fault;
  }
};

// Moves another child's area when told that its own moved.
class MoveOtherOnMove : public CQVSDrawElementInstPositionListener {
 public:
  MoveOtherOnMove(CQVSDrawElementInst* other, RECT area) : m_other(other), m_area(area) {}
  void OnPositionChanged(const QVSINSTEVENT&) override { m_other->OverwriteArea(m_area); }

 private:
  CQVSDrawElementInst* m_other;
  RECT m_area;
};

TEST_P(StackYOrderTest, EveryPassLeavesTheYListInOrder) {
  std::unique_ptr<MoveOtherOnMove> listener;
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"nothing but resizes", [] {}},
      {"a child emptied by a narrow window", [&] { Resize(160, kHeight); }},
      {"a child's top moved by a script", [&] { Child(L"a")->SetProp(L"top", L"bottom,-200", nullptr, 0); }},
      {"a child measured from the top edge", [&] { Child(L"e")->SetProp(L"top", L"60", nullptr, 0); }},
      {"the y list reordered directly",
       [&] {
         CQVList2& list = tree->List(QVS_LIST_Y);
         list.MoveBefore(&Child(L"e")->Node(QVS_LIST_Y), list.GetHead());
       }},
      {"a listener moving a sibling placed before it",
       [&] {
         listener = std::make_unique<MoveOtherOnMove>(Child(L"b"), RECT{0, -50, 10, -40});
         Child(L"d")->AddPositionListener(listener.get());
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    DropTree();
    MakeTree();
    Layout();
    EXPECT_EQ(YOrderFault(), "");
    c.change();
    Layout();
    EXPECT_EQ(YOrderFault(), "");
    // Resizes that move every bottom-measured child alike, then back.
    for (const SIZE size :
         {SIZE{kWidth - 20, kHeight / 2}, SIZE{kWidth, kHeight}, SIZE{kWidth, kHeight + 40}}) {
      Resize(size.cx, size.cy);
      Layout();
      EXPECT_EQ(YOrderFault(), "") << size.cx << "x" << size.cy;
    }
    if (listener) Child(L"d")->RemovePositionListener(listener.get());
    listener.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, StackYOrderTest,
                         ::testing::Values(L"horzlr", L"horzrl", L"verttb", L"vertbt"));

}  // namespace
