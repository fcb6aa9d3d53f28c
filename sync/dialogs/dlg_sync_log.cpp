/*
 * Shows the progress of a sync run in a dialog and closes it when the run ends. A short timer
 * started in OnInitDialog calls StartSync. From then on the log callback and the sync events do
 * not touch the controls: they put lines and status text into members guarded by m_queueMutex and
 * post a message. The message handlers then take the text out and update the controls on the
 * window's own thread. The queue accepts text only between OnInitDialog and OnNcDestroy.
 */
#include "sync/dialogs/dlg_sync_log.h"

#include <cwchar>

#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_log.h"
#include "sync/dialogs/sync_dialog_resources.h"
#include "sync/manager/sync_manager.h"

BEGIN_MESSAGE_MAP(CDlgSyncLog, CDialog)
ON_WM_TIMER()
ON_WM_NCDESTROY()
ON_MESSAGE(WM_SYNC_END_DIALOG, OnEndDialogMsg)
ON_MESSAGE(WM_SYNC_SHOW_LINES, OnShowLines)
ON_MESSAGE(WM_SYNC_SHOW_STATUS, OnShowStatus)
END_MESSAGE_MAP()

CDlgSyncLog::CDlgSyncLog(DWORD flags, CWnd* pParent) : CDialog(), m_dwFlags(flags) {
  m_pParentWnd = pParent;
  m_lpDialogTemplate = PelkSyncDialogTemplate(IDD_SYNC_LOG);
}

// Covers a callback that OnNcDestroy has not removed; a zero m_dwLogCallback marks it as already
// gone.
CDlgSyncLog::~CDlgSyncLog() {
  if (m_dwLogCallback != 0) {
    if (CLogManager* log = CLogManager::GetInstance()) log->RemoveLogCallback(m_dwLogCallback);
    m_dwLogCallback = 0;
  }
  UnregisterSyncEventListener();
}

BOOL CDlgSyncLog::OnInitDialog() {
  CDialog::OnInitDialog();
  RegisterSyncEventListener();
  // Zero asks for the largest limit an edit control allows, not for an empty one.
  SendDlgItemMessage(IDC_SYNC_LOG, EM_LIMITTEXT, 0, 0);
  {
    std::lock_guard<std::mutex> guard(m_queueMutex);
    // Opened before the log callback is added, because QueueLine drops lines while the queue is
    // closed.
    m_bQueueOpen = true;
    m_hWndQueue = m_hWnd;
  }
  if (CLogManager* log = CLogManager::GetInstance())
    m_dwLogCallback = log->AddLogCallback(&CDlgSyncLog::OnLog, this);
  SetTimer(kStartTimer, kStartDelayMs);
  return TRUE;
}

void CDlgSyncLog::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kStartTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  // A window timer repeats until killed, and the run must be started once only.
  KillTimer(kStartTimer);
  // Reset before StartSync, since a later reset could wipe a result that OnEndSync has already
  // stored.
  m_dwResult = 0;
  CSyncManager* sync = CSyncManager::GetInstance();
  const DWORD ret = sync ? sync->StartSync(m_dwFlags) : RESULT_INTERNAL_ERROR;
  // A run already active ends in its own time and tells this dialog; a start
  // refused for want of a business makes no run and would leave the dialog
  // waiting for nothing.
  if (!sync || ret == RESULT_INVALID_PARAM) {
    m_dwResult = ret;
    EndDialog(IDOK);
  }
}

void CDlgSyncLog::OnNcDestroy() {
  {
    // Closing the queue under the lock keeps callbacks from posting to a destroyed window. The
    // guard ends before the callback is removed, so a line being logged meanwhile can still take
    // the mutex and find the queue closed.
    std::lock_guard<std::mutex> guard(m_queueMutex);
    m_bQueueOpen = false;
    m_hWndQueue = nullptr;
    m_lines.clear();
    m_bStatusQueued = false;
  }
  if (m_dwLogCallback != 0) {
    if (CLogManager* log = CLogManager::GetInstance()) log->RemoveLogCallback(m_dwLogCallback);
    m_dwLogCallback = 0;
  }
  UnregisterSyncEventListener();
  CDialog::OnNcDestroy();
}

LRESULT CDlgSyncLog::OnEndDialogMsg(WPARAM, LPARAM) {
  OnShowLines(0, 0);  // the lines written before the end
  EndDialog(IDOK);
  return 0;
}

void CDlgSyncLog::OnStartSync(int retries, int maxRetries) {
  CString text(L"正在同步...");
  // A first run has retries 0 and shows no count; retry 1 of 3 shows 1/3.
  if (retries != 0) text.Format(L"正在同步（%d/%d）...", retries, maxRetries);
  QueueStatus(text);
}

void CDlgSyncLog::OnWaitRetry(DWORD, int retries, int maxRetries) {
  CString text;
  text.Format(L"同步失败，等待重试（%d/%d）", retries, maxRetries);
  QueueStatus(text);
}

void CDlgSyncLog::OnEndSync(DWORD result) {
  // Stored before the message is posted, so the result is in place when the dialog closes.
  m_dwResult = result;
  std::lock_guard<std::mutex> guard(m_queueMutex);
  if (m_bQueueOpen) ::PostMessageW(m_hWndQueue, WM_SYNC_END_DIALOG, 0, 0);
}

// Takes only lines of the module "syncdisp", in either case, and drops an overlong line whole
// instead of cutting it. Returns the length queued including the line break, so "abc" gives 5, and
// 0 for a line not taken.
int CDlgSyncLog::OnLog(void* self, char, LPCWSTR module, const void*, LPCWSTR, int, LPCWSTR text) {
  if (module == nullptr || text == nullptr || _wcsicmp(module, L"syncdisp") != 0) return 0;
  if (wcslen(text) > kMaxLineLength) return 0;
  CString line;
  line.Format(L"%s\r\n", text);
  return static_cast<CDlgSyncLog*>(self)->QueueLine(line) ? line.GetLength() : 0;
}

bool CDlgSyncLog::QueueLine(const CString& line) {
  std::lock_guard<std::mutex> guard(m_queueMutex);
  if (!m_bQueueOpen) return false;
  m_lines.push_back(line);
  // One message carries every line queued until the dialog takes them.
  if (m_lines.size() == 1) ::PostMessageW(m_hWndQueue, WM_SYNC_SHOW_LINES, 0, 0);
  return true;
}

void CDlgSyncLog::QueueStatus(const CString& text) {
  std::lock_guard<std::mutex> guard(m_queueMutex);
  if (!m_bQueueOpen) return;
  // Only the latest status matters, so a newer text replaces one not yet shown and shares its
  // pending message.
  m_strStatus = text;
  if (!m_bStatusQueued) ::PostMessageW(m_hWndQueue, WM_SYNC_SHOW_STATUS, 0, 0);
  m_bStatusQueued = true;
}

LRESULT CDlgSyncLog::OnShowLines(WPARAM, LPARAM) {
  std::vector<CString> lines;
  {
    std::lock_guard<std::mutex> guard(m_queueMutex);
    // The swap empties the queue, so the next QueueLine sees size 1 and posts again. Appending
    // after the lock is released keeps logging threads from waiting on the edit control.
    lines.swap(m_lines);
  }
  for (const CString& line : lines) AppendLine(line);
  return 0;
}

LRESULT CDlgSyncLog::OnShowStatus(WPARAM, LPARAM) {
  CString text;
  {
    std::lock_guard<std::mutex> guard(m_queueMutex);
    text = m_strStatus;
    // Cleared under the same lock as the copy, so a status arriving afterwards posts a new
    // message.
    m_bStatusQueued = false;
  }
  SetDlgItemText(IDC_SYNC_STATUS, text);
  return 0;
}

void CDlgSyncLog::AppendLine(const CString& line) {
  HWND edit = ::GetDlgItem(m_hWnd, IDC_SYNC_LOG);
  if (edit == nullptr) return;
  // An empty selection at the end of the text makes EM_REPLACESEL append there instead of
  // replacing what the user has selected.
  const LRESULT end = ::SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
  ::SendMessageW(edit, EM_SETSEL, end, end);
  ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  ::SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.GetString()));
}
