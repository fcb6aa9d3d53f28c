// CFrameWndEx: a feature-pack frame. Its menu bar, tool bar, status bar and
// docked panes are panes of its own (CBasePane), laid out around the view:
// top panes in the order added, then bottom ones, then side ones; the view
// takes the rest. A pane's control id is also the command that shows or hides
// it. Key chords (Ctrl+letter) and Alt with a menu letter reach the commands
// and the menu bar before the focus window sees them.
#pragma once

#include <vector>

#include "platform/afx/win/base_pane.h"
#include "platform/afx/win/frame_wnd.h"

class CMFCMenuBar;

// A key chord of the frame: virtual key with Ctrl (and Shift when bShift).
struct AFX_FRAME_ACCEL {
  WORD vk;
  BOOL bShift;
  UINT nID;
};

class CFrameWndEx : public CFrameWnd {
  DECLARE_DYNCREATE(CFrameWndEx)

 public:
  CFrameWndEx() = default;

  // Panes take part in the layout from now on (the frame does not own them).
  void AddPane(CBasePane* pPane);
  // The menu bar takes the window's menu off the non-client area.
  void SetMenuBar(CMFCMenuBar* pMenuBar);
  CMFCMenuBar* GetMenuBar() const { return m_pMenuBar; }
  void SetAccelerators(const AFX_FRAME_ACCEL* pAccels, int nCount);
  // The pane with the control id; null when none.
  CBasePane* FindPane(UINT nID) const;

  void RecalcLayout(BOOL bNotify = TRUE) override;
  // The preview takes the whole client area: the panes hide while it shows.
  void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // After the frame's own routing: a pane's id shows or hides it.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The gap between the view and the panes, in the look's frame colour.
  static constexpr int kDockGap = 3;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnDestroy();

  std::vector<CBasePane*> m_panes;
  CMFCMenuBar* m_pMenuBar = nullptr;
  std::vector<AFX_FRAME_ACCEL> m_accels;
  std::vector<CBasePane*> m_hiddenForPreview;

  DECLARE_MESSAGE_MAP()
};
