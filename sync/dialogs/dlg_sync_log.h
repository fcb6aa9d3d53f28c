// Dialog 4000 "数据同步...": starts a sync run one second after it opens,
// shows the run's display lines ("syncdisp") and status, and ends with OK and
// the run's result when the run ends.
//
// The listener notifications and the log callback come from other threads
// (the log callback under the log manager's lock): they never send to the
// window, they queue a copy of their text and post a message for the
// dialog's thread to show it. When the window goes (WM_NCDESTROY) the queue
// closes first, then removing the callback and the listener waits for any
// call still running into them.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/afx/afxwin.h"
#include "sync/manager/sync_listeners.h"

#define WM_SYNC_END_DIALOG (WM_USER + 200)
#define WM_SYNC_SHOW_LINES (WM_USER + 201)
#define WM_SYNC_SHOW_STATUS (WM_USER + 202)

class CDlgSyncLog : public CDialog, public CSyncEventListener {
 public:
  static constexpr UINT_PTR kStartTimer = 256;
  static constexpr UINT kStartDelayMs = 1000;
  // Longer display lines are not shown.
  static constexpr size_t kMaxLineLength = 10000;

  explicit CDlgSyncLog(DWORD flags, CWnd* pParent = nullptr);
  ~CDlgSyncLog() override;

  // The run's end result (0 until it ended).
  DWORD GetResult() const { return m_dwResult.load(); }

  void OnStartSync(int retries, int maxRetries) override;
  void OnWaitRetry(DWORD result, int retries, int maxRetries) override;
  void OnEndSync(DWORD result) override;

 protected:
  BOOL OnInitDialog() override;
  // Enter does not end the dialog: only the run's end does, with its result.
  void OnOK() override {}
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnNcDestroy();
  afx_msg LRESULT OnEndDialogMsg(WPARAM, LPARAM);
  afx_msg LRESULT OnShowLines(WPARAM, LPARAM);
  afx_msg LRESULT OnShowStatus(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  static int OnLog(void* self, char level, LPCWSTR module, const void* object, LPCWSTR function, int line,
                   LPCWSTR text);
  // Queues a copy for the dialog's thread; false once the window has gone.
  bool QueueLine(const CString& line);
  void QueueStatus(const CString& text);
  void AppendLine(const CString& line);

  const DWORD m_dwFlags;
  std::atomic<DWORD> m_dwResult{0};
  DWORD m_dwLogCallback = 0;

  std::mutex m_queueMutex;  // guards the queue below
  bool m_bQueueOpen = false;
  HWND m_hWndQueue = nullptr;
  std::vector<CString> m_lines;
  CString m_strStatus;
  bool m_bStatusQueued = false;
};
