// CMFCToolBar: a frame's tool bar drawn by a pane of its own: a row of
// command buttons (and separators) whose states follow the commands' update
// handlers at idle time; a click sends the command to the frame.
#pragma once

#include <vector>

#include "platform/afx/win/base_pane.h"
#include "platform/win/cstring.h"

#define AFX_IDW_TOOLBAR 0xE800
#define ID_VIEW_TOOLBAR 0xE800

struct AFX_TOOLBAR_BUTTON {
  UINT nID;  // 0: a separator
  LPCWSTR lpszText;
};

class CMFCToolBar : public CBasePane {
  DECLARE_DYNAMIC(CMFCToolBar)

 public:
  CMFCToolBar() = default;

  using CBasePane::Create;
  BOOL Create(CWnd* pParentWnd, UINT nID = AFX_IDW_TOOLBAR);
  void SetButtons(const AFX_TOOLBAR_BUTTON* pButtons, int nCount);
  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  UINT GetItemID(int nIndex) const;
  // The button's rectangle in the bar's client coordinates; empty when out of range.
  CRect GetItemRect(int nIndex) const;
  // -1 when no button has the command.
  int CommandToIndex(UINT nID) const;
  BOOL IsButtonEnabled(int nIndex) const;
  BOOL IsButtonChecked(int nIndex) const;
  // Brings the buttons up to date through pTarget's handlers; buttons of
  // commands nobody handles are disabled when bDisableIfNoHndler.
  void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  int GetThickness() const override;

 protected:
  void DrawPane(CDC* pDC, const CRect& rcClient) override;
  int HitTest(CPoint point) const;

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  friend class CToolCmdUI;
  struct Button {
    UINT id = 0;
    CString text;
    int left = 0;
    int width = 0;
    bool enabled = true;
    bool checked = false;
  };
  std::vector<Button> m_buttons;
  int m_nHot = -1;
  int m_nPressed = -1;
  bool m_bTrackingLeave = false;
};
