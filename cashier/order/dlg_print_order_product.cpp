// The kitchen print chooser: which of the station's kitchen printers get
// which of the order's lines, or everything at once.
#include "cashier/order/dlg_print_order_product.h"

#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_print_order_product_ids.h"
#include "cashier/ui/tick_list.h"
#include "data/data_manager.h"
#include "data/records/order_product.h"
#include "data/records/printer.h"
#include "foundation/log/log_sink.h"
#include "foundation/ui/ui_manager.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_print_order_product;

// Uses this, so it works only inside member functions; the function name must be a string literal,
// as it is joined to the class name at compile time.
#define CHOOSER_LOG(level, function, ...)                                                           \
  __LogOutputA(level, L"CDlgPrintOrderProduct", this, "CDlgPrintOrderProduct::" function, __LINE__, \
               __VA_ARGS__)

IMPLEMENT_DYNAMIC(CDlgPrintOrderProduct, CDialogEx)

BEGIN_MESSAGE_MAP(CDlgPrintOrderProduct, CDialogEx)
ON_BN_CLICKED(ids::kBtnSendAll, OnSendAll)
END_MESSAGE_MAP()

CDlgPrintOrderProduct::CDlgPrintOrderProduct(UINT stationId, UINT orderId, CWnd* pParent)
    : CDialogEx(IDD, pParent), m_nStationId(stationId), m_nOrderId(orderId) {}

void CDlgPrintOrderProduct::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  // Works both ways: the base OnInitDialog puts the default note into the edit, and
  // UpdateData(TRUE) in the two closing handlers reads back what was typed.
  DDX_Text(pDX, ids::kEditNote, m_strText);
}

BOOL CDlgPrintOrderProduct::OnInitDialog() {
  // Both lists are skin elements, so the window is skinned before their handles are looked up
  // below. A list that is not found leaves its handle null, and its loader then returns 0.
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_OTHER, ids::kWindow, 1, 0);
  CDialogEx::OnInitDialog();
  qvsGetWindowSkin(m_hWnd, static_cast<UINT>(ids::kListPrinters), &m_hPrinters);
  qvsGetWindowSkin(m_hWnd, static_cast<UINT>(ids::kListLines), &m_hLines);
  if (m_hLines != nullptr) qvsEnableElementCommandNotify(m_hWnd, m_hLines, 1);
  const int printers = LoadPrinters();
  const int lines = LoadLines();
  CHOOSER_LOG('i', "OnInitDialog", L"sid=%u,oid=%u,printers=%d,lines=%d", m_nStationId, m_nOrderId, printers,
              lines);
  return TRUE;
}

int CDlgPrintOrderProduct::LoadPrinters() {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr || m_hPrinters == nullptr) return 0;
  CPelkPrinter row;
  // One row serves as filter and as buffer: m_ullWhere names the columns whose values select,
  // m_ullMask those that are read into it.
  row.pStationId = m_nStationId;
  row.m_ullMask = PelkPrinterCol::id | PelkPrinterCol::pName;
  row.m_ullWhere = PelkPrinterCol::pStationId;
  CDBSmartQuery* query = data->StartGetPelkPrinter(row);
  if (query == nullptr) {
    // A null query alone is no error; only LastCursorFailed makes it one worth logging. In both
    // cases the list stays empty and the dialog still opens.
    if (data->LastCursorFailed())
      CHOOSER_LOG('e', "LoadPrinters", L"query printers fail:sid=%u", m_nStationId);
    return 0;
  }
  int count = 0;
  // Counts the entries that really reached the list, so the logged figure can be lower than the
  // number of rows read. The row id kept with each entry is what OnOK collects.
  while (data->GetNextPelkPrinter(query, row))
    if (PelkTickListAdd(m_hPrinters, L"pt", row.id, row.pName) != nullptr) ++count;
  data->EndQuery(query);
  return count;
}

int CDlgPrintOrderProduct::LoadLines() {
  CDataManager* data = CDataManager::GetInstance();
  // Order id 0 has no stored lines to ask for.
  if (data == nullptr || m_hLines == nullptr || m_nOrderId == 0) return 0;
  COrderProduct row;
  row.opOrderId = m_nOrderId;
  // The weight's unit too: a weight without it reads as a bare number.
  row.m_ullMask = OrderProductCol::id | OrderProductCol::opName | OrderProductCol::opAttribute |
                  OrderProductCol::opRemark | OrderProductCol::opEnableWeight | OrderProductCol::opWeights |
                  OrderProductCol::opWeightUnit;
  row.m_ullWhere = OrderProductCol::opOrderId;
  CDBSmartQuery* query = data->StartGetOrderProduct(row);
  if (query == nullptr) {
    if (data->LastCursorFailed()) CHOOSER_LOG('e', "LoadLines", L"query lines fail:oid=%u", m_nOrderId);
    return 0;
  }
  int count = 0;
  while (data->GetNextOrderProduct(query, row)) {
    // Builds name, weight, attribute and remark in the form the touch panel uses: a line "Tea"
    // with attribute "large" and remark "no ice" reads "Tea,large,no ice". A weight follows the
    // name after a space, and empty parts leave no comma.
    CString text = row.opName;
    if (row.opEnableWeight) {
      CString weight;
      text.AppendFormat(L" %s", row.FormatWeight(weight));
    }
    if (!row.opAttribute.IsEmpty()) text.AppendFormat(L",%s", row.opAttribute.GetString());
    if (!row.opRemark.IsEmpty()) text.AppendFormat(L",%s", row.opRemark.GetString());
    if (PelkTickListAdd(m_hLines, L"op", row.id, text) != nullptr) ++count;
  }
  data->EndQuery(query);
  return count;
}

void CDlgPrintOrderProduct::OnOK() {
  // If the edit cannot be read the dialog stays open, as it does after either alert below, so the
  // cashier can correct the choice and press OK again.
  if (!UpdateData(TRUE)) return;
  m_bAll = 0;
  // The printers are asked for first: without one no line can go anywhere.
  PelkTickListChecked(m_hPrinters, ids::kItemCheck, m_printerIds);
  if (m_printerIds.GetSize() == 0) {
    PELKAutoAlert(L"请勾选要送单的打印设备。");
    return;
  }
  // Sending chosen lines needs at least one tick in each list; an empty line list is refused and
  // never taken to mean the whole order.
  PelkTickListChecked(m_hLines, ids::kItemCheck, m_lineIds);
  if (m_lineIds.GetSize() == 0) {
    PELKAutoAlert(L"请勾选要打印商品。");
    return;
  }
  CHOOSER_LOG('i', "OnOK", L"oid=%u,printers=%d,lines=%d", m_nOrderId,
              static_cast<int>(m_printerIds.GetSize()), static_cast<int>(m_lineIds.GetSize()));
  EndDialog(IDOK);
}

void CDlgPrintOrderProduct::OnSendAll() {
  // The note typed so far still goes on the bills.
  if (!UpdateData(TRUE)) return;
  // Both buttons end with IDOK, so this flag is what tells the caller to send everything. No ticks
  // are asked for on this path.
  m_bAll = 1;
  CHOOSER_LOG('i', "OnSendAll", L"oid=%u", m_nOrderId);
  EndDialog(IDOK);
}
