// CQVSToolbarCtrl: the engine's tool-bar window ("QVS_TOOLBAR"): the tool
// bars' core (CQVSToolbarCore) over the base of the engine's control windows.
// It reports to its owner with WM_NOTIFY records (QVSNMTOOLBAR), answers
// both mouse buttons (clicks and double clicks of either are reported) and
// scrolls with the wheel.
#pragma once

#include <memory>

#include "skin/windowed/bars/toolbar_core.h"

constexpr int QVS_TYPE_TOOLBARCTRL = 87;

class CQVSToolbarCtrl : public CQVSToolbarCore<CQVSCtrlBase> {
 public:
  CQVSToolbarCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSToolbarCtrl() override;

  // The control of a "QVS_TOOLBAR" window (the kinds table's constructor).
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  // Registers "QVS_TOOLBAR" once; 1 when it exists or was registered, else 0 (logged).
  static BOOL RegisterClassW();

  using CQVSCtrlBase::RequestRelayout;
  using CQVSToolbarCore<CQVSCtrlBase>::RequestRelayout;
  void RelayoutOnContentChanged() override;
  void CalcScrollBarOnView() override { CalcScrollBarOnContent(); }
  void CalcScrollBarRealtime() override { CalcScrollBarOnContent(); }
  void GetThumbRect(int /*bar*/, int /*position*/, RECT* /*thumb*/) override {}
  void LayoutScrollBars(int /*unused*/) override { LayoutArrows(); }
  void OnPxyScroll(int bar, int code, int value) override;
  void ScrollContent(int bar, int /*code*/, int position) override { SetScrollPos(bar, position); }
  void ScrollView(int bar, int /*code*/, int position) override { SetScrollPos(bar, position); }
  void ScrollPosition(int bar, int /*code*/, int position) override { SetScrollPos(bar, position); }
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  void OnPxyInstPositionChanged(const QVSINSTEVENT& event) override { OnContainerMoved(event); }

  const wchar_t* GetWindowClassName() override { return L"QVS_TOOLBAR"; }
  int GetCtrlType() override { return QVS_TYPE_TOOLBARCTRL; }
  // The bar's script object ("skinToolbar"), and its onchange on a selection change.
  int CreateDispatchPxy() override;
  void DispFireOnSelectChanged(const wchar_t* oldId, const wchar_t* newId) override;
  BOOL GetExcludedRect(RECT* rect) override { return TabWindowCovers(rect, true); }
  BOOL OnShowWindow(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnMouseWheel(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT OnPxyRButtonDown(int x, int y) override { return ButtonDown(FALSE, x, y); }
  LRESULT OnPxyRButtonUp(int x, int y) override { return ButtonUp(FALSE, x, y); }
  LRESULT OnPxyRButtonDblClk(int x, int y) override { return ButtonDblClk(FALSE, x, y); }

  // Tab pages are children of the bar's parent window; any item may name one.
  HWND GetTabHostWnd() override { return ::GetParent(m_hWnd); }
  bool TabWindowNeedsElement() const override { return false; }

 protected:
  SIZE GetContainerSize() const override { return m_szContentInst; }
  std::unique_ptr<CQVSTBCtrlItem> NewItem(const wchar_t* id, CQVSDrawElement* itemTemplate,
                                          CQVSObject* itemSkin) override;
};
