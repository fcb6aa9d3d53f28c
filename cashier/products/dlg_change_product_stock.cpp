/*
 * Lets the cashier change one product's stock and price and writes both back on OK. The caller
 * must set the product id first; OnInitDialog loads the record by it and fills the two edit boxes.
 * OnOK sends the typed texts through ParseInput, which takes the syntax from ReadNumberText and
 * checks sign and range itself. The dialog's record takes the new values only after the database
 * write has succeeded.
 */
#include "cashier/products/dlg_change_product_stock.h"

#include <climits>

#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_change_product_stock_ids.h"
#include "cashier/ui/edit_windows.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_change_product_stock;

IMPLEMENT_DYNAMIC(CDlgChangeProductStock, CDialogEx)

namespace {

constexpr wchar_t kTag[] = L"CDlgChangeProductStock";

// A typed number: blanks around, an optional sign, digits and (when allowed)
// one decimal point with digits on either side.
struct NUMBER_TEXT {
  bool valid = false;
  bool negative = false;
  std::wstring whole;      // the digits before the point, leading zeros dropped
  std::wstring unsigned_;  // the number without its sign and blanks
};

// Scans once and gives up at the first character that does not fit, leaving valid false. "-007.50"
// gives negative, whole "7" and unsigned_ "007.50". Empty text, a lone sign and a lone point have
// no digit and stay invalid, while "5." and ".5" pass.
NUMBER_TEXT ReadNumberText(const CString& text, bool decimals) {
  NUMBER_TEXT number;
  CString trimmed(text);
  trimmed.Trim();
  const wchar_t* p = trimmed.GetString();
  if (*p == L'-' || *p == L'+') number.negative = *p++ == L'-';
  number.unsigned_ = p;
  bool digits = false;
  bool point = false;
  for (; *p != L'\0'; ++p) {
    if (*p >= L'0' && *p <= L'9') {
      digits = true;
      if (!point && !(number.whole.empty() && *p == L'0')) number.whole += *p;
    } else if (*p == L'.' && decimals && !point) {
      point = true;
    } else {
      return number;
    }
  }
  number.valid = digits;
  return number;
}

}  // namespace

CDlgChangeProductStock::CDlgChangeProductStock(CWnd* pParent) : CDialogEx(IDD, pParent) {}
CDlgChangeProductStock::~CDlgChangeProductStock() = default;

BOOL CDlgChangeProductStock::ParseInput(const CString& strStock, const CString& strPrice, int& stock,
                                        UINT& price, CString& error) {
  const NUMBER_TEXT count = ReadNumberText(strStock, false);
  if (!count.valid) {
    error = L"请输入有效的库存数量";
    return FALSE;
  }
  // "-0" passes as zero: its leading zeros were dropped, so whole is empty.
  if (count.negative && !count.whole.empty()) {
    error = L"库存不能为负数";
    return FALSE;
  }
  // The length test must come first: ten digits fit a long long, whereas a longer text could make
  // stoll throw. The "0" in front turns an empty whole into 0. 2147483647 is accepted, 2147483648
  // refused.
  if (count.whole.size() > 10 || std::stoll(L"0" + count.whole) > INT_MAX) {
    error = L"库存数量超出范围";
    return FALSE;
  }
  const NUMBER_TEXT yuan = ReadNumberText(strPrice, true);
  if (!yuan.valid) {
    error = L"请输入有效的价格";
    return FALSE;
  }
  // The amount is parsed without its sign, so a minus matters only when the result is not 0. A
  // negative amount too large for a price comes back as 0 and falls to the range check below.
  const DWORD fen = PELKStringToPrice(yuan.unsigned_.c_str());
  if (yuan.negative && fen != 0) {
    error = L"价格不能为负数";
    return FALSE;
  }
  // The parser answers 0 for an amount a price cannot hold; a whole yuan or more is never 0.
  if (fen == 0 && !yuan.whole.empty()) {
    error = L"价格超出范围";
    return FALSE;
  }
  // The outputs are written only here, so refused input leaves the caller's stock and price as
  // they were.
  stock = static_cast<int>(std::stoll(L"0" + count.whole));
  price = fen;
  return TRUE;
}

// An id of 0 or a failed query ends the dialog with IDCANCEL, so the caller sees it as a cancel.
BOOL CDlgChangeProductStock::OnInitDialog() {
  const char* const fn = "CDlgChangeProductStock::OnInitDialog";
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  CDialogEx::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  if (m_product.id == 0) {
    MessageBox(L"无效的商品", nullptr, MB_OK);
    EndDialog(IDCANCEL);
    return FALSE;
  }
  CDataManager* data = CDataManager::GetInstance();
  // The mask names the columns to read, the where flags the column to match.
  m_product.m_ullMask = ProductCol::kAll;
  m_product.m_ullWhere = ProductCol::id;
  const DWORD ret = data != nullptr ? data->GetProduct(m_product) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"query product fail:ret=%u,pid=%u", ret, m_product.id);
    MessageBox(L"查询商品失败", nullptr, MB_OK);
    EndDialog(IDCANCEL);
    return FALSE;
  }
  qvsSetElementText(m_hWnd, nullptr, ids::kNameText, m_product.pLongName, nullptr, TRUE);
  qvsSetElementText(m_hWnd, nullptr, ids::kStockUnitText, m_product.pStockUnit, nullptr, TRUE);
  qvsSetElementText(m_hWnd, nullptr, ids::kUnitText, m_product.pUnit, nullptr, TRUE);
  m_nStock = m_product.pStock;
  PELKFormatPrice(static_cast<LONG>(m_product.pPrice), m_strPrice);
  CString stock;
  stock.Format(L"%d", m_nStock);
  ::SetDlgItemTextW(m_hWnd, ids::kEditStock, stock);
  ::SetDlgItemTextW(m_hWnd, ids::kEditPrice, m_strPrice);
  return TRUE;
}

void CDlgChangeProductStock::OnOK() {
  const char* const fn = "CDlgChangeProductStock::OnOK";
  const CString stock = PelkWindowText(::GetDlgItem(m_hWnd, ids::kEditStock));
  m_strPrice = PelkWindowText(::GetDlgItem(m_hWnd, ids::kEditPrice));
  UINT price = 0;
  CString error;
  // A refused value stores nothing: the cashier corrects it or cancels.
  if (!ParseInput(stock, m_strPrice, m_nStock, price, error)) {
    MessageBox(error, nullptr, MB_OK);
    return;
  }
  // The changes go into a copy, so a failed write leaves m_product as loaded and the dialog open
  // for another try.
  CProduct update(m_product);
  update.pStock = m_nStock;
  update.pSalableStock = m_nStock;
  update.pPrice = price;
  update.pModify = 1;
  // Only these four columns are written; the rest of the copy dates from the opening of the dialog
  // and must not overwrite newer data.
  update.m_ullMask =
      ProductCol::pPrice | ProductCol::pStock | ProductCol::pSalableStock | ProductCol::pModify;
  update.m_ullWhere = ProductCol::id;
  CDataManager* data = CDataManager::GetInstance();
  const DWORD ret = data != nullptr ? data->SetProduct(update) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"update product fail:ret=%u,pid=%u", ret, m_product.id);
    MessageBox(L"更新商品失败", nullptr, MB_OK);
    return;
  }
  m_product.pStock = update.pStock;
  m_product.pSalableStock = update.pSalableStock;
  m_product.pPrice = update.pPrice;
  m_product.pModify = 1;
  EndDialog(IDOK);
}
