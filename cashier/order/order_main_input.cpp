// Keys, the scanner, the product search panel and the member look-up of the
// order-entry view. Scanners are keyboard wedges: a scanned code and a typed
// code take the same road through the message pre-filter.
#include <cwctype>

#include "cashier/base/till_session.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/wnd_search_product.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/ui/edit_windows.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/ui/ui_manager.h"
#include "operations/order_sale.h"
#include "skin/api/qvs_api.h"
#include "sync/members/customer_sync_manager.h"
#include "sync/members/member_tasks.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_order_main;

namespace {

constexpr wchar_t kTag[] = L"CDlgOrderMain";
constexpr wchar_t kMemberTaskKind[] = L"SyncGetCustomer";
constexpr int kPanelGap = 5;  // pixels between the product edit and the search panel

// Sets an edit's text with the caret after it, so the next character appends.
void SetEditText(HWND edit, LPCWSTR text) {
  ::SetWindowTextW(edit, text);
  // Setting the text leaves the caret at 0, where a '9' typed after a placed '6' would give "96".
  // Equal start and end select nothing, so the next character does not replace the text either.
  const int length = ::GetWindowTextLengthW(edit);
  ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
}

}  // namespace

// --- the message pre-filter ---

BOOL CDlgOrderMain::PreTranslateMessage(MSG* pMsg) {
  // A TRUE from either filter ends the message here. A consumed key-down is not translated, so it
  // produces no WM_CHAR for the second filter.
  if (pMsg->message == WM_KEYDOWN && OnKeyDownFilter(pMsg)) return TRUE;
  if (pMsg->message == WM_CHAR && OnCharFilter(pMsg)) return TRUE;
  return CDlgMainPanel::PreTranslateMessage(pMsg);
}

// The order of the checks decides who gets a key: F2, F3 and F6 work from any focus, Escape then
// closes a visible search panel, that panel is next offered the keys of the product edit, and only
// the rest reaches the Enter and arrow handling. FALSE lets the key go on to its window.
BOOL CDlgOrderMain::OnKeyDownFilter(MSG* pMsg) {
  const UINT vk = static_cast<UINT>(pMsg->wParam);
  HWND product = ::GetDlgItem(m_hWnd, ids::kEditProduct);
  HWND member = ::GetDlgItem(m_hWnd, ids::kEditMember);
  switch (vk) {
    case VK_F2:
      if (product != nullptr) ::SetFocus(product);
      return TRUE;
    case VK_F3:
      if (member != nullptr) {
        ::SetFocus(member);
        ::SendMessageW(member, EM_SETSEL, 0, -1);
        ::SendMessageW(member, EM_SCROLLCARET, 0, 0);
      }
      return TRUE;
    case VK_F6:
      if (CanPay()) GoPay();
      return TRUE;
    default: break;
  }
  if (vk == VK_ESCAPE && m_pSearchPanel != nullptr && m_pSearchPanel->GetSafeHwnd() != nullptr &&
      m_pSearchPanel->IsWindowVisible()) {
    ClearProductSearch();
    return TRUE;
  }
  if (product != nullptr && pMsg->hwnd == product) {
    // State 2 marks the code as entered: OnCharFilter empties the edit before the next character,
    // so "6901", Enter, "7" leaves "7" and not "69017". It must be set before HandleKey, which may
    // consume the Enter and so return from here.
    if (vk == VK_RETURN) m_nProductEditState = 2;
    if (m_pSearchPanel != nullptr && m_pSearchPanel->GetSafeHwnd() != nullptr &&
        m_pSearchPanel->IsWindowVisible() && m_pSearchPanel->HandleKey(vk))
      return TRUE;
  }
  // Enter is tried in this order: look up the typed member, end an order already paid, leave the
  // key to another edit, else go to payment. The paid test stands before the edit test, so Enter
  // in the product edit still ends a paid order when the search panel has not taken the key.
  if (vk == VK_RETURN) {
    if (member != nullptr && pMsg->hwnd == member) {
      const CString key = PelkWindowText(member);
      if (!key.IsEmpty()) SearchCustomer(key);
      if (product != nullptr) ::SetFocus(product);
      return TRUE;
    }
    if (m_bOrderOpen && m_order.oIsPaid) {
      EndOrder();
      return TRUE;
    }
    if (PelkIsEditWindow(pMsg->hwnd)) return FALSE;
    if (CanPay()) GoPay();
    return FALSE;
  }
  if (vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT) {
    if (m_grid.GetSafeHwnd() != nullptr) {
      m_grid.SetFocus();
      const CCellRange selected = m_grid.GetSelectedRange();
      // With fixed rows only there is no line to pick: one header row and no lines gives 1 > 1,
      // which is false. A selection already made is kept.
      if (m_grid.GetRowCount() > m_grid.GetFixedRowCount() && !selected.IsValid()) {
        m_grid.SetFocusCell(1, 4);
        m_grid.SelectRows(CCellID(1, 4), TRUE);
      }
    }
    return FALSE;
  }
  return FALSE;
}

BOOL CDlgOrderMain::OnCharFilter(MSG* pMsg) {
  const auto ch = static_cast<wchar_t>(pMsg->wParam);
  const BOOL ended = m_order.oIsPaid || m_order.oIsCancel || m_order.oIsComplete;
  HWND product = ::GetDlgItem(m_hWnd, ids::kEditProduct);
  HWND member = ::GetDlgItem(m_hWnd, ids::kEditMember);
  // Inside a code being typed or scanned ("6901-234") '+' and '-' are the
  // code's own characters, not the current line's count keys.
  const bool inCode = ((pMsg->hwnd == product && m_nProductEditState != 2) || pMsg->hwnd == member) &&
                      ::GetWindowTextLengthW(pMsg->hwnd) > 0;
  // The count never goes below 1 here: from 2, '-' gives 1, and a further '-' changes nothing but
  // is still swallowed, so it does not fall through and start a code in the product edit. An ended
  // order that has an id takes no count keys.
  if ((m_order.id == 0 || !ended) && m_pCurrentProduct != nullptr && (ch == L'+' || ch == L'-') && !inCode) {
    if (ch == L'+') {
      ChangeProductCount(m_pCurrentProduct, m_pCurrentProduct->opCount + 1);
    } else if (m_pCurrentProduct->opCount > 1) {
      ChangeProductCount(m_pCurrentProduct, m_pCurrentProduct->opCount - 1);
    }
    return TRUE;
  }
  if (!PelkIsEditWindow(pMsg->hwnd)) {
    // Only printable characters start a code: the characters of Enter, Tab,
    // Backspace and Escape are keys, not a scanned code.
    if (product != nullptr && ch >= L' ' && ch != 0x7f) {
      // This message is still addressed to the window that had the focus, so its character is put
      // into the edit by hand. When 6901 is scanned over the grid, '6' replaces the edit's old
      // text and the rest arrives at the edit now focused. State 0 keeps the '9' from emptying it
      // again.
      m_nProductEditState = 0;
      ::SetFocus(product);
      const wchar_t text[2] = {ch, L'\0'};
      SetEditText(product, text);
      UpdateSearchPanel(text);
    }
    return FALSE;
  }
  if (member != nullptr && pMsg->hwnd == member) {
    // State 1 means a remote look-up is running: characters are swallowed, so the edit keeps
    // showing the key asked for. State 2 means it has ended or could not start, and the next
    // character begins a new key.
    if (m_nCustomerEditState == 1) return TRUE;
    if (m_nCustomerEditState == 2) {
      ::SetWindowTextW(member, L"");
      m_nCustomerEditState = 0;
    }
  } else if (product != nullptr && pMsg->hwnd == product && m_nProductEditState == 2) {
    ::SetWindowTextW(product, L"");
    m_nProductEditState = 0;
  }
  return FALSE;
}

// The wheel goes to the focus window (mostly the product edit), which hands
// it up to this view: over the ordered lines it scrolls them.
BOOL CDlgOrderMain::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (m_grid.GetSafeHwnd() != nullptr && m_grid.IsWindowVisible()) {
    CRect lines;
    m_grid.GetWindowRect(&lines);
    if (lines.PtInRect(pt)) {
      // pt, the rectangle from GetWindowRect and the message's lParam are all in screen
      // coordinates, so nothing is converted. The WORD cast keeps the bits of a negative delta:
      // -120 travels as 0xFF88 in the high word.
      return static_cast<BOOL>(m_grid.SendMessage(
          WM_MOUSEWHEEL, MAKEWPARAM(nFlags, static_cast<WORD>(zDelta)), MAKELPARAM(pt.x, pt.y)));
    }
  }
  return CDlgMainPanel::OnMouseWheel(nFlags, zDelta, pt);
}

// --- the product edit and the search panel ---

void CDlgOrderMain::OnProductEditChange() {
  UpdateSearchPanel(PelkWindowText(::GetDlgItem(m_hWnd, ids::kEditProduct)));
}

void CDlgOrderMain::OnProductEditSetFocus() {
  UpdateSearchPanel(PelkWindowText(::GetDlgItem(m_hWnd, ids::kEditProduct)));
}

void CDlgOrderMain::OnProductEditKillFocus() {
  if (m_pSearchPanel == nullptr || m_pSearchPanel->GetSafeHwnd() == nullptr) return;
  // A press on a result takes the focus into the panel: hidden now, its click would be lost.
  HWND panel = m_pSearchPanel->GetSafeHwnd();
  HWND focus = ::GetFocus();
  if (focus != nullptr && (focus == panel || ::IsChild(panel, focus))) return;
  m_pSearchPanel->Hide(FALSE);
}

void CDlgOrderMain::UpdateSearchPanel(LPCWSTR text) {
  if (text == nullptr || *text == L'\0') {
    if (m_pSearchPanel != nullptr && m_pSearchPanel->GetSafeHwnd() != nullptr) {
      m_pSearchPanel->Hide(FALSE);
      // Results still on their way belong to a text that is gone.
      m_pSearchPanel->PostSearch(L"");
    }
    // An emptied edit holds no entered code that the next character would have to replace.
    m_nProductEditState = 0;
    return;
  }
  HWND product = ::GetDlgItem(m_hWnd, ids::kEditProduct);
  if (product == nullptr) return;
  RECT rect{};
  ::GetWindowRect(product, &rect);
  // The position is in screen coordinates: an edit whose bottom is at 120 gives the panel a y of
  // 125.
  ShowSearchPanel(text, rect.left, rect.bottom + kPanelGap);
}

void CDlgOrderMain::FocusProductEdit() {
  if (CWnd* edit = GetDlgItem(ids::kEditProduct)) edit->SetFocus();
}

void CDlgOrderMain::ClearProductSearch() {
  HWND product = ::GetDlgItem(m_hWnd, ids::kEditProduct);
  // An edit that is already empty is left alone, but the call below is made either way, so the
  // panel hides even when there was no text to clear.
  if (product != nullptr && ::GetWindowTextLengthW(product) > 0) ::SetWindowTextW(product, L"");
  UpdateSearchPanel(L"");
}

void CDlgOrderMain::ShowSearchPanel(LPCWSTR text, int x, int y) {
  if (m_pSearchPanel == nullptr) {
    m_pSearchPanel = std::make_unique<CWndSearchProduct>();
    m_pSearchPanel->SetOrderView(this);
  }
  // The panel object outlives its window: after a failed Create, or once the window is gone, the
  // next text tries again.
  if (m_pSearchPanel->GetSafeHwnd() == nullptr && !m_pSearchPanel->Create()) {
    UI_LOG('e', kTag, "CDlgOrderMain::ShowSearchPanel", L"create search panel failed");
    return;
  }
  m_pSearchPanel->Show(POINT{x, y}, FALSE);
  m_pSearchPanel->PostSearch(text);
}

void CDlgOrderMain::StartProductSearch(LPCWSTR text) {
  HWND product = ::GetDlgItem(m_hWnd, ids::kEditProduct);
  if (product == nullptr) return;
  m_nProductEditState = 0;
  ::SetFocus(product);
  SetEditText(product, text != nullptr ? text : L"");
  UpdateSearchPanel(text);
}

// --- the member ---

DWORD CDlgOrderMain::SearchCustomer(LPCWSTR key) {
  const char* const fn = "CDlgOrderMain::SearchCustomer";
  if (m_nCustomerEditState == 1) {
    AfxMessageBox(L"系统处理中，请稍后");
    return RESULT_ALREADY_RUNNING;
  }
  if (key == nullptr || *key == L'\0') return RESULT_INVALID_PARAM;
  ::SetDlgItemTextW(m_hWnd, ids::kEditMember, key);

  // The local look-up goes first unless m_bAlwaysUpdateCustomer is set. Only RESULT_NOT_EXIST
  // leads on to the server; another error is returned, so a failing read does not set off a remote
  // query.
  if (!m_bAlwaysUpdateCustomer) {
    // Read apart, so a miss leaves the bound member as it was.
    CCustomer found;
    const DWORD ret = CCustomerSyncManager::FindCustomer(key, found);
    if (ret == RESULT_OK) {
      m_customer = found;
      ShowCustomer();
      return RESULT_OK;
    }
    if (ret != RESULT_NOT_EXIST) {
      UI_LOG('e', kTag, fn, L"find customer fail:ret=%d,key=%s", static_cast<int>(ret), key);
      return ret;
    }
  }

  CMyUIManager* ui = CMyUIManager::GetInstance();
  const UINT uid = tillsession::User().id;
  // The notice carries this window's handle as a LONG. Window handles have only 32 significant
  // bits, so the cast loses nothing in a 64-bit build.
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CString error;
  const DWORD ret = CCustomerSyncManager::RemoteGetCustomerByKey(uid, key, 0, error, &notify);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"remote get customer fail:ret=%d,error=%s", static_cast<int>(ret),
           error.GetString());
    m_nCustomerEditState = 2;
    PELKAutoAlert(L"远程查询会员资料失败！");
    return ret;
  }
  // RESULT_OK from here on means only that the query has started; the member is set later, in
  // OnFileTaskNotify. State 1 bars a second look-up until then, and the saved key lets that
  // handler match the answer.
  m_nCustomerEditState = 1;
  m_strPendingCustomerKey = key;
  if (ui != nullptr) ui->ShowFloatMsg(L"正在向服务器查询会员资料，请稍后...", FALSE, FALSE);
  return RESULT_OK;
}

LRESULT CDlgOrderMain::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->ftKind != kMemberTaskKind) return 0;
  auto* query = dynamic_cast<CGetCustomerTask*>(task);
  // Only the answer to the query still waited for: a late one for another key is dropped.
  if (query == nullptr || m_nCustomerEditState != 1 || query->GetKey() != m_strPendingCustomerKey) return 0;
  // The state changes before the result is looked at, so success and failure alike let a new
  // look-up start and the member edit take characters again.
  m_nCustomerEditState = 2;
  m_strPendingCustomerKey.Empty();
  UI_LOG('i', kTag, "CDlgOrderMain::OnFileTaskNotify", L"customer task end:ret=%d,cid=%u",
         static_cast<int>(task->GetResult()), query->GetCustomer().id);
  if (task->GetResult() == RESULT_OK) {
    PELKAutoAlert(L"会员资料刷新成功");
    // Only the id is taken from the answer; SetCustomer reads the member's record through the data
    // manager.
    SetCustomer(query->GetCustomer().id);
  } else if (CMyUIManager* ui = CMyUIManager::GetInstance()) {
    CString text;
    text.Format(L"会员资料刷新失败：%s", task->GetError().GetString());
    ui->ShowFloatMsg(text, TRUE, FALSE);
  }
  return 0;
}

DWORD CDlgOrderMain::SetCustomer(UINT cid) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  CCustomer member;
  member.id = cid;
  member.m_ullMask = CustomerCol::kAll;
  // The id is the field to search by, while the mask asks for all columns. m_customer is replaced
  // only after a good read, so a failure leaves the former member in place.
  member.m_ullWhere = CustomerCol::id;
  const DWORD ret = data->GetCustomer(member);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgOrderMain::SetCustomer", L"query customer fail:ret=%d,cid=%u",
           static_cast<int>(ret), cid);
    return ret;
  }
  m_customer = member;
  ShowCustomer();
  return RESULT_OK;
}

void CDlgOrderMain::ShowCustomer() {
  const char* const fn = "CDlgOrderMain::ShowCustomer";
  CString points, amount;
  points.Format(L"%lu", static_cast<ULONG>(m_customer.bcPoint));
  PELKFormatPrice2(m_customer.bcAmount, amount);
  qvsSetElementText(m_hWnd, nullptr, ids::kMemberName, m_customer.bcDisplay, nullptr, 1);
  qvsSetElementText(m_hWnd, nullptr, ids::kMemberCard, m_customer.bcNumber, nullptr, 1);
  qvsSetElementText(m_hWnd, nullptr, ids::kMemberPoints, points, nullptr, 1);
  qvsSetElementText(m_hWnd, nullptr, ids::kMemberAmount, amount, nullptr, 1);

  // Without an open order that has an id there is nothing to bind, so the member is only kept in
  // m_customer and shown.
  if (!m_bOrderOpen || m_order.id == 0) return;
  // The order already names this member, so looking up the same card twice causes no second save.
  if (m_customer.id != 0 && m_customer.id == m_order.oCustomerId) return;
  IOrderBook* orders = IOrderBook::Get();
  if (orders == nullptr) return;
  // The order and its lines name the member together, or neither does.
  PELK_OPEN_ORDER_SAVE save;
  CUser server;
  DWORD ret = PrepareSave(save, server);
  // Binding runs only once PrepareSave has succeeded. A failure of either ends in ShowSaveFailure,
  // and OrderSaved is reached only when both went well.
  if (ret == RESULT_OK) ret = orders->BindOpenOrderMember(m_order, m_customer, save);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"bind customer fail:ret=%d,oid=%u", static_cast<int>(ret), m_order.id);
    ShowSaveFailure(save);
    return;
  }
  OrderSaved();
}
