// The control instance's operations by name, its command-UI pass, pending
// mouse states and hit tests.
#include <chrono>
#include <cwchar>
#include <string>

#include "platform/ui/window.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/elements/draw_elements.h"

#include "skin/tests/ctrl_inst_fixture.h"

namespace ctrl_inst_test {
namespace {

using Names = std::vector<std::wstring>;

// A real group instance, visible from the start as a Box is, without waiting for a layout to make
// it so.
class Group : public CQVSDrawElementGroupInst {
 public:
  Group(CQVSDrawElement* def, CQVSCtrl* ctrlDef, CQVSCtrlInst* ctrl)
      : CQVSDrawElementGroupInst(def, ctrlDef, ctrl, nullptr) {
    m_dwFlags |= QVS_INST_VISIBLE;
  }
  void SetVisibleFlag(bool on) {
    m_dwFlags = on ? (m_dwFlags | QVS_INST_VISIBLE) : (m_dwFlags & ~QVS_INST_VISIBLE);
  }
};

class CtrlInstOpsTest : public CtrlInstFixture {
 protected:
  // The definition joins the fixture's defs under its base type, so it lives as long as those from
  // Def. The cast back is sound because a group definition was put in on the line above.
  CQVSDrawElementGroup* GroupDef(const wchar_t* name, const wchar_t* command) {
    auto& def = defs.emplace_back(std::make_unique<CQVSDrawElementGroup>(0, &set));
    def->SetNameText(name);
    def->SetIdText(name);
    def->m_strCommand.Assign(command);
    return static_cast<CQVSDrawElementGroup*>(def.get());
  }
  Group* AddGroup(CQVSDrawElement* def) {
    return static_cast<Group*>(tree->AddChildInstance(std::make_unique<Group>(def, ctrlDef, tree.get()),
                                                      QvPosCode<CQVSDrawElementInst>(QVS_POS_LAST), FALSE));
  }
};

// Names are compared without case, as the lookup by "DUP" shows. The log text is matched letter
// for letter, its odd spelling included, so changing the message means changing it here.
TEST_F(CtrlInstOpsTest, CreatingAnExistingNameAnswers6AndCreatesNothing) {
  LogCapture log(folder);
  CQVSDrawElement* def = Def(L"dup");
  CQVSDrawElementInst* made = nullptr;
  ASSERT_EQ(tree->CreateInstance(def, nullptr, nullptr, nullptr, &made), QVS_OK);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(tree->FindInstance(L"DUP"), made);
  // Starts out as the existing instance, so the null found afterwards proves that the failing call
  // cleared the output.
  CQVSDrawElementInst* again = made;
  EXPECT_EQ(tree->CreateInstance(def, nullptr, nullptr, nullptr, &again), 6);
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(tree->GetChildCount(), 1);
  EXPECT_NE(log.Text().find("cannot create element intance : dup already exist in "), std::string::npos);
}

// The first two calls each name one thing that does not exist, a parent and then a sibling to
// insert after, and answer QVS_E_NOTFOUND. The third names neither and fails with
// QVS_E_WNDNOTFOUND, the same code the three setters give for an unknown element.
TEST_F(CtrlInstOpsTest, ByPathFailuresNameWhatIsMissing) {
  LogCapture log(folder);
  CQVSDrawElementInst* out = nullptr;
  EXPECT_EQ(tree->CreateInstance(L"x", 0, L"n", L"nowhere", L"", &out), QVS_E_NOTFOUND);
  EXPECT_EQ(tree->CreateInstance(L"x", 0, L"n", L"", L"nothing", &out), QVS_E_NOTFOUND);
  EXPECT_EQ(tree->CreateInstance(L"x", 0, L"n", L"", L"", &out), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(tree->SetInstProp(L"ghost", nullptr, L"visible", L"false"), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(tree->SetInstVisible(L"ghost", FALSE), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(tree->SetElementText(L"ghost", nullptr, L"t"), QVS_E_WNDNOTFOUND);
  // The log is read once, after all six calls, so the lines are checked for presence but not for
  // order.
  const std::string text = log.Text();
  for (const char* line : {"parent element instance not find:path=nowhere",
                           "insert after element instance not find:parent=,path=nothing",
                           "cannot find elemen instance:this=", "element not find: path=ghost"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// A child made inside a group joins the group's lists and the tree's count of
// client instances, and the tree posts the update that lays it out, as at
// the top level.
TEST_F(CtrlInstOpsTest, CreatingInsideAGroupPostsItsLayoutAndFillsTheGroupLists) {
  CQVSDrawElementInst* group = nullptr;
  ASSERT_EQ(tree->CreateInstance(GroupDef(L"g", L""), nullptr, nullptr, nullptr, &group), QVS_OK);
  auto* home = dynamic_cast<CQVSDrawElementGroupInst*>(group);
  // Also checks the kind: CreateInstance has to make a group instance out of a group definition.
  ASSERT_NE(home, nullptr);
  // Both counts are taken after the group exists, so the differences below come from the child
  // alone.
  const int clients = tree->GetClientInstanceCount();
  const int posts = proxy->posts;
  CQVSDrawElement* def = Def(L"kid");
  // Set on the definition before the instance is made; without a hover range the child would have
  // no reason to be in the hover range list checked at the end.
  def->m_nHoverRange = 1;
  CQVSDrawElementInst* kid = nullptr;
  ASSERT_EQ(tree->CreateInstance(def, nullptr, group, nullptr, &kid), QVS_OK);
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->GetParent(), home);
  EXPECT_EQ(home->FindChild(L"kid"), kid);
  EXPECT_GT(proxy->posts, posts);
  EXPECT_EQ(tree->GetClientInstanceCount(), clients + 1);
  // A node's owner is the list it hangs in. Comparing with the group's own lists shows that the
  // child did not land in the tree's top-level lists of the same kind.
  for (QVS_INSTLIST list : {QVS_LIST_X, QVS_LIST_Y, QVS_LIST_HOVERRANGE})
    EXPECT_EQ(kid->Node(list).GetOwner(), &home->Children().List(list)) << list;
}

TEST_F(CtrlInstOpsTest, DeletingTheChildrenOfANonGroupAnswers26) {
  LogCapture log(folder);
  Box* leaf = Add(L"leaf");
  EXPECT_EQ(tree->DeleteAllChildInstances(leaf), QVS_E_WRONGTYPE);
  EXPECT_NE(log.Text().find("instance is not a group:name=leaf"), std::string::npos);
  // The group has no children, and deleting them still succeeds: what decides is the kind of the
  // instance, not whether there was anything to delete.
  Group* group = AddGroup(GroupDef(L"g", L""));
  EXPECT_EQ(tree->DeleteAllChildInstances(group), QVS_OK);
  EXPECT_NE(log.Text().find("delete instance childs:name=g,parent="), std::string::npos);
}

// Elements a and b share a group although one writes "r" and the other "R". Element c is in
// another group and plain in none, and both start checked so that a clearing that reaches too far
// shows up.
TEST_F(CtrlInstOpsTest, SelectingARadioClearsItsGroupOnly) {
  struct Radio {
    const wchar_t* name;
    const wchar_t* group;
    int check;
  } const radios[] = {{L"a", L"r", 1}, {L"b", L"R", 0}, {L"c", L"s", 1}, {L"plain", L"", 1}};
  for (const Radio& r : radios) {
    CQVSDrawElementGroup* def = GroupDef(r.name, L"");
    def->m_strGroup.Assign(r.group);
    def->m_bCheck = r.check;
    AddGroup(def);
  }
  // The check is kept in the definition, not the instance. The cast holds because each element of
  // this test was built by GroupDef.
  auto checked = [&](const wchar_t* name) {
    return static_cast<CQVSDrawElementGroup*>(tree->FindInstance(name)->GetDefinition())->m_bCheck;
  };
  EXPECT_EQ(tree->GetSelectedRadio(L"R", nullptr), tree->FindInstance(L"a"));
  // SetSelectedRadio takes the name of an element, GetSelectedRadio the name of a group: "b" here,
  // "R" and "r" around it.
  EXPECT_EQ(tree->SetSelectedRadio(L"b", nullptr), QVS_OK);
  EXPECT_TRUE(checked(L"b"));
  EXPECT_FALSE(checked(L"a"));
  EXPECT_TRUE(checked(L"c"));
  EXPECT_TRUE(checked(L"plain"));
  EXPECT_EQ(tree->GetSelectedRadio(L"r", nullptr), tree->FindInstance(L"b"));
  EXPECT_EQ(tree->GetSelectedRadio(L"none", nullptr), nullptr);
  // Nothing to select: the caller hears so.
  EXPECT_EQ(tree->SetSelectedRadio(L"ghost", nullptr), QVS_E_NOTFOUND);
  EXPECT_EQ(tree->SetSelectedRadio(L"ghost", tree->FindInstance(L"plain")), QVS_E_NOTFOUND);
}

// Each case rebuilds the same five children and runs one pass. Three of them must not be asked:
// plain has no command, hidden is not visible and leaf is not a group. The return value tells
// whether anything changed, not how much: in the first case both save and open are disabled, and
// the answer is still 1.
TEST_F(CtrlInstOpsTest, CommandUIAsksTheHostForEveryVisibleCommandGroup) {
  TestPxy& host = *proxy;
  struct Case {
    const char* name;
    BOOL disableIfNoHandler;
    std::function<void(tagQVSCMDUI*)> answer;
    int changed;
    int enable, check;
    const wchar_t* text;
  } const cases[] = {
      {"no handler, disable asked", TRUE, nullptr, 1, 0, 0, L"old"},
      {"no handler, nothing asked", FALSE, nullptr, 0, 1, 0, L"old"},
      {"host enables, ticks and names", TRUE,
       [](tagQVSCMDUI* r) {
         // The flags and the text are the whole answer. From them the pass takes the enabled
         // state, the tick and the new text, and the group is not disabled although that was asked
         // for unhandled commands.
         r->dwFlags = 2;
         wcscpy(r->pszText, L"Go");
       },
       1, 1, 1, L"Go"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree->DeleteAllInstances();
    host.cmdUI.clear();
    // An empty function is the case without a handler: the proxy then records the request and
    // leaves it untouched.
    host.host = c.answer;
    CQVSDrawElementGroup* save = GroupDef(L"save", L"101");
    CQVSDrawElementGroup* open = GroupDef(L"open", L"102");
    CQVSDrawElementGroup* plain = GroupDef(L"plain", L"");
    for (CQVSDrawElementGroup* def : {save, open, plain}) def->m_strText.Assign(L"old");
    Group* first = AddGroup(save);
    AddGroup(open);
    AddGroup(plain);
    // Both this group and the leaf below carry commands of their own, 103 and 104, so either would
    // turn up in the list of asked numbers if the pass did not skip it.
    AddGroup(GroupDef(L"hidden", L"103"))->SetVisibleFlag(false);
    Add(L"leaf")->GetDefinition()->m_strCommand.Assign(L"104");

    EXPECT_EQ(tree->UpdateCmdUI(nullptr, c.disableIfNoHandler), c.changed);
    std::vector<UINT> asked;
    for (const tagQVSCMDUI& r : host.cmdUI) asked.push_back(r.nID);
    EXPECT_EQ(asked, (std::vector<UINT>{102, 101}));  // last child first; no plain group, no leaf
    // The pass runs from the last child to the first, so the last record belongs to save, the
    // first child added.
    const tagQVSCMDUI& r = host.cmdUI.back();
    EXPECT_EQ(r.pCtrlInst, tree.get());
    EXPECT_EQ(r.pElement, first);
    EXPECT_EQ(r.pWndless, nullptr);
    EXPECT_STREQ(r.pszName, L"save");
    // The results are read from the definition, where the pass writes the enabled state, the tick
    // and the text.
    auto* def = static_cast<CQVSDrawElementGroup*>(first->GetDefinition());
    EXPECT_EQ(def->m_bEnable, c.enable);
    EXPECT_EQ(def->m_bCheck, c.check);
    EXPECT_STREQ(def->m_strText.GetString(), c.text);
  }
}

// The hook on a queues b while the pass is running. If the pass took entries added meanwhile, b
// would be called at once, and two elements queueing each other could keep it from ending.
TEST_F(CtrlInstOpsTest, PendingStatesAddedDuringAPassWaitForTheNext) {
  Box* a = Add(L"a");
  Box* b = Add(L"b");
  a->onMouseState = [&] { tree->AddPendingState(b, 1); };
  tree->AddPendingState(a, 1);

  // Without a proxy there is no cursor point: nothing happens, the entry waits.
  tree->SetProxy(nullptr);
  RECT dirty{};
  EXPECT_EQ(tree->ApplyPendingStates(nullptr, 0, 0, &dirty), 0);
  EXPECT_EQ(tree->SetChildrenMouseState(nullptr, 0, 0, &dirty, nullptr), 0);
  EXPECT_EQ(tree->UpdateHoverState(nullptr, 0, nullptr, &dirty, nullptr), 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ChildNames(QVS_LIST_STATE), (Names{L"a"}));

  tree->SetProxy(proxy.get());
  // Only a is called. The list then holds b alone: a's entry was used up and b's is left for the
  // next pass.
  EXPECT_EQ(tree->ApplyPendingStates(nullptr, 0, 0, &dirty), 1);
  EXPECT_EQ(CallNames(), (Names{L"a"}));
  EXPECT_EQ(ChildNames(QVS_LIST_STATE), (Names{L"b"}));
  calls.clear();
  // Without this, any further call to a would queue b again and the list could not be relied on to
  // end up empty.
  a->onMouseState = nullptr;
  tree->ApplyPendingStates(nullptr, 0, 0, &dirty);
  EXPECT_EQ(CallNames(), (Names{L"b"}));
  EXPECT_EQ(tree->List(QVS_LIST_STATE).GetCount(), 0);
}

// A pass takes a top-level entry's own bits with it: when later only a child
// of a group waits, the group passes on that child's state alone.
TEST_F(CtrlInstOpsTest, PendingBitsAreTakenByTheirPass) {
  Group* group = AddGroup(GroupDef(L"g", L""));
  Box* kids[2];
  for (Box*& kid : kids) {
    auto made = std::make_unique<Box>(Def(kid == kids[0] ? L"a" : L"b"), ctrlDef, tree.get(), &calls);
    // The parent is set before the box is added. That ties it to the group, which is how a state
    // given to the group reaches it below.
    made->SetParent(group);
    kid = static_cast<Box*>(tree->AddChildInstance(std::move(made), nullptr, FALSE));
  }
  RECT dirty{};
  // Only the group is queued, yet both boxes are called: a group hands its own state on to its
  // children, in their order.
  tree->AddPendingState(group, 1);
  tree->ApplyPendingStates(nullptr, 0, 0, &dirty);
  EXPECT_EQ(CallNames(), (Names{L"a", L"b"}));
  calls.clear();
  group->SetVisibleFlag(true);
  // Now the group takes part only as the parent of b. Had the bits of the first pass stayed on it,
  // it would hand its state to both children again and a would be called too.
  tree->AddPendingState(kids[1], 1);
  tree->ApplyPendingStates(nullptr, 0, 0, &dirty);
  EXPECT_EQ(CallNames(), (Names{L"b"}));
}

// The steps build on each other: each starts from the hover list the one before left behind. A
// leave and an enter are logged alike, by name only, so it is the order of the calls that tells
// them apart.
TEST_F(CtrlInstOpsTest, HoverFollowsThePointAndTheRangeListGetsEveryPass) {
  Box* a = Add(L"a");
  Box* b = Add(L"b");
  auto made = std::make_unique<Box>(Def(L"range"), ctrlDef, tree.get(), &calls);
  // Set before the box is added, since the insertion is what files it in the range list.
  made->SetHoverRange(1);
  Box* range = static_cast<Box*>(tree->AddChildInstance(std::move(made), nullptr, FALSE));
  a->SetArea(RECT{0, 0, 10, 10});
  b->SetArea(RECT{20, 0, 30, 10});
  // Far from each point used below, so the calls to range come from its hover range and never from
  // being under the pointer.
  range->SetArea(RECT{100, 100, 110, 110});
  struct Step {
    POINT point;
    Names called;
    Names hovered;
  } const steps[] = {
      {{5, 5}, {L"a", L"range"}, {L"a", L"range"}},
      // a leaves, b enters; the range member away from the point also leaves first
      {{25, 5}, {L"a", L"range", L"b", L"range"}, {L"b", L"range"}},
      {{25, 5}, {L"range", L"b", L"range"}, {L"b", L"range"}},
      // areas are closed: the far corner is inside, one pixel beyond is not
      {{30, 10}, {L"range", L"b", L"range"}, {L"b", L"range"}},
      {{31, 10}, {L"b", L"range", L"range"}, {L"range"}},
      {{30, 11}, {L"range", L"range"}, {L"range"}},
  };
  for (const Step& step : steps) {
    calls.clear();
    RECT dirty{};
    POINT buffer{};
    tree->UpdateHoverState(nullptr, 0, &step.point, &dirty, &buffer);
    EXPECT_EQ(CallNames(), step.called);
    EXPECT_EQ(ChildNames(QVS_LIST_HOVER), step.hovered);
    // This counter is static and so shared by all proxies; each pass has to bring it back to 0, or
    // the next would start as if one were still running.
    EXPECT_EQ(CQVSWndPxy::s_nHoverPass, 0);
  }
}

// The y list is walked from both ends at once: whichever end finds them, the
// instances under the point get their states and enter the hover list in
// y-list order. Areas set after insertion leave the list out of top order.
TEST_F(CtrlInstOpsTest, HoverTakesEveryInstanceUnderThePointInYListOrder) {
  // Six plain boxes and one range member. The cases place the hits at the tail only, at both ends,
  // in the middle and on both sides of it, so each end of the walk has to find some, and the
  // middle entry must be neither missed nor taken twice.
  const wchar_t* const names[] = {L"a", L"b", L"c", L"d", L"e", L"f"};
  std::vector<Box*> boxes;
  for (const wchar_t* name : names) boxes.push_back(Add(name));
  auto made = std::make_unique<Box>(Def(L"g"), ctrlDef, tree.get(), &calls);
  made->SetHoverRange(1);
  // The y list has 7 entries: the middle one is d.
  Box* range = static_cast<Box*>(tree->AddChildInstance(std::move(made), nullptr, FALSE));
  range->SetArea(RECT{200, 200, 210, 210});
  // The expected orders below rest on this one. Areas are set only later and straight into the
  // boxes, so the list keeps the order of insertion.
  ASSERT_EQ(ChildNames(QVS_LIST_Y), (Names{L"a", L"b", L"c", L"d", L"e", L"f", L"g"}));
  struct Case {
    const char* under;  // which of a..f contain the point
    Names hovered;
  } const cases[] = {
      {"abcdef", {L"a", L"b", L"c", L"d", L"e", L"f", L"g"}},
      {"ef", {L"e", L"f", L"g"}},
      {"af", {L"a", L"f", L"g"}},
      {"d", {L"d", L"g"}},
      {"bce", {L"b", L"c", L"e", L"g"}},
      {"", {L"g"}},
  };
  const POINT away{1000, 1000}, point{50, 50};
  RECT dirty{};
  POINT buffer{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.under);
    for (size_t i = 0; i < boxes.size(); ++i) {
      // Letter and index correspond: index 0 is a, index 5 is f.
      const bool under = std::string(c.under).find(static_cast<char>('a' + i)) != std::string::npos;
      // tops falling along the list, so that it is not in top order
      const LONG top = under ? 40 - static_cast<LONG>(i) : 100;
      // Boxes under the point run from 40 to 60 for a up to 35 to 55 for f, and all hold y = 50;
      // the others start at 100 and miss it. Since f lies higher than a, a result sorted by top
      // would come out reversed and fail.
      boxes[i]->SetArea(RECT{0, top, 100, top + 20});
    }
    // Moves the point off all six boxes first, so that none is left hovered from the previous
    // case. Only g stays in the hover list, which is why its leave is the one call before the
    // hits.
    tree->UpdateHoverState(nullptr, 0, &away, &dirty, &buffer);
    calls.clear();
    tree->UpdateHoverState(nullptr, 0, &point, &dirty, &buffer);
    Names called{L"g"};  // the range member away from the point leaves first
    called.insert(called.end(), c.hovered.begin(), c.hovered.end());
    EXPECT_EQ(CallNames(), called);
    EXPECT_EQ(ChildNames(QVS_LIST_HOVER), c.hovered);
  }
}

// Both low and top lie under the point (20, 20), and low would answer 5. When top passes with -1
// the search goes down and gives 5. When top answers FALSE, low is not asked: the control's own
// hit, 2, is the result. With -300 there the test answers 0.
TEST_F(CtrlInstOpsTest, HitTestAsksTheTopChildFirstAndMinusOnePassesDown) {
  struct Case {
    const char* name;
    BOOL topResult;
    int topCode;
    int ctrlHit;
    int result, code;
  } const cases[] = {
      {"top passes", TRUE, -1, 2, 1, 5},
      {"top answers", TRUE, 7, 2, 1, 7},
      {"top ends the search", FALSE, 7, 2, 1, 2},
      {"no answer, no control hit", FALSE, 7, -300, 0, 99},
  };
  Box* low = Add(L"low", 1);
  Box* top = Add(L"top", 2);
  Box* aside = Add(L"aside", 3);
  for (Box* box : {low, top}) box->SetArea(RECT{0, 0, 50, 50});
  aside->SetArea(RECT{60, 0, 70, 10});
  // Added last but not under the point: a 9 in a result would mean that the area was not looked
  // at.
  aside->hitCode = 9;
  low->hitCode = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    top->hitResult = c.topResult;
    top->hitCode = c.topCode;
    ctrlDef->m_nCtlHit = c.ctrlHit;
    // No box answers 99, so finding it afterwards shows that a search without a result leaves the
    // caller's value alone.
    int code = 99;
    EXPECT_EQ(tree->HitTest(&code, 20, 20), c.result);
    EXPECT_EQ(code, c.code);
  }
  // The topmost child's cursor, or the control's when it has none: never a lower child's.
  low->cursor = reinterpret_cast<HCURSOR>(0x1234);
  EXPECT_EQ(tree->GetCursorAtPoint(20, 20), ctrlDef->GetCursor());
  // Both cursor values are made up. They are only compared, never shown, so no real cursor is
  // needed.
  top->cursor = reinterpret_cast<HCURSOR>(0x5678);
  EXPECT_EQ(tree->GetCursorAtPoint(20, 20), top->cursor);
}

// A control element's text goes to its hosted window: success when the
// window took it, 18 when there is no such window.
TEST_F(CtrlInstOpsTest, ElementTextGoesWhereTheKindKeepsIt) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // The default procedure keeps the text a window is sent, so GetWindowTextW can read it back
  // further down.
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"QvsCtrlInstTextTest";
  RegisterClassExW(&wc);
  HWND parent =
      CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  // For a child window the menu argument is its id. 7 is what hostsChild asks for; no window has
  // the 8 of hostsNothing.
  HWND child = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD, 0, 0, 10, 10, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)), nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  CQVSWin32Pxy windowProxy(&set, parent, L"text");
  // A tree of its own, because the fixture's proxy has no window in which a child could be looked
  // up by id.
  auto hosted = std::make_unique<CQVSCtrlInst>(&windowProxy, std::make_unique<CQVSCtrl>(0, &set));
  auto add = [&](CQVSDrawElement* def, const wchar_t* name) {
    def->SetNameText(name);
    // Each instance is a plain Box, whatever the element, so the different answers below can only
    // come from the kind of the definition.
    hosted->AddChildInstance(std::make_unique<Box>(def, nullptr, hosted.get(), &calls), nullptr, FALSE);
  };
  CQVSDrawElementCtrl hostsChild(0, &set), hostsNothing(0, &set);
  hostsChild.m_nWndId = 7;
  hostsNothing.m_nWndId = 8;
  CQVSDrawElementText text(0, &set);
  add(&hostsChild, L"edit");
  add(&hostsNothing, L"gone");
  add(&text, L"label");
  add(Def(L"box"), L"box");

  EXPECT_EQ(hosted->SetElementText(L"edit", nullptr, L"typed"), QVS_OK);
  wchar_t buffer[32] = {};
  GetWindowTextW(child, buffer, 32);
  EXPECT_STREQ(buffer, L"typed");
  EXPECT_EQ(hosted->SetElementText(L"gone", nullptr, L"x"), QVS_E_NOTFOUND);
  // A text element has no window: the text ends up in its "content" property, which is read back
  // below.
  EXPECT_EQ(hosted->SetElementText(L"label", nullptr, L"shown"), QVS_OK);
  CQVString content;
  hosted->FindInstance(L"label")->GetProp(L"content", &content);
  EXPECT_STREQ(content.GetString(), L"shown");
  // A rectangle element has nowhere to put a text, which is a different answer from a control
  // element whose window is absent.
  EXPECT_EQ(hosted->SetElementText(L"box", nullptr, L"x"), QVS_E_NOTSUPPORTED);
  hosted->DeleteAllInstances();
  // The three definitions on the stack were declared after the tree and would be destroyed before
  // it. Emptying and releasing the tree here lets its instances go while their definitions and the
  // window still exist.
  hosted.reset();
  DestroyWindow(parent);
}

// Removing the children one by one (a list cleared row by row) must not walk
// the remaining siblings for each: with 20,000 that is 200 million visits.
// The bound is generous, against the building of the same children.
TEST_F(CtrlInstOpsTest, RemovingManyChildrenOneByOneStaysLinear) {
  constexpr int kChildren = 20000;
  using Clock = std::chrono::steady_clock;
  std::vector<Box*> boxes;
  boxes.reserve(kChildren);
  const Clock::time_point start = Clock::now();
  // All rows share one definition and thus one name. AddChildInstance takes them, whereas
  // CreateInstance refuses a name that exists.
  CQVSDrawElement* row = Def(L"row");
  for (int i = 0; i < kChildren; ++i) boxes.push_back(Add(row));
  const Clock::duration building = Clock::now() - start;
  const Clock::time_point removing = Clock::now();
  // Removed from first to last, so at each step all the later rows are still there to be walked if
  // the removal did so.
  for (Box* box : boxes) tree->RemoveInstance(box);
  const Clock::duration removal = Clock::now() - removing;
  EXPECT_EQ(tree->GetChildCount(), 0);
  // Building them takes about 0.7 s on a loaded machine; a walk of the
  // siblings for each removal took 9 s there.
  EXPECT_LT(removal, 2 * building + std::chrono::seconds(1))
      << "building " << std::chrono::duration_cast<std::chrono::milliseconds>(building).count()
      << " ms, removal " << std::chrono::duration_cast<std::chrono::milliseconds>(removal).count() << " ms";
}

}  // namespace
}  // namespace ctrl_inst_test
