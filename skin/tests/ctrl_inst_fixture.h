// A control instance over a small control info with test instances whose
// layout, hit code, cursor and mouse-state answers the test chooses, so the
// tree's own passes can be watched.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/instances/pxy_records.h"
#include "skin/model/skin_set.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/window/win32_pxy.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace ctrl_inst_test {

// One entry of the log that all boxes of a test share. RealizeArea fills in the x, y and flag it
// was given; SetMouseState leaves all three 0, so for mouse states only the names and their order
// tell anything.
struct Call {
  std::wstring name;
  int x, y;
  DWORD flag;
};

// A leaf instance that places itself from the offsets it is given and
// answers hit tests, cursors and mouse states as told.
class Box : public CQVSDrawElementInst {
 public:
  Box(CQVSDrawElement* definition, CQVSCtrl* ctrlDef, CQVSCtrlInst* ctrl, std::vector<Call>* calls)
      : CQVSDrawElementInst(definition, ctrlDef, ctrl), m_calls(calls) {
    m_dwFlags |= QVS_INST_VISIBLE;
  }
  // The flag says which edge the given offset is. With 1 or 4, x or y is the near edge; with 2 or
  // 8 it is the far edge, so the box grows back from it: 20 wide at x = 90 with flag 2 gives left
  // 70, right 90. The other axis comes from home, and any other flag, 0 included, takes home
  // whole.
  int RealizeArea(CQVSInstHost*, HDC, RECT*, const RECT*, const wchar_t*, int x, int y, DWORD flag,
                  int) override {
    m_calls->push_back(Call{GetName(), x, y, flag});
    // Runs after the call is logged, so a hook that removes a sibling still leaves this box's own
    // entry in place.
    if (onRealize) onRealize();
    const int w = size.cx, h = size.cy;
    switch (flag) {
      case 1: m_rcArea = RECT{x, home.top, x + w, home.top + h}; break;
      case 2: m_rcArea = RECT{x - w, home.top, x, home.top + h}; break;
      case 4: m_rcArea = RECT{home.left, y, home.left + w, y + h}; break;
      case 8: m_rcArea = RECT{home.left, y - h, home.left + w, y}; break;
      default: m_rcArea = home;
    }
    return 0;
  }
  int CheckArea(CQVSInstHost*, HDC, const RECT*, int, int, int, DWORD, int) override {
    m_rcCheckArea = home;
    return checkResult;
  }
  // The code is written even when the answer is FALSE, so a test can tell whether the caller
  // ignores it then.
  BOOL HitTest(int, int, int* code) override {
    if (code) *code = hitCode;
    return hitResult;
  }
  HCURSOR GetCursor(int, int) override { return cursor; }
  int Draw(CQVSInstHost*, HDC, const RECT*, DWORD, const RECT*) override {
    ++draws;
    return 0;
  }
  BOOL SetMouseState(CQVSInstHost*, DWORD, int, int, RECT*, const RECT*) override {
    m_calls->push_back(Call{GetName(), 0, 0, 0});
    if (onMouseState) onMouseState();
    return TRUE;
  }
  void SetVisibleFlag(bool on) {
    m_dwFlags = on ? (m_dwFlags | QVS_INST_VISIBLE) : (m_dwFlags & ~QVS_INST_VISIBLE);
  }
  // Writes the area straight in, past any layout pass, so the tree's sorted lists are not told of
  // the change.
  void SetArea(const RECT& r) { m_rcArea = r; }
  void SetHoverRange(int range) { m_nHoverRange = range; }
  void MarkNeedDraw() { m_dwFlags |= QVS_INST_NEEDDRAW; }
  DWORD PendingBits() const { return m_dwPendingState; }

  RECT home{};
  SIZE size{10, 10};
  int checkResult = 0;
  BOOL hitResult = TRUE;
  int hitCode = -1;
  int draws = 0;
  HCURSOR cursor = nullptr;
  std::function<void()> onMouseState;
  std::function<void()> onRealize;

 private:
  std::vector<Call>* m_calls;
};

// The tree's proxy: a window proxy without a window whose host answers
// command-UI requests as the test says.
class TestPxy : public CQVSWin32Pxy {
 public:
  explicit TestPxy(CQVSSet* set) : CQVSWin32Pxy(set, nullptr, L"test") {}
  // The record is copied before the host sees it: cmdUI holds the flags as the tree sent them, not
  // as the host answered.
  void OnPxyUpdateCmdUI(tagQVSCMDUI* record) override {
    cmdUI.push_back(*record);
    if (host) host(record);
  }
  BOOL PostPxyMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    ++posts;
    return CQVSWin32Pxy::PostPxyMessage(message, wParam, lParam);
  }
  std::function<void(tagQVSCMDUI*)> host;
  std::vector<tagQVSCMDUI> cmdUI;
  int posts = 0;
};

class CtrlInstFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(pelk::testing::OpenTestScreen()); }
  void SetUp() override {
    proxy = std::make_unique<TestPxy>(&set);
    auto def = std::make_unique<CQVSCtrl>(0, &set);
    // The raw pointer is taken before the move below hands the definition to the tree; it is good
    // only as long as the tree keeps it.
    ctrlDef = def.get();
    tree = std::make_unique<CQVSCtrlInst>(proxy.get(), std::move(def));
  }
  void TearDown() override {
    // Members die in reverse order, so calls would go before the tree while the boxes still point
    // at it. Deleting the instances here avoids that.
    if (tree) tree->DeleteAllInstances();
  }
  // A definition of the test's own; the instance made over it is appended.
  CQVSDrawElement* Def(const wchar_t* name, int index = 0) {
    // The definition stays owned until the test ends, even after DeleteAllInstances, so a test
    // running several cases may drop its instances and build new ones at will.
    auto& def = defs.emplace_back(std::make_unique<CQVSDrawElement>(QVS_OBJ_RECT, 0, &set));
    def->SetNameText(name);
    def->SetIdText(name);
    def->m_nIndex = index;
    return def.get();
  }
  Box* Add(CQVSDrawElement* def,
           CQVSDrawElementInst* position = QvPosCode<CQVSDrawElementInst>(QVS_POS_LAST)) {
    return static_cast<Box*>(
        tree->AddChildInstance(std::make_unique<Box>(def, ctrlDef, tree.get(), &calls), position, FALSE));
  }
  Box* Add(const wchar_t* name, int index = 0) { return Add(Def(name, index)); }
  // Gives the names in list order, for whichever of the tree's lists is asked: FromNode leads from
  // a node back to its instance.
  std::vector<std::wstring> ChildNames(QVS_INSTLIST which = QVS_LIST_CHILD) {
    std::vector<std::wstring> names;
    for (CQVListNode* n = tree->List(which).GetHead(); n; n = n->GetNext())
      names.push_back(CQVSDrawElementInstPos::FromNode(n)->GetName());
    return names;
  }
  std::vector<std::wstring> CallNames() {
    std::vector<std::wstring> names;
    for (const Call& c : calls) names.push_back(c.name);
    return names;
  }

  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
  std::deque<std::unique_ptr<CQVSDrawElement>> defs;
  std::unique_ptr<TestPxy> proxy;  // declared before the tree: outlives it
  CQVSCtrl* ctrlDef = nullptr;
  std::unique_ptr<CQVSCtrlInst> tree;
  std::vector<Call> calls;
};

}  // namespace ctrl_inst_test
