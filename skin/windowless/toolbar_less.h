// CQVSToolLess: the engine's tool bar without a window of its own: the tool
// bars' core (CQVSToolbarCore) over the windowless base. It lives in the
// panel of its host window, whose children and skin hold the tab pages of
// its items; its notifications go to the host's callback or QVS_MSG_NOTIFY.
// It answers the left button only (a double click toggles the item without
// a notification of its own), and when the selected item goes it reports
// the removal (-805) before the new selection (-802).
#pragma once

#include <memory>

#include "skin/windowed/bars/toolbar_core.h"

constexpr int QVS_TYPE_TOOLLESS = 87;

class CQVSToolLess : public CQVSToolbarCore<CQVSWndless> {
 public:
  CQVSToolLess(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent);
  ~CQVSToolLess() override;

  // The windowless kinds table's constructor.
  static std::unique_ptr<CQVSWndless> CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id,
                                                 CQVSWndPxy* parent);

  // The bar's script object ("skinToolLess"), and its onchange on a selection change.
  int CreateDispatchPxy() override;
  void DispFireOnSelectChanged(const wchar_t* oldId, const wchar_t* newId) override;

  // The scroll parts are the arrows; other part names give an empty rectangle; 0.
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  void LayoutScrollBars() override { LayoutArrows(); }
  void CalcThumbRect(int /*bar*/, int /*position*/, RECT* /*thumb*/) override {}
  void UpdateScrollBars() override { CalcScrollBarOnContent(); }
  void OnContentSizeChanged() override;
  void OnShowChanged(BOOL visible) override;
  // Every scroll request moves the items along the bar.
  void Scroll(int bar, int code, int value) override;
  void ScrollContent(int bar, int code, int value) override { Scroll(bar, code, value); }
  void ScrollView(int bar, int code, int value) override { Scroll(bar, code, value); }
  void OnContentPositionChanged(const QVSINSTEVENT& event) override { OnContainerMoved(event); }
  // The wheel scrolls along the bar.
  BOOL OnOtherMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Not while the press that opened the overflow menu runs: the menu keeps the focus.
  BOOL IsFocusable() override { return !IsMenuPress() && CQVSToolbarCore<CQVSWndless>::IsFocusable(); }
  // 1 exactly when a live tab window of the selected item fills the tab area.
  BOOL GetExcludedRect(RECT* rect) override { return TabWindowCovers(rect, false); }

  HWND GetTabHostWnd() override { return m_hWnd; }
  // A page window is only searched for an item that names a tab element.
  bool TabWindowNeedsElement() const override { return true; }

 protected:
  SIZE GetContainerSize() const override { return m_szExtent; }
  std::unique_ptr<CQVSTBCtrlItem> NewItem(const wchar_t* id, CQVSDrawElement* itemTemplate,
                                          CQVSObject* itemSkin) override;
  bool SelectsBeforeDeleteNotify() const override { return false; }
  int DblClkCode(BOOL /*left*/) const override { return 0; }
  HWND GetMenuOwnerWnd() override { return GetNotifyWnd(); }
  // Handles from hosts are checked: one that names no item is refused.
  int UnknownTabItemCode() const override { return QVS_E_NOTFOUND; }
};
