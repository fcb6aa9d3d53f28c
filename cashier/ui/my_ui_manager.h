// The till's UI manager ("ui"): the gateway between the managers' threads and
// the GUI thread. It owns the hidden event window (also the mark that a copy
// of the till runs), runs every UI event through the UI state machine on the
// GUI thread, starts dialogs' transfer tasks with a completion message, hosts
// the update client and shows the floating message.
#pragma once

#include <memory>
#include <mutex>

#include "foundation/ui/ui_manager.h"
#include "platform/afx/afxwin.h"
#include "update/updcli.h"

class CMainWindow;
class CMatrixForm;
class CMainWindow;
class CDlgOrderMain;
class CTransferTask;
class CWndMyFloatMsg;
class CMyUIManager;

// The hidden window that receives WM_UI_EVENT; its class and title are both
// kUiEventWindowName.
class CUIEventWnd : public CWnd {
  friend class CMyUIManager;

 public:
  CUIEventWnd() = default;
  // Registers the window class once per process.
  static BOOL RegisterClass();
  // Creates the hidden WS_POPUP / WS_EX_TOOLWINDOW window; FALSE on failure.
  BOOL CreateEventWindow();

 protected:
  afx_msg LRESULT OnUiEvent(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CMyUIManager* m_pManager = nullptr;  // runs the events; set by the manager that owns the window
};

inline constexpr wchar_t kUiEventWindowName[] = L"PELKCASHIER::UIEventWnd";

class CMyUIManager : public CUIManager {
  DECLARE_DYNCREATE(CMyUIManager)

 public:
  CMyUIManager();
  ~CMyUIManager() override;

  // The process's UI manager (the CUIManager instance when it is ours), or null.
  static CMyUIManager* GetInstance();

  DWORD Initialize() override;
  DWORD Startup() override;  // 16 when another copy runs or the window cannot be made
  void Shutdown() override;
  void Cleanup() override;
  DWORD ReceiveEvent(CEventData* pEvent) override;
  DWORD ExecuteMatrix(CEventData* pEvent) override;

  void ShowFloatMsg(LPCWSTR lpszMsg, BOOL bAutoHide, BOOL bHideOnLeave) override;
  void HideFloatMsg() override;
  // "5.1.262".
  virtual LPCWSTR GetVersionText(CString& text);

  // The main window, cached from the application's main window on first use.
  CMainWindow* GetMainDlg();
  CDlgOrderMain* GetOrderView();
  HWND GetEventWindow() const;
  CMatrixForm* GetFormMatrix() const { return m_pMatrix.get(); }

  // Starts a dialog's cloud call: manual start, priority 1, notify target
  // (UI kind, 6, hwnd, data). 0 or the transfer manager's code.
  DWORD StartTransferTask(CTransferTask* pTask, HWND hwnd, LONG lData);
  // The update check against update.cashierUrl; callback null: the manager's
  // own. 0 once the check runs (its outcome comes to the callback), 37 when
  // the update client refused to start it.
  DWORD CheckUpdate(::UPCEventCallback callback, void* userData);
  void PromptClose();
  DWORD PostQuit();
  // Logs out (when needed) and ends the main window's loop; FALSE when a view refused.
  BOOL DoQuit();

  // Notifications from other managers' threads; each only posts or logs.
  DWORD OrderNotifyRecvOnline(UINT oid);
  DWORD MsvrNotifyLoginResult(DWORD result, LPCWSTR message);
  DWORD MsvrNotifyLogoutResult(DWORD result, LPCWSTR message);
  void MsvrNotifyUpdateState(int state);
  void MsvrNotifyDisconnect(int reason);
  void MsvrNotifyForceLogout(LPCWSTR message);
  void NotifyReceiveChat(LPCWSTR messageId);

  // The manager's own update callback (event->userData: the UI manager).
  static int32_t UPCEventCallback(UPCEVENT* event);

  // The build number the till gives the update client.
  static constexpr UINT kBuildNumber = 262;

 protected:
  CMatrix* GetMatrix() override;

 private:
  // Hooks up the update client (Initialize).
  void InitUpdateClient();
  // Destroys the window's UI events still queued, without running them (Shutdown).
  void DropQueuedEvents(HWND hwnd);

  CUIEventWnd m_wndEvent;
  // The event window's handle as other threads see it: set once the window
  // exists, cleared before it goes, so no event is posted into a dying window.
  mutable std::mutex m_windowMutex;
  HWND m_hEventWnd = nullptr;
  std::unique_ptr<CMatrixForm> m_pMatrix;
  CMainWindow* m_pMainDlg = nullptr;  // the application's main window; not owned
};

// The main window of the running till, through the UI manager (null without
// either).
CMainWindow* MainDlg();

// The update client's callbacks (the manager's own, below, and the two
// of the main window and the about box; every box has the caption
// "自动更新" and no owner). They run on a worker thread of the file-transfer
// library; event->userData is the UI manager, the main window (CMainWindow*)
// or the about box (as its CWnd*).
int32_t DlgMainCheckUpdateEventCallback(UPCEVENT* event);
int32_t AboutCheckUpdateCallback(UPCEVENT* event);
