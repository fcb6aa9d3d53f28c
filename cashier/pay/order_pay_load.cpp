// Loading and showing the order: its lines in the grid, its amounts, the
// price lowered by a new total, a discount or dropping the fraction, and the
// change for the received amount.
#include <algorithm>

#include "cashier/base/main_window.h"
#include "cashier/base/view_types.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/pay/order_pay_log.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/ui/money_input.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/records/customer_columns.h"
#include "data/records/order_product.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/ui/ui_manager.h"

namespace ids = cashier::skin_ids::dlg_order_pay;

namespace {

struct GridColumn {
  LPCWSTR title;
  int width;
};
constexpr GridColumn kColumns[] = {{L"", 30},     {L"商品", 140}, {L"单价", 50},
                                   {L"折扣", 50}, {L"数量", 50},  {L"总价", 80}};
constexpr int kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);
constexpr int kPriceColumn = 2;
constexpr int kTotalColumn = 5;

// The discount in percent of a price on the product total, rounded half up;
// 0 without a product total.
UINT DiscountOf(ULONGLONG price, ULONGLONG product) {
  return product == 0 ? 0 : static_cast<UINT>((price * 200 + product) / (product * 2));
}

}  // namespace

void CDlgOrderPay::SetupGrid() {
  m_grid.Create(RECT{0, 0, 0, 0}, this, ids::kGridLines);
  m_grid.SetColumnCount(kColumnCount);
  m_grid.SetRowCount(1);
  m_grid.SetFixedRowCount(1);
  for (int c = 0; c < kColumnCount; ++c) {
    m_grid.SetItemText(0, c, kColumns[c].title);
    m_grid.SetColumnWidth(c, kColumns[c].width);
  }
  // Unit price and total: wide enough for the largest amount in the grid's
  // font; the line's total, which the cashier must read, up to an order's.
  m_grid.WidenToHold(kPriceColumn, COrderProductGrid::kWidestAmount);
  m_grid.WidenToHold(kTotalColumn, COrderProductGrid::kWidestTotal);
  m_grid.SetTextBkColor(RGB(255, 255, 224));
}

void CDlgOrderPay::ShowLines() {
  int index = 0;
  CString text;
  COrderProductList& lines = m_order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    text.Format(L"%03d", ++index);
    const int row = m_grid.InsertRow(text);
    if (row < 0) break;
    text.Format(L"%s%s", line->opName.GetString(), line->opAttribute.GetString());
    m_grid.SetItemText(row, 1, text);
    m_grid.SetItemText(row, 2, PELKFormatPrice(line->opPrice, text));
    m_grid.SetItemText(row, 3, L"");
    text.Format(L"%u", line->opCount);
    m_grid.SetItemText(row, 4, text);
    m_grid.SetItemText(row, 5, PELKFormatPrice(line->opTotalPrice, text));
    for (int c = 0; c < kColumnCount; ++c) m_grid.SetItemState(row, c, GVIS_READONLY);
    m_grid.SetItemData(row, 0, reinterpret_cast<LPARAM>(line));
  }
  m_grid.Refresh();
}

void CDlgOrderPay::ReloadProducts() {
  // The rows point at the lines: they go before the lines do.
  m_grid.DeleteNonFixedRows();
  m_order.LoadProducts(1);
  UINT count = 0;
  m_order.RecalcProductPrice(count);
  if (count > 0) ShowLines();
}

DWORD CDlgOrderPay::LoadOrder(UINT oid) {
  PAY_SCOPE("LoadOrder", L"oid=%u", oid);
  CDataManager* data = CDataManager::GetInstance();
  m_grid.DeleteNonFixedRows();
  m_customer.Reset();
  m_order.Reset();
  m_order.id = oid;
  m_order.m_ullMask = OrderCol::kAll;
  m_order.m_ullWhere = OrderCol::id;
  DWORD ret = data != nullptr ? data->GetOrder(m_order) : RESULT_INTERNAL_ERROR;
  m_order.m_ullMask = m_order.m_ullWhere = 0;
  if (ret != RESULT_OK) {
    PAY_LOG('e', "LoadOrder", L"load order fail:ret=%d,oid=%u", ret, oid);
    // Nothing half-read stays payable.
    m_order.Reset();
    ResetPayState();
    PELKAutoAlert(L"订单读取失败！");
    if (CMainWindow* main = MainDlg()) main->ChangeView(VIEW_ORDER);
    return ret;
  }
  m_nRequire = m_order.GetUnpaidAmount();

  if (m_order.oCustomerId != 0) {
    m_customer.id = m_order.oCustomerId;
    m_customer.m_ullMask = CustomerCol::bcNumber | CustomerCol::bcPoint | CustomerCol::bcAmount;
    m_customer.m_ullWhere = CustomerCol::id;
    ret = data->GetCustomer(m_customer);
    m_customer.m_ullMask = m_customer.m_ullWhere = 0;
    if (ret != RESULT_OK) {
      PAY_LOG('e', "LoadOrder", L"load customer fail:ret=%d,cid=%u", ret, m_order.oCustomerId);
      return ret;
    }
  }

  ReloadProducts();
  UpdateStatus();
  SetElementText(ids::kSubjectText, m_order.oSubject);
  PELKFormatPrice(m_order.oPrice, m_strTotal);
  PAY_LOG('i', "LoadOrder", L"total price=%lu,total price format=%s", m_order.oPrice, m_strTotal.GetString());
  m_nDiscount = DiscountOf(m_order.oPrice, m_order.oProductPrice);

  m_bChanged = 0;
  m_bPartial = m_order.IsRecharge() ? 0 : 1;
  ResetPayState();
  // The previous order's default message would be wrong for this one.
  SetMessage(L"", FALSE);
  UpdateData(FALSE);
  return 0;
}

void CDlgOrderPay::ShowAmount(LPCWSTR lpszPath, LONGLONG fen) {
  CString text;
  SetElementText(lpszPath, PELKFormatPrice2(fen, text));
}

void CDlgOrderPay::UpdateStatus() {
  CString text;
  ShowAmount(ids::kTotalText, m_order.oPrice);
  ShowAmount(ids::kPaidText, m_order.oPaidAmount);
  ShowAmount(ids::kChangeText, m_nChange);
  ShowAmount(ids::kProductText, m_order.oProductPrice);
  PAY_LOG('d', "UpdateStatus", L"total price=%lu,format=%s", m_order.oPrice,
          PELKFormatPrice2(m_order.oPrice, text));
  PAY_LOG('d', "UpdateStatus", L"product price=%lu,format=%s", m_order.oProductPrice,
          PELKFormatPrice2(m_order.oProductPrice, text));
  const BOOL open = !m_order.oIsPaid && !m_order.oIsComplete;
  ShowElement(ids::kPriceEdit, open);
  ShowElement(ids::kDiscountEdit, open);
  ShowElement(ids::kOffChangeButton, open);
  ShowElement(ids::kPriceText, !open);
  ShowElement(ids::kReceiveEdit, open);
  ShowElement(ids::kReceiveText, !open);
  if (!open) {
    ShowAmount(ids::kPriceText, m_order.oPrice);
    ShowAmount(ids::kReceiveText, m_nReceived);
    // A paid order owes nothing: what was due when it was loaded is history.
    ShowAmount(ids::kRequireText, m_order.GetUnpaidAmount());
    // The hidden received-amount edit gave its focus away (to the main
    // window, whose keys this view never sees): the grid takes it, so that
    // the next customer's scan reaches the pre-filter.
    const HWND focus = ::GetFocus();
    if (IsWindowVisible() && (focus == nullptr || focus == ::GetDlgItem(m_hWnd, ids::kEditReceived) ||
                              focus == ::GetAncestor(m_hWnd, GA_ROOT)))
      m_grid.SetFocus();
  } else {
    ShowAmount(ids::kRequireText, m_order.GetUnpaidAmount());
    ClearReceived();
  }
}

void CDlgOrderPay::ClearReceived() {
  // WM_CLEAR deletes only the selection: select everything first, or a
  // received amount would outlive its order.
  SendDlgItemMessage(ids::kEditReceived, EM_SETSEL, 0, -1);
  SendDlgItemMessage(ids::kEditReceived, WM_CLEAR, 0, 0);
}

LONG CDlgOrderPay::CalcChange() const {
  const LONGLONG change = static_cast<LONGLONG>(m_nReceived) + m_order.oPaidAmount - m_order.oPrice;
  return static_cast<LONG>(std::clamp<LONGLONG>(change, 0, 0x7FFFFFFF));
}

void CDlgOrderPay::ShowPrice() {
  CString text;
  m_nDiscount = DiscountOf(m_order.oPrice, m_order.oProductPrice);
  text.Format(L"%d", static_cast<int>(m_nDiscount));
  SetDlgItemText(ids::kEditDiscount, text);
  PELKFormatPrice(m_order.oPrice, m_strTotal);
  SetDlgItemText(ids::kEditTotal, m_strTotal);
  ShowAmount(ids::kTotalText, m_order.oPrice);
  m_nRequire = m_order.GetUnpaidAmount();
  ShowAmount(ids::kRequireText, m_nRequire);
  m_nChange = CalcChange();
  ShowAmount(ids::kChangeText, m_nChange);
}

BOOL CDlgOrderPay::ReadTotal(LPCWSTR text, DWORD& fen) {
  // The pay dialogs' rule: never rounded, never past what the till books.
  const CString why = PelkAmountRefusal(text, fen);
  if (why.IsEmpty()) return TRUE;
  PAY_LOG('w', "ReadTotal", L"total refused:text=%s", text);
  PELKAutoAlert(L"%s", why.GetString());
  return FALSE;
}

void CDlgOrderPay::UpdatePrice(int kind) {
  if (!IsPayable()) return;
  // Typed amounts become fen digit by digit, never through a float.
  const ULONGLONG product = m_order.oProductPrice;
  CString text;
  ULONGLONG price = 0;
  if (kind == 1) {
    GetDlgItemText(ids::kEditDiscount, text);
    // Hundredths of a percent, at most 100 percent.
    const ULONGLONG discount = std::min<ULONGLONG>(PELKStringToPrice(text), 10000);
    price = (product * discount + 5000) / 10000;
  } else {
    GetDlgItemText(ids::kEditTotal, text);
    DWORD fen = 0;
    if (!ReadTotal(text, fen)) {
      ShowPrice();
      return;
    }
    price = kind == 2 ? fen / 100 * 100 : fen;
  }
  price = std::min<ULONGLONG>(std::max<ULONGLONG>(price, m_order.oPaidAmount), product);
  const UINT newPrice = static_cast<UINT>(price);
  m_nDiscount = DiscountOf(price, product);
  text.Format(L"%d", static_cast<int>(m_nDiscount));
  SetDlgItemText(ids::kEditDiscount, text);
  SetDlgItemText(ids::kEditTotal, PELKFormatPrice(newPrice, m_strTotal));
  if (newPrice == m_order.oPrice) return;

  PAY_LOG('i', "UpdatePrice", L"old price=%lu,new price=%ld", m_order.oPrice, newPrice);
  IOrderBook* orders = IOrderBook::Get();
  // A price that is not stored is not taken: the cash is counted on the stored one.
  const DWORD ret = orders != nullptr ? orders->ChangeOrderPrice(m_order, newPrice) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    PAY_LOG('e', "UpdatePrice", L"save order fail:ret=%d,oid=%u", ret, m_order.id);
    PELKAutoAlert(L"订单保存失败！");
  }
  ShowPrice();
}

void CDlgOrderPay::OnReceivedChange() {
  CString text;
  GetDlgItemText(ids::kEditReceived, text);
  DWORD fen = 0;
  const CString why = PelkTypingAmountRefusal(text, fen);
  // The entry goes back whole: the amount before it is told again.
  if (!why.IsEmpty()) return m_receivedEntry.Refuse(why);
  m_nReceived = fen;
  m_nChange = CalcChange();
  ShowAmount(ids::kChangeText, m_nChange);
}

void CDlgOrderPay::OnTotalChange() {
  CString text;
  GetDlgItemText(ids::kEditTotal, text);
  DWORD fen = 0;
  // Taken when the edit is left; what can never be an amount is refused as typed.
  const CString why = PelkTypingAmountRefusal(text, fen);
  if (!why.IsEmpty()) m_totalEntry.Refuse(why);
}
