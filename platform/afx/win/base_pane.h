// CBasePane: a bar or pane of a feature-pack frame, a child window of the
// frame docked at one of its edges. The frame asks each visible pane for its
// size along that edge and lays the panes out around the view; each draws
// itself in the current look's colours.
#pragma once

#include "platform/afx/win/dc.h"
#include "platform/afx/win/wnd.h"

// Where a pane docks (the alignment bits of control bars).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L

class CBasePane : public CWnd {
  DECLARE_DYNAMIC(CBasePane)

 public:
  // A child of pParent with control id nID, shown unless bVisible is FALSE.
  BOOL CreatePane(CWnd* pParent, UINT nID, DWORD dwAlignment, BOOL bVisible = TRUE);
  DWORD GetAlignment() const { return m_dwAlignment; }
  // The pane's thickness across its edge (height for top and bottom panes,
  // width for side panes), in pixels.
  virtual int GetThickness() const = 0;
  // Shows or hides the pane and lays its frame out again.
  void ShowPane(BOOL bShow);
  BOOL IsPaneVisible() const;

 protected:
  CBasePane() = default;
  // The body in the current look; the default fills it with the bar face.
  virtual void DrawPane(CDC* pDC, const CRect& rcClient);
  // Layout metrics follow the dialog font.
  static int FontHeight();
  // For bars of items: sets the lit item `hot` to nItem (-1: none), repainting
  // when it changes.
  void SetHotItem(int& hot, int nItem);
  // Asks, once per stay of the mouse, for the WM_MOUSELEAVE that unlights.
  void TrackMouseLeave(bool& bTracking);

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

  DWORD m_dwAlignment = CBRS_ALIGN_TOP;

  DECLARE_MESSAGE_MAP()
};

namespace afx {
// The window class of panes (no background brush: panes paint every pixel).
LPCWSTR PaneClass();
// The dialog font that bars and panes write in.
HFONT PaneFont();
}  // namespace afx
