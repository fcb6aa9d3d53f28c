// The till's main window (template 102, skin window "main"): the log-in panel
// and the working area with its ten views, the status bar and clock, log-in
// and log-out (locally, else through the cloud), the message-server log-in,
// settings, the update check and the about box.
#pragma once

#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/win/dialog_ex.h"

class CDlgMainPanel;
class CDlgOrderMain;
class CDlgOrderPay;
class COrder;

// Posted to itself after a size change: the current view is placed in the
// panel once the skin has laid the panel out.
constexpr UINT WM_PLACE_VIEW = WM_APP + 1;

class CPelkCashierDlg : public CDialogEx {
 public:
  explicit CPelkCashierDlg(CWnd* pParent = nullptr);
  ~CPelkCashierDlg() override;

  enum { IDD = 102 };

  // Shows the view of that type and returns it; null when it cannot be shown
  // (no class for the row, no logged-in cashier, or a right the cashier lacks).
  CDlgMainPanel* ChangeView(int nViewType);
  // The view of that type, created hidden when needed; null as ChangeView.
  CDlgMainPanel* GetView(int nViewType);
  int GetCurrentViewType() const { return m_nCurViewType; }
  CDlgMainPanel* GetCurrentView() const { return m_pCurView; }
  CDlgOrderMain* GetOrderView() const { return m_pOrderView; }
  CDlgOrderPay* GetPayView() const { return m_pPayView; }

  BOOL IsLoggedIn() const { return m_bLogin; }
  BOOL IsAuthenticating() const { return m_bAuthenticating; }
  const CBusiness& GetBusiness() const { return m_business; }
  const CStation& GetStation() const { return m_station; }
  const CCashier& GetCashier() const { return m_cashier; }
  const CUser& GetUser() const { return m_user; }

  // 1 when the settings password was entered correctly; 0 when none is set
  // or it was not confirmed.
  int CheckSetPassword();
  // 6 without a cashier; else re-reads the cashier and runs OnLoadCashier.
  DWORD ReloadCashier();
  // TRUE when the cashier is logged out (every view agreed).
  BOOL Logout();
  void UpdateMsvrStatus();
  void ShowOnlineOrder(COrder* pOrder);
  void UpdateStatusBar();
  void UpdateWindowTitle();

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnDestroy();
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnPlaceView(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLogin();
  afx_msg void OnUpdateLogin(CCmdUI* pCmdUI);
  afx_msg void OnLogout();
  afx_msg void OnUpdateLogout(CCmdUI* pCmdUI);
  afx_msg void OnSettings();
  afx_msg void OnUpdateSettings(CCmdUI* pCmdUI);
  afx_msg void OnPromptClose();
  afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
  afx_msg void OnCheckUpdate();
  afx_msg void OnViewCommand(UINT nID);
  afx_msg void OnUpdateViewCommand(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  // Opening and loading (pelk_cashier_dlg_load.cpp).
  void LoadBusiness();
  void ReloadBusiness();
  void UpdateBusinessInfo();
  // 0 when the station and the cashier were loaded (after the wizard if needed);
  // otherwise the window has been ended with IDCANCEL.
  DWORD LoadStationCashier();
  // The cashier of the where mask, with its settings password from the credential store.
  DWORD ReadCashier(CCashier& cashier);
  void OnLoadCashier();
  void UpdateLoginPanel();

  // Log-in and log-out (pelk_cashier_dlg_login.cpp).
  void Login();
  void OnLoginSuccess(LPCWSTR lpszName, LPCWSTR lpszPassword);
  // FALSE when a created view refuses the log-out (it has shown why).
  BOOL CanViewsLogout();
  DWORD MsvrLogin();
  void MsvrLogout();

  // Views (pelk_cashier_dlg_views.cpp).
  void UpdatePanelRect();
  CDlgMainPanel* CreateView(int nViewType);
  // FALSE (with a floating message when bTell) when the view may not be opened now.
  BOOL CanOpenView(int nViewType, BOOL bTell);
  void DestroyViews();

  // Skin elements of this window.
  void SetElementText(LPCWSTR lpszPath, LPCWSTR lpszText, BOOL bRedraw = FALSE);
  void ShowElement(LPCWSTR lpszPath, BOOL bVisible);
  // The clock (pelk_cashier_dlg_status.cpp).
  void UpdateClock();

  HICON m_hIcon = nullptr;
  BOOL m_bLogin = FALSE;
  BOOL m_bAuthenticating = FALSE;
  CBusiness m_business;
  CStation m_station;
  CCashier m_cashier;
  CUser m_user;
  RECT m_rcPanel{0, 0, 0, 0};
  int m_nCurViewType = 0;
  CDlgMainPanel* m_pCurView = nullptr;
  // Set once the order entry and payment views are built into the till (their
  // classes give the type); until then null.
  CDlgOrderMain* m_pOrderView = nullptr;
  CDlgOrderPay* m_pPayView = nullptr;
};

// The about box (template 100, skin window "DlgAbout").
class CAboutDlg : public CDialogEx {
 public:
  CAboutDlg();
  enum { IDD = 100 };

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnCheckUpdate();
  DECLARE_MESSAGE_MAP()
};

// The close prompt (template 177, skin window "DlgPromptClose"): OK quits, Cancel minimises.
class CDlgPromptClose : public CDialogEx {
 public:
  explicit CDlgPromptClose(CWnd* pParent = nullptr);
  enum { IDD = 177 };

 protected:
  BOOL OnInitDialog() override;
};
