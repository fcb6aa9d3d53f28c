// What the order-entry view shows: the current line, the sums, the order's
// number, status and date, which of the line list and the touch panel is
// visible, and the grid's rows, which follow the order's lines.
#include "cashier/base/main_window.h"
#include "cashier/base/till_session.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/dlg_product_touch_panel.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/time_helpers.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_order_main;

namespace {

constexpr COLORREF kCellBack = RGB(255, 255, 224);
constexpr int kColumns = 6;
// The focused column, and the only one InsertGridRow does not mark read-only.
constexpr int kCountColumn = 4;
const int kColumnWidths[kColumns] = {36, 200, 100, 100, 100, 100};
const wchar_t* const kColumnTitles[kColumns] = {L"", L"商品", L"单价", L"折扣", L"数量", L"总价"};

void SetText(HWND hwnd, const wchar_t* path, LPCWSTR text) {
  qvsSetElementText(hwnd, nullptr, path, text, nullptr, 1);
}

// Amounts in 64 bits: an order stored past 21474836.47 shows as stored, not wrapped.
CString Price2(ULONGLONG fen) {
  CString text;
  PELKFormatPrice2(static_cast<LONGLONG>(fen), text);
  return text;
}

// The form used in the grid's cells; the top group and the sums use Price2.
CString Price(ULONGLONG fen) {
  CString text;
  PELKFormatPrice(static_cast<LONGLONG>(fen), text);
  return text;
}

}  // namespace

// --- the top group, the sums, the order ---

void CDlgOrderMain::ShowCurrentProduct(COrderProduct* line) {
  if (line == nullptr) {
    ShowNoCurrentProduct();
    return;
  }
  // The line is kept by address, not copied, so this pointer must be dropped before the line is
  // freed or the order is reset.
  m_pCurrentProduct = line;
  SetText(m_hWnd, ids::kProductName, line->opName);
  CString price;
  // The temporary string from Price2 lives until the end of the statement, so its buffer is valid
  // throughout Format.
  price.Format(L"%s x %d", Price2(line->opPrice).GetString(), static_cast<int>(line->opCount));
  SetText(m_hWnd, ids::kProductPrice, price);
  SetText(m_hWnd, ids::kProductTotal, Price2(line->opTotalPrice));
  const bool room = !m_orderDinner.odRoomName.IsEmpty();
  SetText(m_hWnd, ids::kRoomText, room ? m_orderDinner.odRoomName.GetString() : L"");
  qvsSetElementVisible(m_hWnd, nullptr, ids::kRoomText, room, nullptr, 1);
}

// Clears the current line and falls back to a prompt. An open recharge order shows its subject and
// price here instead, and no table name. m_bOrderOpen, m_order and m_orderDinner must already be
// up to date.
void CDlgOrderMain::ShowNoCurrentProduct() {
  m_pCurrentProduct = nullptr;
  const bool recharge = m_bOrderOpen && m_order.IsRecharge();
  const bool room = !recharge && !m_orderDinner.odRoomName.IsEmpty();
  SetText(m_hWnd, ids::kRoomText, room ? m_orderDinner.odRoomName.GetString() : L"");
  qvsSetElementVisible(m_hWnd, nullptr, ids::kRoomText, room, nullptr, 1);
  SetText(m_hWnd, ids::kProductName,
          recharge ? m_order.oSubject.GetString() : L"请扫描商品条码或输入商品代码");
  SetText(m_hWnd, ids::kProductPrice, L"单价 x 数量");
  SetText(m_hWnd, ids::kProductTotal, Price2(recharge ? m_order.oPrice : 0));
}

// Shows the totals without computing them: m_nTotalUnits is kept by the methods that change lines,
// so they adjust it before calling this.
void CDlgOrderMain::ShowSums() {
  CString text;
  text.Format(L"%u", m_nTotalUnits);
  SetText(m_hWnd, ids::kSumUnits, text);
  SetText(m_hWnd, ids::kSumProductPrice, Price2(m_order.oProductPrice));
  SetText(m_hWnd, ids::kSumPrice, Price2(m_order.oPrice));
  SetText(m_hWnd, ids::kSumPaid, Price2(m_order.oPaidAmount));
  text.Format(L"%u", static_cast<UINT>(m_nTotalPoints));
  SetText(m_hWnd, ids::kSumPoints, text);
}

// Ends with no current line, so a caller that wants one shown calls ShowCurrentProduct afterwards.
void CDlgOrderMain::ShowOrderInfo() {
  SetText(m_hWnd, ids::kOrderNumber, m_order.oNumber);
  CString status;
  SetText(m_hWnd, ids::kOrderStatus, m_order.GetStatusName(status));
  CString date;
  PELKFormatDateTime(m_order.created_at, L"%m-%d %H:%M", date, FALSE);
  SetText(m_hWnd, ids::kOrderDate, date);
  ShowSums();
  ShowNoCurrentProduct();
  if (CMainWindow* main = MainDlg()) {
    main->UpdateWindowTitle();
    // The status text follows the order (paid or not) while this view is shown.
    if (main->GetCurrentView() == this) main->UpdateStatusBar();
  }
}

// --- the line list or the touch panel ---

void CDlgOrderMain::ShowTouchPanel() { ShowLinesAs(1); }

void CDlgOrderMain::ShowLineList() { ShowLinesAs(0); }

// Switches between the two views of the same lines and stores the choice under the cashier's id.
void CDlgOrderMain::ShowLinesAs(int touchPanel) {
  m_bTouchPanelMode = touchPanel;
  qvsSetElementVisible(m_hWnd, nullptr, touchPanel ? ids::kLineList : ids::kTouchPanel, FALSE, nullptr, 1);
  qvsSetElementVisible(m_hWnd, nullptr, touchPanel ? ids::kTouchPanel : ids::kLineList, TRUE, nullptr, 1);
  CDataManager* data = CDataManager::GetInstance();
  if (data != nullptr)
    data->SetCashierSettingLong(tillsession::Cashier().id, CASHIER_SETTING_ORDER_USE_PTP, touchPanel);
  // While the list is shown, AddLine and RemoveOrderProduct skip the refresh of the product tiles,
  // so the current category is loaded again when the panel returns.
  if (touchPanel && m_pTouchPanel != nullptr && m_pTouchPanel->GetCurrentCategory() != 0)
    m_pTouchPanel->LoadCategoryProducts(m_pTouchPanel->GetCurrentCategory());
}

// --- the grid ---

void CDlgOrderMain::SetupGrid() {
  // The skin places the grid by its id; it is created empty.
  m_grid.Create(CRect(0, 0, 0, 0), this, ids::kGridLines, WS_CHILD | WS_VISIBLE);
  m_grid.SetTextBkColor(kCellBack);
  // Covers the four default cells: plain, fixed column, fixed row, and the corner that is both.
  for (BOOL fixedRow : {FALSE, TRUE})
    for (BOOL fixedCol : {FALSE, TRUE}) m_grid.GetDefaultCell(fixedRow, fixedCol)->SetMargin(1);
  m_grid.SetHeaderSort(TRUE);
  m_grid.SetListMode(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetEditable(FALSE);
  m_grid.SetRowCount(1);
  m_grid.SetColumnCount(kColumns);
  // Row 0 holds the titles and column 0 the line numbers. Lines therefore start at row 1, which is
  // why the loops below begin at GetFixedRowCount().
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(1);
  for (int c = 0; c < kColumns; ++c) {
    m_grid.SetColumnWidth(c, kColumnWidths[c]);
    m_grid.SetItemText(0, c, kColumnTitles[c]);
  }
}

// Ties line and row together both ways: viewRow gives the row, the item data gives the line. The
// touch panel's item is added last. If the row cannot be inserted, the line gets neither row nor
// item.
void CDlgOrderMain::InsertGridRow(COrderProduct* line) {
  if (line == nullptr) return;
  // -1 appends, so rows start out in the order of the calls, which for LoadOrder is the order of
  // the list.
  const int row = m_grid.InsertRow(L"", -1);
  if (row < 0) return;
  line->viewRow = row;
  m_grid.SetItemData(row, 0, reinterpret_cast<LPARAM>(line));
  for (int c : {0, 1, 2, 3, 5}) m_grid.SetItemState(row, c, m_grid.GetItemState(row, c) | GVIS_READONLY);
  CString number;
  number.Format(L"%03d", row);
  m_grid.SetItemText(row, 0, number);
  // Needs the item data set above, because UpdateGridRow gets the line back from the row.
  UpdateGridRow(row);
  m_grid.SetFocus();
  m_grid.SetFocusCell(row, kCountColumn);
  m_grid.SelectRows(CCellID(row, kCountColumn));
  ShowGridRow(row);  // a line added below the visible ones
  if (m_pTouchPanel != nullptr) m_pTouchPanel->AddOrderedItem(line);
}

// Rewrites a row from its line. The -1 that GridRowOf gives for a line without a row changes
// nothing, and neither does the title row.
void CDlgOrderMain::UpdateGridRow(int nRow) {
  const COrderProduct* line = m_grid.GetRowLine(nRow);
  if (line == nullptr || nRow < m_grid.GetFixedRowCount()) return;
  m_grid.SetItemText(nRow, 1, line->opName);
  m_grid.SetItemText(nRow, 2, Price(line->opPrice));
  CString count;
  count.Format(L"%u", line->opCount);
  m_grid.SetItemText(nRow, kCountColumn, count);
  // Widened before multiplying: 5000000 fen times 1000 units is 5000000000, more than 32 bits can
  // hold.
  m_grid.SetItemText(nRow, 5, Price(static_cast<ULONGLONG>(line->opPrice) * line->opCount));
  m_grid.RedrawRow(nRow);
  // The current line, changed, comes into view.
  if (m_grid.GetFocusCell().row == nRow) ShowGridRow(nRow);
}

void CDlgOrderMain::ShowGridRow(int nRow) {
  // Lets -1 and the title row pass without scrolling, so callers can hand over GridRowOf's result
  // unchecked.
  if (nRow >= m_grid.GetFixedRowCount() && nRow < m_grid.GetRowCount())
    m_grid.EnsureVisible(nRow, kCountColumn);
}

// The line may already be freed (its delete is done): it is only compared.
void CDlgOrderMain::DeleteGridRow(COrderProduct* line) {
  for (int row = m_grid.GetFixedRowCount(); row < m_grid.GetRowCount(); ++row) {
    if (m_grid.GetRowLine(row) != line) continue;
    m_grid.DeleteRow(row);
    // The rows below have moved up: with row 2 deleted, the line of row 3 is now in row 2, and its
    // viewRow must follow.
    SyncGridRows();
    return;
  }
}

// Writes to each line, so it must run while m_order still holds them; CloseOrder calls it before
// the reset.
void CDlgOrderMain::DeleteAllGridRows() {
  COrderProductList& lines = m_order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) lines.GetNext(pos)->viewRow = -1;
  m_grid.DeleteNonFixedRows();
}

// The grid is the authority here: each line's viewRow is set again from the row that now holds it.
void CDlgOrderMain::SyncGridRows() {
  for (int row = m_grid.GetFixedRowCount(); row < m_grid.GetRowCount(); ++row)
    if (COrderProduct* line = m_grid.GetRowLine(row)) line->viewRow = row;
}

// Treats viewRow as a hint and checks it against the grid, since sorting by a header moves rows
// without telling the lines. If a line with viewRow 2 now sits in row 5, row 2 holds another line,
// SyncGridRows corrects viewRow to 5, and 5 is returned. A line found in no row gives -1.
int CDlgOrderMain::GridRowOf(const COrderProduct* line) {
  if (line == nullptr || line->viewRow < 0) return -1;
  if (m_grid.GetRowLine(line->viewRow) != line) SyncGridRows();
  return m_grid.GetRowLine(line->viewRow) == line ? line->viewRow : -1;
}
