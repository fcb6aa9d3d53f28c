// CMFCMenuBar: a frame's menu bar drawn by a pane of its own instead of the
// window's non-client menu: the top items of a menu side by side; a click or
// Alt and an item's underlined letter opens the item's popup below it, whose
// commands go to the frame.
#pragma once

#include <vector>

#include "platform/afx/win/base_pane.h"
#include "platform/win/cstring.h"

#define AFX_IDW_MENUBAR 0xE81A

class CMFCMenuBar : public CBasePane {
  DECLARE_DYNAMIC(CMFCMenuBar)

 public:
  CMFCMenuBar() = default;
  ~CMFCMenuBar() override;

  using CBasePane::Create;
  BOOL Create(CWnd* pParentWnd, UINT nID = AFX_IDW_MENUBAR);
  // Takes the menu (destroyed with the bar).
  void CreateFromMenu(HMENU hMenu);
  HMENU GetHMenu() const { return m_hMenu; }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  // An item's rectangle in the bar's client coordinates; empty when out of range.
  CRect GetItemRect(int nIndex) const;
  // The item whose mnemonic letter is ch (either case); -1 when none.
  int FindMnemonic(wchar_t ch) const;
  // Opens the item's popup below it and tracks it until a command or a cancel.
  void TrackItem(int nIndex);

  int GetThickness() const override;

 protected:
  void DrawPane(CDC* pDC, const CRect& rcClient) override;
  int HitTest(CPoint point) const;

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();

  DECLARE_MESSAGE_MAP()

 private:
  struct Item {
    CString text;
    int left = 0;
    int width = 0;
  };
  void Layout();
  int PressedItemAfterMenu(int nClosed) const;

  HMENU m_hMenu = nullptr;
  std::vector<Item> m_items;
  int m_nHot = -1;
  int m_nOpen = -1;
  bool m_bTrackingLeave = false;
};
