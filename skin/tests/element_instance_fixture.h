// Element instances under a control instance whose proxy is a stand-in: the
// proxy answers fixed rectangles and window states and counts what is posted
// to it, so the instance rules can be checked without a window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/metrics.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/tests/skin_set_fixture.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

class StubPxy : public CQVSWndPxy {
 public:
  explicit StubPxy(CQVSSet* set) : CQVSWndPxy(set, L"stub") {}

  BOOL IsPxyValid() override { return TRUE; }
  HWND GetHwnd() override { return nullptr; }
  LRESULT SendPxyMessage(UINT, WPARAM, LPARAM) override { return 0; }
  BOOL PostPxyMessage(UINT, WPARAM, LPARAM) override {
    ++posts;
    return TRUE;
  }
  UINT_PTR SetPxyTimer(UINT_PTR id, UINT) override { return id; }
  BOOL KillPxyTimer(UINT_PTR) override { return TRUE; }
  BOOL GetPxyClientRect(RECT* rect) override { return Give(rect, client); }
  BOOL GetPxyWindowRect(RECT* rect) override { return Give(rect, window); }
  BOOL SetPxyWindowPos(int, int, int, int, UINT) override { return TRUE; }
  BOOL GetSkinRect(RECT* rect) override { return Give(rect, window); }
  BOOL GetSkinSize(SIZE* size) override {
    *size = {window.right - window.left, window.bottom - window.top};
    return TRUE;
  }
  BOOL SetSkinSize(int, int) override { return TRUE; }
  BOOL GetAreaRect(int kind, RECT* rect) override { return Give(rect, kind == 1 ? client : window); }
  BOOL GetViewOrigin(POINT* origin) override {
    *origin = {};
    return TRUE;
  }
  BOOL GetViewRect(RECT* rect) override { return Give(rect, client); }
  BOOL GetScrollOrigin(POINT* origin) override {
    *origin = {};
    return TRUE;
  }
  BOOL PxyClientToScreen(POINT*) override { return TRUE; }
  BOOL ScreenToWindow(POINT*) override { return TRUE; }
  BOOL WindowToScreen(POINT*) override { return TRUE; }
  BOOL ClientToWindow(POINT*) override { return TRUE; }
  BOOL WindowToClient(POINT*) override { return TRUE; }
  BOOL IsPxyIconic() override { return FALSE; }
  BOOL IsPxyZoomed() override { return FALSE; }
  BOOL IsChildWindow() override { return FALSE; }
  BOOL IsInForeground() override { return TRUE; }
  HWND FindChildWindow(const wchar_t*, int) override { return nullptr; }
  HWND GetParentWindow() override { return nullptr; }
  BOOL IsPxyEnabled() override { return TRUE; }
  BOOL EnablePxy(BOOL) override { return TRUE; }
  BOOL IsPxyVisible() override { return shown; }
  BOOL HasVisibleStyle() override { return shown; }
  BOOL ShowPxy(int) override { return TRUE; }
  int GetPxyTextLength() override { return 0; }
  int GetPxyText(wchar_t*, int) override { return 0; }
  BOOL SetPxyText(const wchar_t*) override { return TRUE; }
  HDC GetPxyWindowDC() override { return nullptr; }
  int ReleasePxyDC(HDC) override { return 1; }
  void SetPxyFont(HFONT, BOOL) override {}
  BOOL InvalidatePxyRect(const RECT*, BOOL) override { return TRUE; }
  BOOL UpdatePxyWindow() override { return TRUE; }
  // The part rectangle: the window rectangle for every named part.
  int GetPartRect(int*, DWORD*, const wchar_t*, RECT* rect) override {
    *rect = window;
    return partCode;
  }

  // The host's command-UI answer.
  void OnPxyUpdateCmdUI(tagQVSCMDUI* record) override {
    if (host) host(record);
  }

  WORD PendingStateRefreshes() const { return m_nPendingLayouts; }

  RECT client{0, 0, 300, 200};
  RECT window{0, 0, 300, 200};
  BOOL shown = TRUE;
  int partCode = QVS_OK;
  int posts = 0;
  std::function<void(tagQVSCMDUI*)> host;

 private:
  static BOOL Give(RECT* out, const RECT& rect) {
    *out = rect;
    return TRUE;
  }
};

// A skin set, a stand-in proxy and the control instance of a window without
// a control definition. Instances made here are dropped at the end.
class ElementInstanceTest : public SkinSetTest {
 public:
  using Props = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

 protected:
  void TearDown() override {
    for (auto it = made.rbegin(); it != made.rend(); ++it) Drop(*it);
  }

  // A definition of the kind with the properties written (as the loader
  // writes them: scaled by the screen scale of the moment).
  template <class Def = CQVSDrawElement>
  Def* Define(const wchar_t* name, Props props, UINT type = QVS_OBJ_RECT) {
    Def* def;
    if constexpr (std::is_same_v<Def, CQVSDrawElementGroup>)
      def = new Def(0, &set);
    else
      def = new Def(type, 0, &set);
    def->SetNameText(name);
    def->SetIdText(name);
    for (const auto& [prop, value] : props) {
      // The loader reads "invisiblestate" straight into the definition.
      if (std::wstring_view(prop) == L"invisiblestate")
        def->m_dwInvisibleState = QvsParseStateList(value);
      else
        EXPECT_EQ(def->PutPropText(prop, value, L"API", nullptr), QVS_OK) << prop;
    }
    defs.emplace_back(def);
    return def;
  }
  CQVSDrawElementInst* Make(const wchar_t* name, Props props, CQVSDrawElementGroupInst* parent = nullptr) {
    auto* inst = new CQVSDrawElementInst(Define(name, props), nullptr, &ctrl);
    Adopt(inst, parent);
    return inst;
  }
  CQVSDrawElementGroupInst* MakeGroup(const wchar_t* name, Props props,
                                      CQVSDrawElementGroupInst* parent = nullptr) {
    auto* inst =
        new CQVSDrawElementGroupInst(Define<CQVSDrawElementGroup>(name, props), nullptr, &ctrl, nullptr);
    Adopt(inst, parent);
    return inst;
  }
  // Children join the group's child list in the order they are made.
  void Adopt(CQVSDrawElementInst* inst, CQVSDrawElementGroupInst* parent) {
    if (parent != nullptr) {
      inst->SetParent(parent);
      parent->Children().InsertInstance(std::unique_ptr<CQVSDrawElementInst>(inst), nullptr);
    } else {
      made.push_back(inst);
    }
  }
  // Leaves every list, then goes (a group takes its children with it).
  static void Drop(CQVSDrawElementInst* inst) {
    if (auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(inst)) {
      while (CQVListNode* node = group->Children().List(QVS_LIST_CHILD).GetTail())
        Drop(CQVSDrawElementInstPos::FromNode(node));
    }
    for (int list = 0; list < QVS_LIST_COUNT; ++list) inst->Node(static_cast<QVS_INSTLIST>(list)).Detach();
    delete inst;
  }

  StubPxy proxy{&set};
  CQVSCtrlInst ctrl{&proxy, nullptr};
  std::vector<std::unique_ptr<CQVSDrawElement>> defs;
  std::vector<CQVSDrawElementInst*> made;
};
