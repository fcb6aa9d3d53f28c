// Sync progress: the sync manager's notifications and its display lines
// ("syncdisp") reach the wizard on other threads and are only queued there;
// the window shows them on the GUI thread.
#include <cwchar>
#include <memory>

#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/wizard/dlg_init_wizard.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_init_wizard;

namespace {

std::unique_ptr<WizardNotice> MakeNotice(WizardNotice::Kind kind) {
  auto notice = std::make_unique<WizardNotice>();
  notice->kind = kind;
  return notice;
}

}  // namespace

void CDlgInitWizard::OnStartSync(int retries, int maxRetries) {
  auto notice = MakeNotice(WizardNotice::kStartSync);
  notice->retries = retries;
  notice->maxRetries = maxRetries;
  m_mailbox.Post(std::move(notice));
}

void CDlgInitWizard::OnWaitRetry(DWORD result, int retries, int maxRetries) {
  auto notice = MakeNotice(WizardNotice::kWaitRetry);
  notice->result = result;
  notice->retries = retries;
  notice->maxRetries = maxRetries;
  m_mailbox.Post(std::move(notice));
}

void CDlgInitWizard::OnEndSync(DWORD result) {
  auto notice = MakeNotice(WizardNotice::kEndSync);
  notice->result = result;
  m_mailbox.Post(std::move(notice));
}

int CDlgInitWizard::SyncLogCallback(void* pUserData, char, LPCWSTR lpszClass, const void*, LPCWSTR, int,
                                    LPCWSTR lpszText) {
  if (pUserData == nullptr || lpszClass == nullptr || lpszText == nullptr ||
      _wcsicmp(lpszClass, L"syncdisp") != 0)
    return 0;
  auto notice = MakeNotice(WizardNotice::kLogLine);
  notice->text = lpszText;
  static_cast<CDlgInitWizard*>(pUserData)->m_mailbox.Post(std::move(notice));
  return 0;
}

LRESULT CDlgInitWizard::OnMailboxNotice(WPARAM, LPARAM) {
  for (const std::unique_ptr<WizardNotice>& notice : m_mailbox.Take()) {
    // A notice may end the dialog (or not); the rest are still shown in order
    // while the window exists.
    if (!::IsWindow(m_hWnd)) break;
    ShowNotice(*notice);
  }
  return 0;
}

void CDlgInitWizard::ShowNotice(const WizardNotice& notice) {
  CString text;
  switch (notice.kind) {
    case WizardNotice::kStartSync:
      if (m_editSyncLog.GetSafeHwnd() != nullptr) m_editSyncLog.SetWindowText(L"");
      if (notice.retries == 0)
        text = L"正在同步...";
      else
        text.Format(L"正在同步（%d/%d）...", notice.retries, notice.maxRetries);
      SetStatus(text);
      qvsSetElementEnabled(m_hWnd, nullptr, ids::kStep2Prev, FALSE, nullptr, 0);
      m_bBusy = TRUE;
      break;
    case WizardNotice::kWaitRetry:
      text.Format(L"同步失败，等待重试（%d/%d）", notice.retries, notice.maxRetries);
      SetStatus(text);
      break;
    case WizardNotice::kEndSync:
      m_dwResult = notice.result;
      m_bBusy = FALSE;
      qvsSetElementEnabled(m_hWnd, nullptr, ids::kStep2Prev, TRUE, nullptr, 0);
      if (m_nCurStep != 1 && m_nCurStep != 5) break;
      if (notice.result != RESULT_OK) {
        SetStatus(L"同步失败");
        break;
      }
      // Moving on empties the status line: the outcome is written after it.
      GoToStep(m_nCurStep == 1 ? 2 : 6);
      SetStatus(L"同步完成");
      break;
    case WizardNotice::kLogLine: AppendSyncLog(notice.text); break;
  }
}

int CDlgInitWizard::AppendSyncLog(LPCWSTR lpszText) {
  if (lpszText == nullptr || m_editSyncLog.GetSafeHwnd() == nullptr) return 0;
  if (wcslen(lpszText) > static_cast<size_t>(kMaxLogLine)) return 0;
  CString line;
  line.Format(L"%s\r\n", lpszText);
  // The skin's edit takes its text whole (it replaces only a selection), so
  // the line is added to the text and the view moved to the end.
  CString text;
  m_editSyncLog.GetWindowText(text);
  m_editSyncLog.SetWindowText(text + line);
  m_editSyncLog.SendMessage(WM_VSCROLL, SB_BOTTOM);
  return line.GetLength();
}
