// CQVSComboListBox: the drop-down list of the engine's combo box
// ("QVS_COMBOLISTBOX", control type 53), a list box made as a hidden
// top-level tool window. While shown it holds the mouse and the engine's
// focus: the item under the mouse is selected as it moves (hot tracking), a
// press on an item selects it, a press outside the window cancels, and the
// release on an item ends the choice. Its notifications go to the combo box.
#pragma once

#include <memory>

#include "skin/windowed/lists/listbox_wnd.h"

class CQVSComboListBox : public CQVSListBox {
 public:
  // autoListWidth: the combo box's "autolistwidth" (the items' layout takes
  // the width of its content).
  CQVSComboListBox(CQVSSet* set, BOOL autoListWidth, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSComboListBox() override;

  // Registers "QVS_COMBOLISTBOX" as the engine's classes are (nothing when
  // it exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_COMBOLISTBOX" window, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_COMBOLISTBOX"; }
  int GetCtrlType() override { return QVS_TYPE_COMBOLISTBOX; }
  // The control base's creation as a pop-up tool window (WS_CHILD and
  // WS_VISIBLE taken away).
  int Create(CQVSSet* set, const wchar_t* pxyId, const wchar_t* skinName, const wchar_t* windowName,
             DWORD style, DWORD exStyle, const RECT* rect, HWND parent, HMENU menuOrId) override;
  // The content size is the size of the items' layout.
  void CalcContentSize() override;
  void OnScrollBarsChanged(BOOL hadHBar, BOOL hadVBar) override;
  LRESULT OnPxyMouseMove(int x, int y) override;
  LRESULT OnPxyLButtonDown(int x, int y) override;
  BOOL OnShowWindow(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Selects, without notification, the first item from `start` (wrapping;
  // -1 the first) whose text contains the text; its index, or -1.
  int SelectString(const wchar_t* text, int start);
  // The size of the items' layout.
  SIZE LayoutSize();

 protected:
  void PrepareItemLayout(CQVSDrawElement* def) override;

 private:
  // Whether a skin point lies inside the list's window.
  bool InsideWindow(int x, int y);

  BOOL m_bAutoListWidth;
  POINT m_ptLastMove{-1, -1};
};
