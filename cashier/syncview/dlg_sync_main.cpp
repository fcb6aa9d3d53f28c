/*
 * Shows the state of a synchronisation and its log lines, with commands to start and stop it. The
 * engine's events and the log callback may come on other threads, so they touch no controls but
 * queue text; a posted message then brings the view's thread to OnShowQueued, which does the
 * showing. A mutex guards the queue, its open flag and the window handle posted to. The queue and
 * the event listener last from OnInitDialog to OnNcDestroy, the log callback from OnLogin to
 * CanLogout or the window's end.
 */
#include "cashier/syncview/dlg_sync_main.h"

#include <cwchar>
#include <utility>

#include "cashier/base/main_window.h"
#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_sync_main_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "foundation/framework/log_manager.h"
#include "foundation/helpers/time_helpers.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"
#include "sync/manager/sync_manager.h"

namespace ids = cashier::skin_ids::dlg_sync_main;

IMPLEMENT_DYNCREATE(CDlgSyncMain, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgSyncMain, CDlgMainPanel)
ON_WM_TIMER()
ON_WM_NCDESTROY()
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_MESSAGE(WM_SYNC_VIEW_SHOW, OnShowQueued)
ON_COMMAND(ids::kCmdStart, OnStartCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdStart, OnUpdateStartCommand)
ON_COMMAND(ids::kCmdStop, OnStopCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdStop, OnUpdateStopCommand)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgSyncMain";

}  // namespace

CDlgSyncMain::CDlgSyncMain() : CDlgMainPanel(IDD, nullptr) {}

CDlgSyncMain::~CDlgSyncMain() {
  // Before the members go: a notification running into this view ends first.
  RemoveLogCallback();
  UnregisterSyncEventListener();
}

BOOL CDlgSyncMain::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  CDlgMainPanel::OnInitDialog();
  {
    // Opened before the listener is registered, since Queue drops what comes while the flag is
    // false.
    std::lock_guard<std::mutex> guard(m_queueMutex);
    m_bQueueOpen = true;
    m_hWndQueue = m_hWnd;
  }
  RegisterSyncEventListener();
  // Zero raises the edit control's text limit from its default to the largest it allows.
  if (m_log.GetSafeHwnd() != nullptr) m_log.SendMessage(EM_LIMITTEXT, 0, 0);
  return TRUE;
}

void CDlgSyncMain::DoDataExchange(CDataExchange* pDX) {
  CDlgMainPanel::DoDataExchange(pDX);
  DDX_Control(pDX, ids::kEditLog, m_log);
}

void CDlgSyncMain::OnLogin() {
  // A non-zero id means the callback is in place; a second login must not add another, as only one
  // id is kept for removal.
  if (m_dwLogCallback != 0) return;
  CLogManager* log = CLogManager::GetInstance();
  if (log == nullptr) {
    UI_LOG('e', kTag, "CDlgSyncMain::OnLogin", L"no log manager: sync lines are not shown");
    return;
  }
  m_dwLogCallback = log->AddLogCallback(&CDlgSyncMain::OnLog, this);
}

BOOL CDlgSyncMain::CanLogout() {
  // Logout is not refused here, so the timer and the log callback end at once; the next OnLogin
  // adds the callback again, and the next activation starts the timer.
  KillTimer(kTimeTimer);
  RemoveLogCallback();
  return TRUE;
}

int CDlgSyncMain::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  UI_LOG('i', kTag, "CDlgSyncMain::OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate,
         static_cast<void*>(pOther));
  if (bActivate) {
    // The times show as the view opens, not only at the timer's first tick.
    UpdateSyncTimes();
    SetTimer(kTimeTimer, kTimeElapseMs);
  } else
    KillTimer(kTimeTimer);
  return TRUE;
}

void CDlgSyncMain::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimeTimer) UpdateSyncTimes();
  CDlgMainPanel::OnTimer(nIDEvent);
}

void CDlgSyncMain::UpdateSyncTimes() {
  CDataManager* data = CDataManager::GetInstance();
  const UINT bid = tillsession::Business().id;
  // Having no data manager counts as never synced: the label then stands without a time.
  const LONG last = data != nullptr ? data->GetSettingLong(&bid, SETTING_SYNC_LAST_SYNC_TIME) : 0;
  CString text;
  // A till that never synced has no time to show, not the epoch.
  if (last != 0)
    PELKFormatDateTime(last, L"最后同步：%Y-%m-%d %H:%M:%S", text, FALSE);
  else
    text = L"最后同步：";
  SetElementText(ids::kLastSyncTime, text);

  CSyncManager* sync = CSyncManager::GetInstance();
  if (sync != nullptr && sync->IsSyncTimerStart())
    PELKFormatDateTime(sync->GetNextSyncTime(), L"下次同步：%Y-%m-%d %H:%M:%S", text, FALSE);
  else
    text = L"下次同步：未启动";
  SetElementText(ids::kNextSyncTime, text);
}

void CDlgSyncMain::OnNcDestroy() {
  {
    // Closing under the lock means that a later Queue call posts to no dead window. The lock is
    // given up before the callbacks are removed, so that one waiting for it in Queue can finish.
    std::lock_guard<std::mutex> guard(m_queueMutex);
    m_bQueueOpen = false;
    m_hWndQueue = nullptr;
    m_queue.clear();
  }
  RemoveLogCallback();
  UnregisterSyncEventListener();
  CDlgMainPanel::OnNcDestroy();
}

void CDlgSyncMain::RemoveLogCallback() {
  // Logout, window destruction and the destructor all come here; the cleared id makes the repeated
  // calls do nothing.
  if (m_dwLogCallback == 0) return;
  if (CLogManager* log = CLogManager::GetInstance()) log->RemoveLogCallback(m_dwLogCallback);
  m_dwLogCallback = 0;
}

LRESULT CDlgSyncMain::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

void CDlgSyncMain::OnStartCommand() {
  m_dwLastResult = 0;
  CSyncManager* sync = CSyncManager::GetInstance();
  if (sync == nullptr) {
    UI_LOG('e', kTag, "CDlgSyncMain::OnStartCommand", L"no sync manager");
    return;
  }
  // A refused start is told by the engine's own display lines.
  const DWORD ret = sync->StartSync(kSyncSteps);
  if (ret != 0) UI_LOG('w', kTag, "CDlgSyncMain::OnStartCommand", L"start sync:ret=%lu", ret);
}

void CDlgSyncMain::OnUpdateStartCommand(CCmdUI* pCmdUI) {
  CSyncManager* sync = CSyncManager::GetInstance();
  pCmdUI->Enable(sync != nullptr && sync->CanStartSync());
}

void CDlgSyncMain::OnStopCommand() {
  if (CSyncManager* sync = CSyncManager::GetInstance()) sync->StopSync();
}

void CDlgSyncMain::OnUpdateStopCommand(CCmdUI* pCmdUI) {
  CSyncManager* sync = CSyncManager::GetInstance();
  pCmdUI->Enable(sync != nullptr && sync->CanStopSync());
}

// --- the engine's and the log's threads: queue only ---

void CDlgSyncMain::OnStartSync(int retries, int maxRetries) {
  CString text(L"正在同步...");
  // The first attempt has no count; retry 2 of 5 reads "正在同步（2/5）...".
  if (retries != 0) text.Format(L"正在同步（%d/%d）...", retries, maxRetries);
  // Cleared through the same queue as the lines, so the old run's text goes before any line queued
  // after this.
  Queue({ShowItem::kClearLog, CString()});
  Queue({ShowItem::kStatus, text});
}

void CDlgSyncMain::OnWaitRetry(DWORD, int retries, int maxRetries) {
  CString text;
  text.Format(L"同步失败，等待重试（%d/%d）", retries, maxRetries);
  Queue({ShowItem::kStatus, text});
}

void CDlgSyncMain::OnEndSync(DWORD result) {
  m_dwLastResult = result;
  // "同步完成" only for a run whose every step went well; a failed one ends
  // with what its failing step said (how many orders did not go up, say).
  // Either way, orders the cloud has just refused are named once.
  CSyncManager* sync = CSyncManager::GetInstance();
  CString text(L"同步完成");
  if (result != 0) {
    text.Format(L"同步失败（%lu）", result);
    const CString error = sync != nullptr ? sync->GetLastSyncError() : CString();
    if (!error.IsEmpty()) text += L"：" + error;
  }
  const CString notice = sync != nullptr ? sync->GetSyncNotice() : CString();
  // The notice follows either outcome, and the mark before it depends on the result: result 5,
  // error A and notice B give "同步失败（5）：A；B", while success with B gives "同步完成：B".
  if (!notice.IsEmpty()) {
    text += result != 0 ? L"；" : L"：";
    text += notice;
  }
  Queue({ShowItem::kStatus, text});
  Queue({ShowItem::kEnded, CString()});
}

int CDlgSyncMain::OnLog(void* self, char, LPCWSTR module, const void*, LPCWSTR, int, LPCWSTR text) {
  // Only lines of the module "syncdisp" are shown, in any letter case; the rest are dismissed
  // before a copy is made.
  if (module == nullptr || text == nullptr || _wcsicmp(module, L"syncdisp") != 0) return 0;
  // A longer line is dropped whole, not cut.
  if (wcslen(text) > kMaxLineLength) return 0;
  CString line(text);
  line += L"\r\n";
  // Counted with the line break, so "abc" gives 5, and before the text is moved into the queue.
  const int added = line.GetLength();
  return static_cast<CDlgSyncMain*>(self)->Queue({ShowItem::kLine, std::move(line)}) ? added : 0;
}

// Only the step from empty to one item posts. OnShowQueued empties the whole queue under the same
// mutex, so the next item after that posts again.
bool CDlgSyncMain::Queue(ShowItem item) {
  std::lock_guard<std::mutex> guard(m_queueMutex);
  if (!m_bQueueOpen) return false;
  m_queue.push_back(std::move(item));
  // One message carries everything queued until the view takes it.
  if (m_queue.size() == 1) ::PostMessageW(m_hWndQueue, WM_SYNC_VIEW_SHOW, 0, 0);
  return true;
}

// --- the view's thread ---

LRESULT CDlgSyncMain::OnShowQueued(WPARAM, LPARAM) {
  std::vector<ShowItem> items;
  {
    std::lock_guard<std::mutex> guard(m_queueMutex);
    // Taken out in one swap and handled without the lock, so the threads that queue do not wait
    // for the showing, and code run below can itself queue an item.
    items.swap(m_queue);
  }
  for (const ShowItem& item : items) {
    switch (item.kind) {
      case ShowItem::kStatus: SetElementText(ids::kStatus, item.text); break;
      case ShowItem::kClearLog:
        if (m_log.GetSafeHwnd() != nullptr) m_log.SetWindowText(L"");
        break;
      case ShowItem::kLine: AppendLine(item.text); break;
      case ShowItem::kEnded:
        // The run may have changed the cashier's settings (automatic sync among them).
        if (CMainWindow* main = MainDlg()) {
          const DWORD ret = main->ReloadCashier();
          if (ret != 0)
            UI_LOG('e', kTag, "CDlgSyncMain::OnShowQueued", L"reload cashier failed:ret=%lu", ret);
        }
        break;
    }
  }
  return 0;
}

void CDlgSyncMain::SetElementText(LPCWSTR path, LPCWSTR text) {
  qvsSetElementText(m_hWnd, nullptr, path, text, nullptr, TRUE);
}

void CDlgSyncMain::AppendLine(const CString& line) {
  HWND edit = m_log.GetSafeHwnd();
  if (edit == nullptr) return;
  // An empty selection at the end makes EM_REPLACESEL insert there and keep the text already
  // shown. Its FALSE means the insertion cannot be undone.
  const LRESULT end = ::SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
  ::SendMessageW(edit, EM_SETSEL, end, end);
  ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  ::SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.GetString()));
}
