/*
 * Does the page arithmetic and key handling of the till's lists once for both dialog bases. Page
 * moves end in LoadPage, which the list class supplies, and ShowPage then records the page
 * reached. Page size, page count and row total are shared by the moves, the texts and the enabling
 * of the commands, so a reload has to clear them, read the size and set the total before it loads
 * a page.
 */
#include "cashier/ui/list_pager.h"

#include <type_traits>

#include "cashier/base/dlg_main_panel.h"
#include "cashier/skin_ids/list_pager_ids.h"
#include "cashier/ui/edit_windows.h"
#include "platform/afx/win/dialog_ex.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::list_pager;

#define PAGER_TEMPLATE template <class T>

// First and previous share an update handler, as do next and last, because each pair is blocked at
// the same end of the list.
BEGIN_TEMPLATE_MESSAGE_MAP(PAGER_TEMPLATE, CPager<T>, T)
ON_COMMAND(ids::kCmdFirstPage, OnFirstPage)
ON_COMMAND(ids::kCmdPrevPage, OnPreviousPage)
ON_COMMAND(ids::kCmdNextPage, OnNextPage)
ON_COMMAND(ids::kCmdLastPage, OnLastPage)
ON_UPDATE_COMMAND_UI(ids::kCmdFirstPage, OnUpdateFirstPage)
ON_UPDATE_COMMAND_UI(ids::kCmdPrevPage, OnUpdateFirstPage)
ON_UPDATE_COMMAND_UI(ids::kCmdNextPage, OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(ids::kCmdLastPage, OnUpdateNextPage)
END_MESSAGE_MAP()

namespace {

// The main window's views keep their page commands enabled.
template <class T>
constexpr bool kPagerRules = !std::is_base_of_v<CDlgMainPanel, T>;

// A whole positive number, or 0.
UINT ReadNumber(HWND edit) {
  const CString text = PelkWindowText(edit);
  const wchar_t* p = text.GetString();
  while (*p == L' ') ++p;
  if (*p < L'0' || *p > L'9') return 0;
  unsigned long long value = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    value = value * 10 + static_cast<unsigned>(*p - L'0');
    // Tested after each digit, so the 64-bit value cannot overflow: 4294967295 is accepted,
    // 4294967296 reads as 0.
    if (value > 0xFFFFFFFFull) return 0;
  }
  while (*p == L' ') ++p;
  // Only spaces may follow the digits: "12 " gives 12, while "12a" and "1 2" give 0.
  return *p == L'\0' ? static_cast<UINT>(value) : 0;
}

void SetNumber(HWND edit, UINT value) {
  CString text;
  text.Format(L"%u", value);
  ::SetWindowTextW(edit, text);
}

}  // namespace

template <class T>
void CPager<T>::FirstPage() {
  this->LoadPage(0);
}

template <class T>
void CPager<T>::PreviousPage() {
  if (m_nCurrentPage > 0) this->LoadPage(m_nCurrentPage - 1);
}

template <class T>
void CPager<T>::NextPage() {
  if (m_nPageCount > 0 && m_nCurrentPage + 1 < m_nPageCount) this->LoadPage(m_nCurrentPage + 1);
}

template <class T>
void CPager<T>::LastPage() {
  // With no pages, the subtraction would wrap round to the largest UINT.
  if (m_nPageCount > 0) this->LoadPage(m_nPageCount - 1);
}

template <class T>
void CPager<T>::GotoInputPage() {
  const UINT page = ReadNumber(m_hPageEdit);
  // The edit counts from 1 and LoadPage from 0, so a typed 3 loads page 2; unreadable text arrives
  // as 0 and loads nothing.
  if (page >= 1 && page <= m_nPageCount) this->LoadPage(page - 1);
}

template <class T>
void CPager<T>::InitPager() {
  m_hPageEdit = ::GetDlgItem(this->m_hWnd, ids::kEditPage);
  m_hPageSizeEdit = ::GetDlgItem(this->m_hWnd, ids::kEditPageSize);
  if (m_hPageSizeEdit) SetNumber(m_hPageSizeEdit, m_nPageSize);
}

template <class T>
void CPager<T>::ResetPager() {
  m_nCurrentPage = 0;
  m_nPageCount = 0;
  m_nTotal = 0;
  if (m_hPageEdit) {
    ::SetWindowTextW(m_hPageEdit, L"");
    ::EnableWindow(m_hPageEdit, FALSE);
  }
  qvsSetElementText(this->m_hWnd, nullptr, ids::kPagesText, L"/共0页", nullptr, TRUE);
}

template <class T>
BOOL CPager<T>::ReadPageSize() {
  UINT size = m_hPageSizeEdit ? ReadNumber(m_hPageSizeEdit) : m_nPageSize;
  if (size == 0 || size > PELK_PAGER_MAX_SIZE) {
    size = PELK_PAGER_DEFAULT_SIZE;
    if (m_hPageSizeEdit) ::SetWindowTextW(m_hPageSizeEdit, L"20");
  }
  const BOOL changed = size != m_nPageSize;
  m_nPageSize = size;
  return changed;
}

template <class T>
BOOL CPager<T>::SetPagerTotal(UINT nTotal) {
  m_nTotal = nTotal;
  // Rounds up without a sum that could overflow: at 20 a page, 40 rows give 2 pages and 41 give 3.
  // ReadPageSize stores only 1 to 500, which keeps the divisor from being 0.
  m_nPageCount = nTotal / m_nPageSize + (nTotal % m_nPageSize != 0 ? 1 : 0);
  if (m_nPageCount == 0) return FALSE;
  CString text;
  text.Format(L"/共%u页(%u条)", m_nPageCount, m_nTotal);
  qvsSetElementText(this->m_hWnd, nullptr, ids::kPagesText, text, nullptr, TRUE);
  return TRUE;
}

template <class T>
void CPager<T>::ShowPage(UINT nPage) {
  m_nCurrentPage = nPage;
  if (m_hPageEdit) {
    SetNumber(m_hPageEdit, nPage + 1);
    ::EnableWindow(m_hPageEdit, TRUE);
  }
}

template <class T>
BOOL CPager<T>::TranslateListKeys(MSG* pMsg, UINT nListId, BOOL bScan) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    // The null tests below matter: with no focus, a missing edit would otherwise compare equal,
    // both being null.
    const HWND focus = ::GetFocus();
    if (!m_strScan.IsEmpty()) {
      // Taken out before the call, so a message loop run inside OnScanCode does not meet the same
      // code again.
      const CString code = m_strScan;
      m_strScan.Empty();
      OnScanCode(code);
    } else if (focus != nullptr && focus == m_hPageEdit) {
      GotoInputPage();
    } else if ((focus != nullptr && focus == m_hPageSizeEdit) ||
               focus != ::GetDlgItem(this->m_hWnd, static_cast<int>(nListId))) {
      this->Reload();
    }
    m_strScan.Empty();
    return TRUE;
  }
  if (bScan && pMsg->message == WM_CHAR && !PelkIsEditWindow(pMsg->hwnd))
    m_strScan.AppendChar(static_cast<wchar_t>(pMsg->wParam));
  return FALSE;
}

template <class T>
void CPager<T>::OnUpdateFirstPage(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!kPagerRules<T> || (m_nTotal > 0 && m_nCurrentPage != 0));
}

template <class T>
void CPager<T>::OnUpdateNextPage(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!kPagerRules<T> || (m_nTotal > 0 && m_nCurrentPage + 1 < m_nPageCount));
}

// The member definitions are visible only in this source file, so a pager over another base needs
// its own line here to link.
template class CPager<CDlgMainPanel>;
template class CPager<CDialogEx>;
