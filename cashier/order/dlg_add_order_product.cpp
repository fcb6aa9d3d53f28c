/*
 * Prepares one order line in a dialog. Opening loads the product and, for an existing line, the
 * stored line; each input is then checked by RefusalOf before it reaches m_orderProduct or
 * m_nWeight, and UpdatePrice follows each accepted change. The buttons change the held values
 * first and then rewrite the edits through FillControls, with m_bFilling keeping those writes from
 * being read as typing. For a product with a stock mode, QueryStock starts a request and
 * OnFileTaskNotify receives its end, which decides through m_bStockOk whether OnOK may go on. OnOK
 * reads the fields once more, checks salable stock and attribute choices, and only then closes
 * with IDOK.
 */
#include "cashier/order/dlg_add_order_product.h"
#include "cashier/base/till_session.h"
#include "cashier/ui/edit_windows.h"

#include <cwchar>
#include <memory>
#include <utility>

#include "cashier/base/till_skin.h"
#include "cashier/managers/order_manager.h"
#include "cashier/skin_ids/dlg_add_order_product_ids.h"
#include "cashier/ui/money_input.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/records/product_attribute_selector.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/ui/ui_manager.h"
#include "skin/api/qvs_api.h"
#include "sync/catalogue/price_stock_tasks.h"
#include "sync/catalogue/product_sync_manager.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_add_order_product;

IMPLEMENT_DYNAMIC(CDlgAddOrderProduct, CDialog)

BEGIN_MESSAGE_MAP(CDlgAddOrderProduct, CDialog)
ON_EN_CHANGE(ids::kEditCount, OnCountChange)
ON_EN_CHANGE(ids::kEditWeight, OnWeightChange)
ON_EN_CHANGE(ids::kEditFee, OnFeeChange)
ON_EN_KILLFOCUS(ids::kEditName, OnNameKillFocus)
ON_BN_CLICKED(ids::kBtnCountUp, OnCountUp)
ON_BN_CLICKED(ids::kBtnCountDown, OnCountDown)
ON_BN_CLICKED(ids::kBtnWeightUp, OnWeightUp)
ON_BN_CLICKED(ids::kBtnWeightDown, OnWeightDown)
ON_BN_CLICKED(ids::kBtnFeeUp, OnFeeUp)
ON_BN_CLICKED(ids::kBtnFeeDown, OnFeeDown)
ON_COMMAND(ids::kCmdEditName, OnCmdEditName)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgAddOrderProduct";
constexpr wchar_t kRed[] = L"ff0000";
// Compared with a finished task's ftKind in OnFileTaskNotify, so that the end of another kind of
// transfer is ignored.
constexpr wchar_t kStockKind[] = L"GetPriceAndStock";

// Serves the weight as well as the fee, since both are held as whole numbers of hundredths.
CString Hundredths(LONG value) {
  CString text;
  PELKFormatPrice(value, text);
  return text;
}

// A typed count; one past what a line holds stays past it (never wrapped).
ULONGLONG ReadCount(const CString& text) {
  // wcstoll stops at the first character that is no digit and sticks at the largest long long on
  // overflow, so "12a" reads 12 and a very long row of digits stays huge. Empty text, plain
  // letters and negative numbers all come out as 0.
  const long long value = std::wcstoll(text.GetString(), nullptr, 10);
  return value > 0 ? static_cast<ULONGLONG>(value) : 0;
}

// A typed fee in fen; past what a line holds reads one past it.
LONGLONG ReadFee(const CString& text) {
  DWORD fen = 0;
  // PELKReadPrice is asked only whether the entry is too large; the fen it reads are not used, and
  // the result for every other entry comes from PELKStringToPrice.
  if (PELKReadPrice(text, fen) == PELK_PRICE_TOO_LARGE) return kPelkMaxFen + 1;
  return PELKStringToPrice(text);
}

}  // namespace

// Only the ids are kept here; the records behind them are read in OnInitDialog. The member is
// copied, so the caller's object need not outlive the constructor call.
CDlgAddOrderProduct::CDlgAddOrderProduct(UINT pid, UINT opid, const CCustomer* pCustomer, CWnd* pParent)
    : CDialog(IDD, pParent) {
  m_product.id = pid;
  m_orderProduct.id = opid;
  if (pCustomer != nullptr) m_customer = *pCustomer;
}

CDlgAddOrderProduct::~CDlgAddOrderProduct() = default;

// Leaves m_pSelector null, so GetAttributeSelector returns null from then on.
std::unique_ptr<COPAttributeSelector> CDlgAddOrderProduct::TakeAttributeSelector() {
  return std::move(m_pSelector);
}

// Loads the records, derives the held weight and fee text, builds the attribute rows and only then
// fills the edits and the price. A record that fails to load ends the dialog with IDCANCEL before
// any of that, so the later steps can count on a valid product.
BOOL CDlgAddOrderProduct::OnInitDialog() {
  const char* const fn = "CDlgAddOrderProduct::OnInitDialog";
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  CDialog::OnInitDialog();
  // Each guard has to be tied to its own edit window, because PreTranslateMessage later compares
  // the guard's edit with the window a key is meant for. A failure is logged and the dialog still
  // opens.
  for (int edit : {ids::kEditCount, ids::kEditWeight, ids::kEditFee})
    if (!EntryOf(edit)->Attach(::GetDlgItem(m_hWnd, edit)))
      UI_LOG('e', kTag, fn, L"input field not followed:id=%d", edit);

  CDataManager* data = CDataManager::GetInstance();
  DWORD ret = RESULT_INTERNAL_ERROR;
  if (data != nullptr) {
    // m_ullMask names the columns to read and m_ullWhere the column to search by, here the id set
    // in the constructor. A column missing from the mask must be added here before the dialog can
    // rely on it.
    m_product.m_ullMask = ProductCol::pBusinessId | ProductCol::pGuid | ProductCol::pName |
                          ProductCol::pLongName | ProductCol::pShortPinyin | ProductCol::pEnableWeight |
                          ProductCol::pPrice | ProductCol::pUnit | ProductCol::pStock | ProductCol::pImage |
                          ProductCol::pStockMode;
    m_product.m_ullWhere = ProductCol::id;
    ret = data->GetProduct(m_product);
  }
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"query product fail:ret=%d,id=%u", static_cast<int>(ret), m_product.id);
    MessageBox(L"商品未找到！", L"错误", MB_OK | MB_ICONERROR);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // An id other than 0 means a line already in the order: its own values are loaded and win over
  // the product's current ones.
  if (m_orderProduct.id != 0) {
    m_orderProduct.m_ullMask = OrderProductCol::kAll;
    m_orderProduct.m_ullWhere = OrderProductCol::id;
    ret = data->GetOrderProduct(m_orderProduct);
    if (ret != RESULT_OK) {
      UI_LOG('e', kTag, fn, L"query order product fail:ret=%d,opid=%u", static_cast<int>(ret),
             m_orderProduct.id);
      PELKAutoAlert(L"订单商品载入失败");
      EndDialog(IDCANCEL);
      return TRUE;
    }
    // OnOK subtracts this count to find how many units the change adds. m_shownLine keeps the line
    // as loaded, while m_orderProduct is changed by the inputs.
    m_nStoredCount = m_orderProduct.opCount;
    m_shownLine = m_orderProduct;
  } else {
    // A new line starts as one unit at weight 100, which is 1.00, with no attribute chosen by this
    // code, so the product's price can stand for the unit price and the total alike until
    // UpdatePrice runs.
    m_orderProduct.opProductId = m_product.id;
    m_orderProduct.opProductGuid = m_product.pGuid;
    m_orderProduct.opUnit = m_orderProduct.opWeightUnit = m_product.pUnit;
    m_orderProduct.opName = m_product.pName;
    m_orderProduct.opProductPrice = m_orderProduct.opPrice = m_orderProduct.opTotalPrice = m_product.pPrice;
    m_orderProduct.opCount = 1;
    m_orderProduct.opEnableWeight = m_product.pEnableWeight;
    m_orderProduct.opWeights = 100;
  }

  // The flag is taken from the line, not the product, so an existing line keeps the way it was
  // sold. Either the weight or the count is shown, never both.
  const BOOL weighed = m_orderProduct.opEnableWeight != 0;
  qvsSetElementVisible(m_hWnd, nullptr, ids::kWeightInput, weighed, nullptr, 0);
  qvsSetElementVisible(m_hWnd, nullptr, ids::kCountInput, !weighed, nullptr, 0);
  if (weighed) {
    CString unit;
    unit.Format(L" %s", m_orderProduct.opWeightUnit.GetString());
    qvsSetElementText(m_hWnd, nullptr, ids::kWeightUnit, unit, nullptr, 0);
  }
  if (!m_product.pImage.IsEmpty()) {
    CString path;
    if (CFileManager* files = CFileManager::GetInstance())
      files->GetProductImagePath(m_product.pBusinessId, m_product.pImage, path);
    qvsSetElementProp(m_hWnd, nullptr, ids::kPicture, L"src", path, nullptr, 0);
  }
  CString title;
  if (m_orderProduct.id != 0)
    title.Format(L"修改订单商品 - %s", m_orderProduct.opName.GetString());
  else
    title.Format(L"添加订单商品 - %s", m_product.pName.GetString());
  SetWindowText(title);

  // The selector must be loaded before the loop, which adds one row for each attribute in its
  // list. For a new line the order product id passed is 0.
  m_pSelector =
      std::make_unique<COPAttributeSelector>(m_product.pBusinessId, m_product.id, m_orderProduct.id);
  m_pSelector->Load();
  for (POSITION pos = m_pSelector->attributes.GetHeadPosition(); pos;)
    InsertAttribute(*m_pSelector->attributes.GetNext(pos));
  // FillControls writes m_nWeight and m_strFee, so both must be set before it runs. A stored
  // weight of 0 is taken as 1.00, and a fee of 205 becomes "2.05", the two-digit padding keeping
  // the zero.
  m_nWeight = m_orderProduct.opWeights != 0 ? m_orderProduct.opWeights : 100;
  m_strFee.Format(L"%ld.%02ld", static_cast<long>(m_orderProduct.opOtherFee / 100),
                  static_cast<long>(m_orderProduct.opOtherFee % 100));
  FillControls();
  SetDlgItemText(ids::kEditRemark, m_orderProduct.opRemark);
  m_orderProduct.opAttribute = m_pSelector->text;
  ShowAttributes();
  UpdatePrice();
  ShowName();
  // Makes the dialog the receiver of its own skin's notifications; OnNotify relies on this when it
  // compares hwndFrom with m_hWnd.
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  // The option rows' clicks come to the dialog as element commands.
  qvsEnableElementCommandNotify(m_hWnd, nullptr, 1);

  if (m_product.pStockMode != 0) {
    CString address = L"送货地址：请先到收银页面查询会员";
    if (m_customer.id != 0 && m_customer.IsValidAddress()) {
      CString where;
      address.Format(L"送货地址：%s", m_customer.GetAddress(where));
    }
    qvsSetElementText(m_hWnd, nullptr, ids::kRegionAddress, address, nullptr, 0);
    qvsSetElementProp(m_hWnd, nullptr, ids::kRegionAddress, L"textcolor", kRed, nullptr, 0);
    // OK is shut before the request goes out, and each way out of QueryStock leaves it shut, so
    // the product cannot be confirmed until an answer reports stock.
    ShowStock(L"该区域当前无货", FALSE);
    QueryStock();
  } else {
    qvsSetElementVisible(m_hWnd, nullptr, ids::kRegionLine, FALSE, nullptr, 0);
  }

  // Through the dialog, which remembers it: the skin's first layout may hide
  // and show the field again, and the focus comes back to the one remembered.
  if (CWnd* count = GetDlgItem(weighed ? ids::kEditWeight : ids::kEditCount)) {
    GotoDlgCtrl(count);
    // The whole text is selected, so the first key typed replaces the preset value.
    count->SendMessage(EM_SETSEL, 0, -1);
  }
  return FALSE;  // the focus is set
}

// Setting an edit's text sends EN_CHANGE at once, inside the call. Without the flag the change
// handlers would take each write for typing and check it while the other edits still show old
// values.
void CDlgAddOrderProduct::FillControls() {
  m_bFilling = TRUE;
  CString count;
  count.Format(L"%u", m_orderProduct.opCount);
  SetDlgItemText(ids::kEditCount, count);
  SetDlgItemText(ids::kEditWeight, Hundredths(static_cast<LONG>(m_nWeight)));
  SetDlgItemText(ids::kEditFee, m_strFee);
  m_bFilling = FALSE;
}

// --- inputs ---

void CDlgAddOrderProduct::OnCountChange() {
  if (m_bFilling) return;
  CString text;
  GetDlgItemText(ids::kEditCount, text);
  // The count is tested together with the fee and weight already held, because the limit applies
  // to the line they make together. A refused count leaves m_orderProduct as it was. An emptied
  // field reads as 0, which OnOK turns away.
  const ULONGLONG count = ReadCount(text);
  const CString why = RefusalOf(count, m_orderProduct.opOtherFee, m_nWeight);
  if (!why.IsEmpty()) return m_countEntry.Refuse(why);
  m_orderProduct.opCount = static_cast<UINT>(count);
  UpdatePrice();
}

// A typed weight is read as decimal text into hundredths: 1.05 is 105, never
// 104 as a float would make it; digits past the hundredths are dropped.
void CDlgAddOrderProduct::OnWeightChange() {
  if (m_bFilling) return;
  CString text;
  GetDlgItemText(ids::kEditWeight, text);
  UINT weight = PELKParsePrice(text, PELK_PRICE_CUT);
  // An empty or zero field counts as 1.00 while the cashier is still typing, so the price does not
  // drop to nothing midway. OnOK reads the field again and does not accept a zero there.
  if (weight == 0) weight = 100;
  const CString why = RefusalOf(m_orderProduct.opCount, m_orderProduct.opOtherFee, weight);
  if (!why.IsEmpty()) return m_weightEntry.Refuse(why);
  m_nWeight = weight;
  UpdatePrice();
  ShowName();
}

void CDlgAddOrderProduct::OnFeeChange() {
  if (m_bFilling) return;
  CString text;
  GetDlgItemText(ids::kEditFee, text);
  const LONGLONG fee = ReadFee(text);
  const CString why = RefusalOf(m_orderProduct.opCount, fee, m_nWeight);
  if (!why.IsEmpty()) return m_feeEntry.Refuse(why);
  // The text is kept as typed, so a later FillControls, after a count step for instance, puts back
  // "2.5" just as the cashier left it.
  m_strFee = text;
  m_orderProduct.opOtherFee = static_cast<LONG>(fee);
  UpdatePrice();
}

void CDlgAddOrderProduct::OnCountUp() {
  // 1ULL widens the sum to 64 bits, so a count at the top of its range goes to the check as one
  // more and does not wrap to 0.
  const CString why = RefusalOf(m_orderProduct.opCount + 1ULL, m_orderProduct.opOtherFee, m_nWeight);
  if (!why.IsEmpty()) return Refuse(why, ids::kEditCount);
  ++m_orderProduct.opCount;
  UpdatePrice();
  FillControls();
}

void CDlgAddOrderProduct::OnCountDown() {
  // The count stops at 1; at that point the press only refreshes the price and the edits.
  if (m_orderProduct.opCount > 1) --m_orderProduct.opCount;
  UpdatePrice();
  FillControls();
}

void CDlgAddOrderProduct::OnWeightUp() {
  // A step is one whole unit, 100 hundredths, so 1.50 goes to 2.50.
  const CString why = RefusalOf(m_orderProduct.opCount, m_orderProduct.opOtherFee, m_nWeight + 100);
  if (!why.IsEmpty()) return Refuse(why, ids::kEditWeight);
  m_nWeight += 100;
  UpdatePrice();
  ShowName();
  FillControls();
}

void CDlgAddOrderProduct::OnWeightDown() {
  // The test looks at the weight before the step, so a fraction can end below one unit: 2.50 goes
  // to 1.50, then 0.50, and stays there, while an exact 1.00 is not lowered.
  if (m_nWeight > 100) m_nWeight -= 100;
  UpdatePrice();
  ShowName();
  FillControls();
}

void CDlgAddOrderProduct::OnFeeUp() {
  // 100LL makes the sum 64 bits wide, so a fee near the top of a LONG reaches the check unwrapped.
  const CString why = RefusalOf(m_orderProduct.opCount, m_orderProduct.opOtherFee + 100LL, m_nWeight);
  if (!why.IsEmpty()) return Refuse(why, ids::kEditFee);
  m_orderProduct.opOtherFee += 100;
  // FillControls writes the fee from m_strFee and not from opOtherFee, so the text must be renewed
  // first or the edit would show the old fee.
  m_strFee = Hundredths(m_orderProduct.opOtherFee);
  UpdatePrice();
  FillControls();
}

void CDlgAddOrderProduct::OnFeeDown() {
  // Fees of 100 or less are left alone: 250 goes to 150, then 50, and stays there.
  if (m_orderProduct.opOtherFee > 100) m_orderProduct.opOtherFee -= 100;
  m_strFee = Hundredths(m_orderProduct.opOtherFee);
  UpdatePrice();
  FillControls();
}

// --- keys ---

BOOL CDlgAddOrderProduct::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    // The Enter that ends a refused entry (a scanner's) confirms nothing.
    if (CEntryGuard* entry = EntryOf(::GetDlgCtrlID(pMsg->hwnd));
        entry != nullptr && entry->GetEdit() == pMsg->hwnd && entry->TakeEnter())
      return TRUE;
    // While the name is being edited, Enter finishes that edit and is swallowed, so it does not
    // confirm the whole line as well.
    if (m_bEditName && pMsg->hwnd == ::GetDlgItem(m_hWnd, ids::kEditName)) {
      EndEditName();
      return TRUE;
    }
  } else if ((pMsg->message == WM_KEYDOWN || (pMsg->message == WM_CHAR && pMsg->wParam >= L' ')) &&
             !PelkIsEditWindow(pMsg->hwnd)) {
    // Keys typed anywhere but in an edit go to the count, the character with
    // them: a cashier taps +1 or an option and types the count.
    const int target = m_orderProduct.opEnableWeight ? ids::kEditWeight : ids::kEditCount;
    if (CWnd* count = GetDlgItem(target)) {
      // Through the dialog, which selects its text: the typed count replaces it.
      if (::GetFocus() != count->GetSafeHwnd()) GotoDlgCtrl(count);
      // The message is redirected before the base class sees it, so the key lands in the field.
      // The text is selected only when the focus was elsewhere; a second key still queued for the
      // old window therefore adds to the first and does not replace it.
      pMsg->hwnd = count->GetSafeHwnd();
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgAddOrderProduct::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // The click must come from this dialog's skin, and its element name must hold a dot, the form
  // "attribute.option" that option rows use. Other notifications go on to the base class.
  if (header != nullptr && header->hwndFrom == m_hWnd && static_cast<int>(header->code) == QVS_NM_CLICK) {
    const auto* click = reinterpret_cast<const tagQVSNMCLICK*>(lParam);
    if (click->pszElement != nullptr && std::wcschr(click->pszElement, L'.') != nullptr) {
      OnOptionClicked(click->pszElement);
      if (pResult != nullptr) *pResult = 0;
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// --- OK ---

void CDlgAddOrderProduct::OnOK() {
  // A regional-stock product is confirmed only once its region has stock
  // (Enter reaches OK even while the button is disabled).
  if (!m_bStockOk) return;
  // The fields are read afresh, into locals, and no member changes until the check has passed.
  // That lets Refuse put the last accepted values back.
  CString text;
  GetDlgItemText(ids::kEditCount, text);
  // Only the visible field counts: a weighed line keeps its held count, and a counted line its
  // held weight, whatever the hidden edit contains.
  const ULONGLONG count = m_orderProduct.opEnableWeight ? m_orderProduct.opCount : ReadCount(text);
  GetDlgItemText(ids::kEditFee, text);
  CString weight;
  GetDlgItemText(ids::kEditWeight, weight);
  const UINT typedWeight = m_orderProduct.opEnableWeight ? PELKParsePrice(weight, PELK_PRICE_CUT) : m_nWeight;
  // What a line cannot hold is never stored wrapped.
  const CString why = RefusalOf(count, ReadFee(text), typedWeight != 0 ? typedWeight : 100);
  if (!why.IsEmpty()) return Refuse(why, ids::kEditCount);
  m_strFee = text;
  m_orderProduct.opCount = static_cast<UINT>(count);
  GetDlgItemText(ids::kEditRemark, m_orderProduct.opRemark);
  if (m_orderProduct.opCount == 0) {
    PELKAutoAlert(L"商品购买数量不能少于1件");
    m_orderProduct.opCount = 1;
    SetDlgItemText(ids::kEditCount, L"1");
    if (CWnd* edit = GetDlgItem(ids::kEditCount)) edit->SetFocus();
    return;
  }
  if (m_orderProduct.opEnableWeight) {
    m_nWeight = PELKParsePrice(weight, PELK_PRICE_CUT);
    // The check above took a zero weight as 1.00 merely to test the size of the line; here the
    // zero itself is turned away, the field reset and the dialog kept open.
    if (m_nWeight == 0) {
      PELKAutoAlert(L"商品重量不能为0");
      m_nWeight = 100;
      SetDlgItemText(ids::kEditWeight, L"1.0");
      if (CWnd* edit = GetDlgItem(ids::kEditWeight)) edit->SetFocus();
      return;
    }
    m_orderProduct.opWeights = m_nWeight;
  }
  m_orderProduct.opOtherFee = static_cast<LONG>(PELKStringToPrice(m_strFee));

  CDataManager* data = CDataManager::GetInstance();
  // pSalableStock was not among the columns loaded on opening, and stock may have moved since, so
  // it is read now. The separate record leaves m_product as it was loaded.
  CProduct stock;
  stock.id = m_product.id;
  stock.m_ullMask = ProductCol::pStock | ProductCol::pSalableStock;
  stock.m_ullWhere = ProductCol::id;
  const DWORD ret = data != nullptr ? data->GetProduct(stock) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgAddOrderProduct::OnOK", L"query product fail:ret=%d,pid=%u", static_cast<int>(ret),
           m_product.id);
    PELKAutoAlert(L"商品查询失败！");
    return;
  }
  // A line of the order holds its units already: only what it adds must be salable.
  const LONG wanted = static_cast<LONG>(m_orderProduct.opCount) - static_cast<LONG>(m_nStoredCount);
  // A stored line of 3 raised to 5 wants 2 more, so a salable stock of 1 refuses it. Lowered to 2
  // it wants -1, and the stock is not looked at. A new line has a stored count of 0 and wants its
  // full count.
  if (wanted > 0 && stock.pSalableStock < wanted) {
    PELKAutoAlert(L"商品库存不足！");
    return;
  }
  if (m_pSelector != nullptr) {
    // The choices must be read from the rows before the loop, which tests the selected option of
    // each attribute. The first attribute without one is named to the cashier and the dialog stays
    // open.
    ReadSelections();
    for (POSITION pos = m_pSelector->attributes.GetHeadPosition(); pos;) {
      const COPAttribute* attribute = m_pSelector->attributes.GetNext(pos);
      if (attribute->selected == nullptr) {
        PELKAutoAlert(L"请选择%s", attribute->display.GetString());
        return;
      }
    }
  }
  // The attribute text and the prices are brought up to date before closing, since the caller
  // reads the line after IDOK.
  ShowAttributes();
  UpdatePrice();
  EndDialog(IDOK);
}

// Works because callers check before they change anything: the members still hold the last
// accepted values, and the edits are rewritten from them. The edit argument decides only where the
// caret goes. Typed entries are refused by their CEntryGuard instead.
void CDlgAddOrderProduct::Refuse(const CString& why, int edit) {
  UI_LOG('w', kTag, "CDlgAddOrderProduct::Refuse", L"%s:count=%u,fee=%ld,weight=%u", why.GetString(),
         m_orderProduct.opCount, static_cast<long>(m_orderProduct.opOtherFee), m_nWeight);
  PELKAutoAlert(L"%s", why.GetString());
  m_strFee = Hundredths(m_orderProduct.opOtherFee);
  FillControls();
  // The caret after the held text: the next key goes on from there.
  if (CWnd* control = GetDlgItem(edit)) control->SendMessage(EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
  UpdatePrice();
}

// PreTranslateMessage asks with the id of whatever control has the key, so an unknown id is normal
// and gives null.
CEntryGuard* CDlgAddOrderProduct::EntryOf(int edit) {
  switch (edit) {
    case ids::kEditCount: return &m_countEntry;
    case ids::kEditWeight: return &m_weightEntry;
    case ids::kEditFee: return &m_feeEntry;
    default: return nullptr;
  }
}

// --- regional stock ---

void CDlgAddOrderProduct::SetOkEnabled(BOOL enabled) {
  // OnOK tests this flag; the skin element and the button window merely show the same state.
  m_bStockOk = enabled;
  qvsSetElementEnabled(m_hWnd, nullptr, ids::kOk, enabled, nullptr, 1);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(enabled);
}

void CDlgAddOrderProduct::ShowStock(LPCWSTR text, BOOL canBuy) {
  qvsSetElementText(m_hWnd, nullptr, ids::kRegionStock, text, nullptr, 1);
  qvsSetElementProp(m_hWnd, nullptr, ids::kRegionStock, L"textcolor", kRed, nullptr, 1);
  SetOkEnabled(canBuy);
}

// Only starts the request. The answer comes later as WM_FILE_TASK_NOTIFY, so success here means
// asked, not in stock, and OK stays shut on every path.
void CDlgAddOrderProduct::QueryStock() {
  UI_METHOD_LOG(kTag, "CDlgAddOrderProduct::QueryStock", L"pid=%u", m_product.id);
  if (m_customer.id == 0 || m_customer.bcRegion.IsEmpty()) {
    ShowStock(L"库存查询失败，会员注册区域未配置!", FALSE);
    return;
  }
  CMyUIManager* ui = CMyUIManager::GetInstance();
  // Logged out, the last user who logged in lends the access.
  const UINT uid = tillsession::User().id != 0 ? tillsession::User().id : CMyOrderManager::GetLoginUserId();
  // Carries this dialog's window handle, which is how the end of the task finds its way back to
  // OnFileTaskNotify.
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CProductSyncManager* sync = CProductSyncManager::GetInstance();
  CString error;
  const DWORD ret = sync != nullptr
                        ? sync->GetRegionStock(uid, m_product.id, m_customer.bcRegion, 0, error, &notify)
                        : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgAddOrderProduct::QueryStock", L"get region stock fail:ret=%d,error=%s",
           static_cast<int>(ret), error.GetString());
    ShowStock(L"库存查询失败，暂时无法购买!", FALSE);
    return;
  }
  ShowStock(L"正在查询库存...", FALSE);
}

// Filters before acting: the task must have ended, be of the stock kind, be a
// CGetPriceAndStockTask and concern this product. Anything else is left without effect, so an
// answer for another product cannot open OK here.
LRESULT CDlgAddOrderProduct::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->ftKind != kStockKind) return 0;
  auto* answer = dynamic_cast<CGetPriceAndStockTask*>(task);
  if (answer == nullptr || answer->m_pid != m_product.id) return 0;
  if (task->GetResult() != RESULT_OK) {
    if (CMyUIManager* ui = CMyUIManager::GetInstance()) {
      CString text;
      text.Format(L"区域库存查询失败：%s", task->GetError().GetString());
      ui->ShowFloatMsg(text, TRUE, FALSE);
    }
    ShowStock(L"库存查询失败，暂时无法购买!", FALSE);
  } else if (answer->m_nStock == 0) {
    ShowStock(L"该区域当前无货", FALSE);
  } else {
    CString text;
    text.Format(L"剩余：%lu", static_cast<unsigned long>(answer->m_nStock));
    // Opens OK for the region, but OnOK still compares the count with the product's pSalableStock
    // before the line is accepted.
    ShowStock(text, TRUE);
  }
  return 0;
}
