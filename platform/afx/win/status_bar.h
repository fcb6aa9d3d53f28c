// CMFCStatusBar: a frame's status bar drawn by a pane of its own: text panes
// side by side, the first one taking the width the others leave.
#pragma once

#include <vector>

#include "platform/afx/win/base_pane.h"
#include "platform/win/cstring.h"

#define AFX_IDW_STATUS_BAR 0xE801
#define ID_VIEW_STATUS_BAR 0xE801

class CMFCStatusBar : public CBasePane {
  DECLARE_DYNAMIC(CMFCStatusBar)

 public:
  CMFCStatusBar() = default;

  using CBasePane::Create;
  BOOL Create(CWnd* pParentWnd, UINT nID = AFX_IDW_STATUS_BAR);
  // nCount panes; the texts of ids found as string resources, else empty.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  BOOL SetPaneText(int nIndex, LPCWSTR lpszNewText);
  CString GetPaneText(int nIndex) const;
  // In the bar's client coordinates; empty when out of range.
  CRect GetItemRect(int nIndex) const;

  int GetThickness() const override;

 protected:
  void DrawPane(CDC* pDC, const CRect& rcClient) override;

  DECLARE_MESSAGE_MAP()

 private:
  struct Pane {
    UINT id = 0;
    CString text;
  };
  std::vector<Pane> m_panes;
};
