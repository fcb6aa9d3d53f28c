/*
 * Finds products by typed text and hands the chosen one to the order view. PostSearch numbers each
 * text and posts it, unless empty, to the worker thread, where SearchProducts runs the query and
 * leaves the rows with their request number in m_results under m_lock. A posted message then makes
 * OnSearchResults copy them to m_shown and the list. Comparing m_nRequestSeq with m_nShownSeq
 * tells whether the list is up to date, and so whether an Enter acts now or waits. The worker uses
 * this object directly, so it has to end before the object goes.
 */
#include "cashier/order/wnd_search_product.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "cashier/base/posted_object.h"
#include "cashier/base/till_skin.h"
#include "cashier/order/order_line_actions.h"
#include "cashier/skin_ids/wnd_search_product_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/like_pattern.h"
#include "data/records/product.h"
#include "database/bound_statement.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::wnd_search_product;

IMPLEMENT_DYNAMIC(CWndSearchProduct, CWndFloatPanel)

BEGIN_MESSAGE_MAP(CWndSearchProduct, CWndFloatPanel)
ON_WM_CREATE()
ON_WM_NCDESTROY()
ON_MESSAGE(WM_SEARCH_RESULTS, OnSearchResults)
ON_NOTIFY(QVS_LVN_CLICK, ids::kListProducts, OnListClick)
ON_NOTIFY(QVS_LVN_SELCHANGED, ids::kListProducts, OnListSelChanged)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CWndSearchProduct";
// Each column matches on "contains": the bound patterns are "%text%".
constexpr wchar_t kCondition[] =
    L"(pName LIKE ? ESCAPE '!' OR pLongName LIKE ? ESCAPE '!' OR pBarcode LIKE ? ESCAPE '!' OR pCode LIKE ? "
    L"ESCAPE '!')";

}  // namespace

CWndSearchProduct::CWndSearchProduct() = default;

CWndSearchProduct::~CWndSearchProduct() {
  // Destroyed here while this class still handles WM_NCDESTROY, so the worker ends first.
  if (m_hWnd != nullptr) DestroyWindow();
  StopSearchThread();
}

int CWndSearchProduct::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CWndFloatPanel::OnCreate(lpCreateStruct) == -1) return -1;
  // A skin that fails to load is only logged: the panel is still created, m_hList may stay null,
  // and the code that uses the list checks for that.
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_OTHER, ids::kWindow, 1, 0);
  if (code != 0)
    UI_LOG('e', kTag, "CWndSearchProduct::OnCreate", L"skin window %s failed:ret=%d", ids::kWindow, code);
  qvsGetWindowSkin(m_hWnd, static_cast<UINT>(ids::kListProducts), &m_hList);
  if (m_hList != nullptr) qvsSetNotifyWindow(m_hWnd, m_hList, m_hWnd);
  StartSearchThread();
  return 0;
}

void CWndSearchProduct::OnNcDestroy() {
  // The worker goes first: it works on this object's members, and the base handler is where an MFC
  // window is detached and the object may delete itself.
  StopSearchThread();
  CWndFloatPanel::OnNcDestroy();
}

// --- the worker ---

DWORD CWndSearchProduct::StartSearchThread() {
  if (m_dwThreadId != 0 || m_hThread != nullptr) return 0;
  // The worker makes its queue before the first request can be posted to it:
  // a request posted to a thread without a queue would be lost.
  m_hQueueReady = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  m_hThread = ::CreateThread(nullptr, 0, &CWndSearchProduct::DoSearch, this, 0, &m_dwThreadId);
  if (m_hThread == nullptr) {
    UI_LOG('e', kTag, "CWndSearchProduct::StartSearchThread", L"create event thread failed:error=%d",
           static_cast<int>(::GetLastError()));
    m_dwThreadId = 0;
    ::CloseHandle(m_hQueueReady);
    m_hQueueReady = nullptr;
    return 1;
  }
  if (m_hQueueReady != nullptr) {
    ::WaitForSingleObject(m_hQueueReady, INFINITE);
    ::CloseHandle(m_hQueueReady);
    m_hQueueReady = nullptr;
  }
  return 0;
}

void CWndSearchProduct::StopSearchThread() {
  if (m_hThread == nullptr && m_dwThreadId == 0) return;
  // The exit message queues behind texts already posted, so the wait below lasts until those
  // searches have run. The worker answers with PostMessage; a SendMessage from it would block
  // against this waiting thread.
  if (m_dwThreadId != 0) ::PostThreadMessageW(m_dwThreadId, WM_SEARCH_EXIT, 0, 0);
  if (m_hThread != nullptr) {
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
  }
  m_hThread = nullptr;
  m_dwThreadId = 0;
}

DWORD WINAPI CWndSearchProduct::DoSearch(LPVOID param) {
  auto* self = static_cast<CWndSearchProduct*>(param);
  const char* const fn = "CWndSearchProduct::DoSearch";
  MSG msg{};
  ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  if (self->m_hQueueReady != nullptr) ::SetEvent(self->m_hQueueReady);
  const HWND panel = self->m_hWnd;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    __LogOutputA('i', kTag, self, fn, __LINE__, L"Receive message=%d", static_cast<int>(msg.message));
    if (msg.message == WM_SEARCH_EXIT) {
      __LogOutputA('i', kTag, self, fn, __LINE__, L"receive exit thread message,quit now");
      break;
    }
    if (msg.message != WM_SEARCH_TEXT) continue;
    const std::unique_ptr<std::wstring> text = PelkTakePosted<std::wstring>(msg.wParam);
    // lParam is the number PostSearch gave the text; it travels with the results so the GUI thread
    // can tell which request they answer.
    self->SearchProducts(text->c_str(), static_cast<UINT>(msg.lParam));
    ::PostMessageW(panel, WM_SEARCH_RESULTS, 0, 0);
  }
  // Requests still queued behind the end hold their texts.
  while (::PeekMessageW(&msg, nullptr, WM_SEARCH_TEXT, WM_SEARCH_TEXT, PM_REMOVE))
    PelkTakePosted<std::wstring>(msg.wParam);
  return 0;
}

// Runs on the worker. Rows are gathered in a local vector and copied under the lock only at the
// end, so the GUI thread does not wait for the database. A failed query still publishes zero
// results under its number: the request counts as answered and a waiting Enter is released.
void CWndSearchProduct::SearchProducts(LPCWSTR text, UINT seq) {
  std::vector<Result> found;
  CDataManager* data = CDataManager::GetInstance();
  if (data != nullptr) {
    // The typed text travels as bound values, never inside the SQL text; its
    // '%', '_' and '!' are escaped so that it is matched literally.
    CDBStatement condition(kCondition);
    const std::wstring pattern = PelkLikeContains(text);
    // One value for each ? in kCondition; a column added there needs another round here.
    for (int i = 0; i < 4; ++i) condition.AddText(pattern.c_str(), static_cast<int>(pattern.size()));
    CProduct product;
    product.pDelete = 0;
    // Only these two columns are read, and naming pDelete in the where mask makes its value 0 a
    // filter on the rows.
    product.m_ullMask = ProductCol::id | ProductCol::pName;
    product.m_ullWhere = ProductCol::pDelete;
    CDBSmartQuery* query = data->StartGetProduct(product, kMaxResults, 0, condition, 0, 1);
    if (query == nullptr)
      __LogOutputA('e', kTag, this, "CWndSearchProduct::DoSearch", __LINE__, L"search product fail");
    CProduct row;
    row.m_ullMask = product.m_ullMask;
    // m_results has room for kMaxResults entries, so this bound also keeps the copy below within
    // the array.
    while (query != nullptr && static_cast<int>(found.size()) < kMaxResults &&
           data->GetNextProduct(query, row)) {
      Result& result = found.emplace_back();
      result.productId = row.id;
      // wcsncpy writes no terminator when the name fills the limit: a name of 70 characters keeps
      // its first 64, and the next line ends it at name[64].
      std::wcsncpy(result.name, row.pName.GetString(), kMaxName);
      result.name[kMaxName] = L'\0';
    }
    if (query != nullptr) data->EndQuery(query);
  }
  m_lock.LockWrite();
  CQVSmartLock unlock(&m_lock);
  std::copy(found.begin(), found.end(), m_results);
  // The count and the number change under the same lock as the rows, so a reader does not pair
  // rows with another request's number.
  m_nResults = static_cast<int>(found.size());
  m_nResultSeq = seq;
}

// --- requests and results (GUI thread) ---

void CWndSearchProduct::PostSearch(LPCWSTR text) {
  // Counting even an empty text makes the earlier requests older. With 1 and 2 still running and
  // the text then cleared, 3 is shown at once and the late answers 1 and 2 are dropped by
  // OnSearchResults. A waiting Enter belonged to the previous text and is forgotten.
  ++m_nRequestSeq;
  m_bEnterPending = FALSE;
  if (text == nullptr || *text == L'\0') {
    ShowResults(nullptr, 0, FALSE);
    m_nShownSeq = m_nRequestSeq;
    return;
  }
  // Posted to the search thread, whose message holds the copy.
  auto copy = std::make_unique<std::wstring>(text);
  if (m_dwThreadId == 0 || !PelkPostThreadOwned(m_dwThreadId, WM_SEARCH_TEXT, copy, m_nRequestSeq))
    UI_LOG('e', kTag, "CWndSearchProduct::PostSearch", L"post search failed:tid=%u", m_dwThreadId);
}

LRESULT CWndSearchProduct::OnSearchResults(WPARAM, LPARAM) {
  std::vector<Result> shown;
  UINT seq = 0;
  m_lock.LockRead();
  {
    CQVSmartLock unlock(&m_lock);
    shown.assign(m_results, m_results + m_nResults);
    seq = m_nResultSeq;
  }
  // Results of a request that was overtaken (or emptied) are not shown.
  if (seq < m_nShownSeq) return 0;
  // An answer to an intermediate request is shown as well: if 3 is the last request and 2 arrives,
  // m_nShownSeq becomes 2 and an Enter keeps waiting for 3.
  ShowResults(shown.data(), static_cast<int>(shown.size()), TRUE);
  m_nShownSeq = seq;
  // An Enter that came before the results of the text it was typed after.
  if (m_bEnterPending && seq == m_nRequestSeq) {
    m_bEnterPending = FALSE;
    if (IsWindowVisible()) EnterSelected();
  }
  return 0;
}

// m_shown and the list are filled in the same order, which lets an index from IndexOfItem address
// both.
void CWndSearchProduct::ShowResults(const Result* results, int count, BOOL searched) {
  if (count > 0) {
    m_shown.assign(results, results + count);
  } else {
    m_shown.clear();
  }
  m_nSelected = -1;
  if (m_hList == nullptr) return;
  qvsListBoxDeleteAllItems(m_hList);
  // Nothing searched (an empty text) tells no count.
  CString tip;
  if (searched) tip.Format(L"共发现%d件商品", count);
  qvsSetElementText(m_hWnd, nullptr, ids::kTipText, tip, nullptr, 1);
  for (int i = 0; i < count; ++i) {
    void* item = qvsListBoxInsertItem(m_hList, ids::kItemTemplate, results[i].name, results[i].name, nullptr);
    if (item != nullptr) qvsListBoxSetItemData(m_hList, item, results[i].productId);
  }
  if (count > 0 && qvsListBoxSelectFirstItem(m_hList) != nullptr) m_nSelected = 0;
}

int CWndSearchProduct::GetResultCount() { return static_cast<int>(m_shown.size()); }

UINT CWndSearchProduct::GetResultProductId(int index) {
  return index >= 0 && index < GetResultCount() ? m_shown[index].productId : 0;
}

CString CWndSearchProduct::GetResultName(int index) {
  return index >= 0 && index < GetResultCount() ? CString(m_shown[index].name) : CString();
}

// The skin list deals in item handles; this walks it to find the position, -1 for a null or
// unknown handle.
int CWndSearchProduct::IndexOfItem(void* item) const {
  if (m_hList == nullptr || item == nullptr) return -1;
  const int count = qvsListBoxGetItemCount(m_hList);
  for (int i = 0; i < count; ++i)
    if (qvsListBoxGetItem(m_hList, i) == item) return i;
  return -1;
}

// --- keys and clicks ---

BOOL CWndSearchProduct::HandleKey(UINT vk) {
  switch (vk) {
    case VK_UP:
      if (m_hList != nullptr) m_nSelected = IndexOfItem(qvsListBoxSelectPrevItem(m_hList));
      return TRUE;
    case VK_DOWN:
      if (m_hList != nullptr) m_nSelected = IndexOfItem(qvsListBoxSelectNextItem(m_hList));
      return TRUE;
    case VK_RETURN:
      // A scanner types the code and Enter faster than the search answers:
      // the list may still show an earlier prefix, so the Enter waits for the
      // results of the text it ends.
      if (m_nShownSeq != m_nRequestSeq) {
        m_bEnterPending = TRUE;
        return TRUE;
      }
      EnterSelected();
      return TRUE;
    default: return FALSE;
  }
}

void CWndSearchProduct::EnterSelected() {
  // Asks the list for its selection instead of relying on m_nSelected. With nothing selected a
  // single result is still taken, while several results are left for the user to choose from.
  int index = m_hList != nullptr ? IndexOfItem(qvsListBoxGetCurSel(m_hList)) : -1;
  if (index < 0 && GetResultCount() == 1) index = 0;
  if (index >= 0 && index < GetResultCount()) AddResult(index);
}

void CWndSearchProduct::AddResult(int index) {
  // An index outside m_shown gives 0, which ends below in the log line; the panel is hidden in
  // either case.
  const UINT pid = GetResultProductId(index);
  Hide(FALSE);
  COrderLineActions* view = m_pOrderView;
  if (view == nullptr || pid == 0) {
    UI_LOG('e', kTag, "CWndSearchProduct::AddResult", L"no order view:pid=%u", pid);
    return;
  }
  view->PromptAddOrderProduct(pid, 1);
  // After a click too the keys go back to the product edit, not to the hidden panel.
  view->FocusProductEdit();
}

void CWndSearchProduct::OnListClick(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const tagQVSNMLIST*>(pNotify);
  const int index = IndexOfItem(record->itemNew.hItem);
  // A click that hit no item gives -1 and adds nothing.
  if (index >= 0) AddResult(index);
  *pResult = 0;
}

void CWndSearchProduct::OnListSelChanged(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const tagQVSNMLIST*>(pNotify);
  m_nSelected = IndexOfItem(record->itemNew.hItem);
  *pResult = 0;
}

BOOL CWndSearchProduct::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && IsWindowVisible() && HandleKey(static_cast<UINT>(pMsg->wParam)))
    return TRUE;
  return CWndFloatPanel::PreTranslateMessage(pMsg);
}
