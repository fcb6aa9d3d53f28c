// CQVSTabCtrl: the engine's tab window ("QVS_TAB"), a tool bar that always
// works in tab mode. The selected tab shows its content (a child window of
// the tab control's parent, an element of the parent window's skin, or an
// element inside a windowless control of the parent) in the tab area, a
// rectangle given by the skin; the other tabs' contents are hidden.
#pragma once

#include <memory>

#include "skin/windowed/bars/toolbar_wnd.h"

constexpr int QVS_TYPE_TABCTRL = 85;

class CQVSTabCtrl : public CQVSToolbarCtrl {
 public:
  CQVSTabCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSTabCtrl() override;

  // The control of a "QVS_TAB" window (the kinds table's constructor).
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  // Registers "QVS_TAB" once; 1 when it exists or was registered, else 0 (logged).
  static BOOL RegisterClassW();

  const wchar_t* GetWindowClassName() override { return L"QVS_TAB"; }
  int GetCtrlType() override { return QVS_TYPE_TABCTRL; }
  // Tab mode first, then the tool bar's set-up.
  void OnInitSkin() override;
  // Recomputes the tab area and shows the selected tab in it.
  void CalcTabArea() override;
  // The tool bar's, cut at the tab area (the strip only).
  void GetContentRectNoArrows(RECT* rect) override;
  void OnAreaMoved(const RECT& oldArea, const RECT& newArea, BOOL movedOnly) override;
  // A window that only moves keeps its view: the tab area follows the move here.
  BOOL OnWindowPosChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
