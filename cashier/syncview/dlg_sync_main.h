// The sync view (view 10 of the main window, template 154, skin
// "DlgSyncMain"): starts a cloud sync by hand, shows the run's status, the
// times of the last and the next automatic sync, and the sync engine's
// display lines ("syncdisp") in its log pane.
//
// The sync engine tells its listeners on the thread that moves the run, and
// the log callback runs on whichever thread writes the line (under the log
// manager's lock). Neither touches the window: each queues what it has to
// show and posts one message, and the view's thread writes the elements, the
// pane and re-reads the cashier. The queue closes when the window goes, so
// late callbacks fall on nothing.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "cashier/base/dlg_main_panel.h"
#include "platform/afx/win/ctrl_standard.h"
#include "sync/manager/sync_listeners.h"

// Posted to the view when the first item enters an empty queue.
#define WM_SYNC_VIEW_SHOW (WM_USER + 210)

class CDlgSyncMain : public CDlgMainPanel, public CSyncEventListener {
  DECLARE_DYNCREATE(CDlgSyncMain)

 public:
  enum { IDD = 154 };
  // The steps a run started by hand goes through.
  static constexpr DWORD kSyncSteps = 0xADF39;
  // Refreshes the last and next sync times while the view is current.
  static constexpr UINT_PTR kTimeTimer = 1;
  static constexpr UINT kTimeElapseMs = 5000;
  // Longer display lines are not shown.
  static constexpr size_t kMaxLineLength = 10000;

  CDlgSyncMain();
  ~CDlgSyncMain() override;

  void OnLogin() override;
  BOOL CanLogout() override;
  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;

  void OnStartSync(int retries, int maxRetries) override;
  void OnWaitRetry(DWORD result, int retries, int maxRetries) override;
  void OnEndSync(DWORD result) override;

  // The result of the last run that ended (0 while a run started here is going).
  DWORD GetLastResult() const { return m_dwLastResult.load(); }
  DWORD GetLogCallbackId() const { return m_dwLogCallback; }
  CEdit& GetLogPane() { return m_log; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override {}
  void OnCancel() override {}

  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnNcDestroy();
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShowQueued(WPARAM wParam, LPARAM lParam);
  afx_msg void OnStartCommand();
  afx_msg void OnUpdateStartCommand(CCmdUI* pCmdUI);
  afx_msg void OnStopCommand();
  afx_msg void OnUpdateStopCommand(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  // One thing for the view's thread to show, in the order it happened.
  struct ShowItem {
    enum Kind { kStatus, kClearLog, kLine, kEnded } kind;
    CString text;
  };

  static int OnLog(void* self, char level, LPCWSTR module, const void* object, LPCWSTR function, int line,
                   LPCWSTR text);
  // Queues the item and posts the message when the queue was empty; false
  // once the window has gone.
  bool Queue(ShowItem item);
  void RemoveLogCallback();
  void UpdateSyncTimes();
  void SetElementText(LPCWSTR path, LPCWSTR text);
  void AppendLine(const CString& line);

  CEdit m_log;
  std::atomic<DWORD> m_dwLastResult{0};
  DWORD m_dwLogCallback = 0;  // the view's thread only

  std::mutex m_queueMutex;  // guards the queue below
  bool m_bQueueOpen = false;
  HWND m_hWndQueue = nullptr;
  std::vector<ShowItem> m_queue;
};
