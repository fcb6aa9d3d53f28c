// CTrayWnd: the hidden window ("PELKCASHIER::TrayWnd") that hosts the till's
// notification-area icon. Its skin ("SystemTray") holds the tray control 199,
// which asks the window what to show: the log-in state as tip and icon.
#pragma once

#include "platform/afx/afxwin.h"
#include "platform/win/cstring.h"

struct QVSNMTRAYCTRL;

constexpr wchar_t PELK_TRAY_WND_CLASS[] = L"PELKCASHIER::TrayWnd";

class CTrayWnd : public CWnd {
 public:
  CTrayWnd() = default;
  ~CTrayWnd() override = default;

  // Registers the window class once (an existing registration counts as success).
  static BOOL RegisterClass();
  // The hidden top-level window; FALSE when it cannot be made.
  BOOL CreateTrayWindow();

  // The tray control (control 199), null before the window is made.
  void* GetTrayCtrl() const { return m_pTrayCtrl; }
  const CString& GetTip() const { return m_strTip; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  afx_msg void OnDestroy();
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

  // The answer to one notification of the tray control.
  LRESULT OnTrayNotify(QVSNMTRAYCTRL* record);
  // The main task's texts and icon from the log-in state.
  LRESULT FillMainTask(QVSNMTRAYCTRL* record);
  // The main window comes to the front.
  void RestoreMainWindow();

  void* m_pTrayCtrl = nullptr;  // a skin handle of this window's tray control
  CString m_strTitle;
  CString m_strTip;
  CString m_strBalloonText;
};
