// Floating windows: a borderless topmost panel that shows and hides itself on
// timers and when the mouse leaves it, and the message panel centred over the
// main window that hides itself after a few seconds.
#pragma once

#include "platform/afx/afxwin.h"

class CWndFloatPanel : public CWnd {
  DECLARE_DYNAMIC(CWndFloatPanel)

 public:
  CWndFloatPanel();

  using CWnd::Create;
  // Registers the window class once per process and creates the hidden panel.
  BOOL Create();
  // Shows the panel at the screen point now, or after the show delay.
  void Show(POINT pt, BOOL bDelay);
  // Hides the panel now, or after the hide delay.
  void Hide(BOOL bDelay);
  void SetDelayShowTime(UINT nMilliseconds) { m_nShowDelay = nMilliseconds; }
  void SetDelayHideTime(UINT nMilliseconds) { m_nHideDelay = nMilliseconds; }
  void GetSize(SIZE& size) const;
  void KillShowTimer();
  void KillHideTimer();

  // Fills and sizes the panel before every show.
  virtual void LoadData() {}

  BOOL PreTranslateMessage(MSG* pMsg) override;

  static constexpr UINT_PTR kShowTimer = 1;
  static constexpr UINT_PTR kHideTimer = 2;

 protected:
  void ShowContent();
  void HideNow();

  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  POINT m_ptShow{0, 0};
  UINT_PTR m_nShowTimer = 0;
  UINT m_nShowDelay = 500;
  UINT_PTR m_nHideTimer = 0;
  UINT m_nHideDelay = 500;
  BOOL m_bTracking = FALSE;
  BOOL m_bHideOnLeave = FALSE;
};

class CWndFloatMsg : public CWndFloatPanel {
  DECLARE_DYNAMIC(CWndFloatMsg)

 public:
  CWndFloatMsg();

  // Lays out a new text before it is shown; the cashier's window draws it.
  virtual void UpdateMessage(LPCWSTR lpszMsg);
  // Shows the text centred over the main window (the desktop without one);
  // with bAutoHide it hides itself after the hide delay.
  virtual void Show(LPCWSTR lpszMsg, BOOL bAutoHide, BOOL bHideOnLeave);
  using CWndFloatPanel::Show;

  const CString& GetMessage() const { return m_strMsg; }

 protected:
  CString m_strMsg;
};
