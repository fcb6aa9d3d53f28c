// CDockablePane: a pane docked at a side of a feature-pack frame, with a
// caption above its one child window (which fills the rest).
#pragma once

#include "platform/afx/win/base_pane.h"
#include "platform/win/cstring.h"

class CDockablePane : public CBasePane {
  DECLARE_DYNAMIC(CDockablePane)

 public:
  CDockablePane() = default;

  using CBasePane::Create;
  // A pane of the given width docked at the right (or left) of pParentWnd.
  BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, int nWidth, UINT nID,
              DWORD dwAlignment = CBRS_ALIGN_RIGHT);
  const CString& GetCaption() const { return m_strCaption; }
  int GetThickness() const override { return m_nWidth; }
  // The caption strip in the pane's client coordinates.
  CRect GetCaptionRect() const;
  // The area the child window takes.
  CRect GetContentRect() const;

 protected:
  void DrawPane(CDC* pDC, const CRect& rcClient) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);

  DECLARE_MESSAGE_MAP()

 private:
  CString m_strCaption;
  int m_nWidth = 200;
};
