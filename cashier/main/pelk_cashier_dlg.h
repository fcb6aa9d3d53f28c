// The till's main window (template 102, skin window "main"): the log-in panel
// and the working area with its ten views, the status bar and clock, log-in
// and log-out (locally, else through the cloud), the message-server log-in,
// settings, the update check and the about box.
#pragma once

#include <memory>

#include "cashier/base/dlg_main_panel.h"
#include "cashier/base/main_window.h"
#include "cashier/base/view_types.h"
#include "cashier/ui/close_prompt.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/win/dialog_ex.h"

class CDlgOrderMain;
class CDlgOrderPay;
class COrder;

// Posted to itself after a size change: the current view is placed in the
// panel once the skin has laid the panel out.
constexpr UINT WM_PLACE_VIEW = WM_APP + 1;

class CPelkCashierDlg : public CMainWindow {
 public:
  explicit CPelkCashierDlg(CWnd* pParent = nullptr);
  ~CPelkCashierDlg() override;

  enum { IDD = 102 };

  CDlgMainPanel* ChangeView(int nViewType) override;
  CDlgMainPanel* GetView(int nViewType) override;
  int CheckSetPassword() override;
  DWORD ReloadCashier() override;
  BOOL Logout() override;
  void UpdateMsvrStatus() override;
  void ShowOnlineOrder(COrder* pOrder) override;
  void UpdateStatusBar() override;
  void UpdateWindowTitle() override;
  void OpenOrderInOrderView(UINT orderId) override;
  void PayOrderInPayView(UINT orderId) override;
  // The view of that type when it has been made, else null (none is made here).
  CDlgMainPanel* FindMadeView(int nViewType) const;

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
  void OnLoadCashier();
  void UpdateLoginPanel();

  // Log-in and log-out (pelk_cashier_dlg_login.cpp).
  void Login();
  // The user logs in as the session's salesperson (read again from the local database).
  DWORD TakeSaler(UINT userId);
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
  RECT m_rcPanel{0, 0, 0, 0};
  // The views made so far, row t-1 for type t: child windows of this window,
  // made on first use and kept until it goes.
  std::unique_ptr<CDlgMainPanel> m_views[VIEW_COUNT];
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
