/*
 * Lists the station's printers in three columns and keeps each printer's id as its row's item
 * data. A double click opens the device dialog for that id and, on IDOK, refreshes the one row
 * from the dialog's record. Applying marks nothing in the cashier record; it calls on the print
 * manager to delete its printers.
 */
#include "cashier/settings/dlg_printer_manager.h"

#include "cashier/settings/dlg_set_printer.h"
#include "cashier/settings/settings_log.h"
#include "cashier/skin_ids/dlg_printer_manager_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/records/printer.h"
#include "platform/afx/win/ddx.h"
#include "printing/print_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_printer_manager;

IMPLEMENT_DYNCREATE(CDlgPrinterManager, CCashierSettingPage)

BEGIN_MESSAGE_MAP(CDlgPrinterManager, CCashierSettingPage)
ON_NOTIFY(NM_DBLCLK, ids::kListPrinters, OnDblClkList)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CDlgPrinterManager::CDlgPrinterManager() : CCashierSettingPage(IDD, nullptr) {}

void CDlgPrinterManager::DoDataExchange(CDataExchange* pDX) {
  CCashierSettingPage::DoDataExchange(pDX);
  DDX_Control(pDX, ids::kListPrinters, m_list);
}

BOOL CDlgPrinterManager::OnInitDialog() {
  CCashierSettingPage::OnInitDialog();
  SkinPage(ids::kWindow);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // The columns have to exist before LoadPrinters, which fills sub-items 1 and 2.
  m_list.InsertColumn(0, L"名称", LVCFMT_LEFT, 150);
  m_list.InsertColumn(1, L"打印机", LVCFMT_LEFT, 150);
  m_list.InsertColumn(2, L"商品分类", LVCFMT_LEFT, 150);
  LoadPrinters();
  return TRUE;
}

void CDlgPrinterManager::LoadPrinters() {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  m_list.DeleteAllItems();
  CPelkPrinter filter;
  filter.pBusinessId = GetBusinessId();
  filter.pStationId = GetStationId();
  filter.m_ullMask = PelkPrinterCol::kAll;
  filter.m_ullWhere = PelkPrinterCol::pBusinessId | PelkPrinterCol::pStationId;
  // A null query has two meanings, told apart by LastCursorFailed: a failed query is logged and
  // reported, otherwise the list just stays empty. Either way there is no query to end.
  CDBSmartQuery* query = data->StartGetPelkPrinter(filter, 0, 0, nullptr, 0, 1);
  if (query == nullptr) {
    if (data->LastCursorFailed()) {
      // An empty list would tell the station has no printers.
      SETTINGS_LOG('e', L"CDlgPrinterManager", "CDlgPrinterManager::LoadPrinters",
                   L"query printers fail:bid=%u,sid=%u", filter.pBusinessId, filter.pStationId);
      if (CMyUIManager* ui = CMyUIManager::GetInstance())
        ui->ShowFloatMsg(L"打印设备查询失败！", TRUE, FALSE);
    }
    return;
  }
  CPelkPrinter printer;
  printer.m_ullMask = PelkPrinterCol::kAll;
  while (data->GetNextPelkPrinter(query, printer)) {
    // Appends the row; the index InsertItem returns is used from here on, and a printer whose
    // insert fails is skipped without ending the loop.
    const int row = m_list.InsertItem(m_list.GetItemCount(), printer.pName);
    if (row < 0) continue;
    m_list.SetItemText(row, 1, printer.pDeviceName);
    m_list.SetItemText(row, 2, printer.pCategory);
    m_list.SetItemData(row, printer.id);
  }
  data->EndQuery(query);
}

void CDlgPrinterManager::OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
  const int row = activate->iItem;
  // A double click on the empty area below the rows arrives with item -1.
  if (row < 0 || row >= m_list.GetItemCount()) return;
  CDlgSetPrinter dlg(this);
  // Only the id goes in; after IDOK the texts are read back from the dialog's record while dlg is
  // still alive, so the list needs no new query.
  dlg.GetPrinter().id = static_cast<UINT>(m_list.GetItemData(row));
  if (dlg.DoModal() != IDOK) return;
  const CPelkPrinter& printer = dlg.GetPrinter();
  m_list.SetItemText(row, 0, printer.pName);
  m_list.SetItemText(row, 1, printer.pDeviceName);
  m_list.SetItemText(row, 2, printer.pCategory);
}

LRESULT CDlgPrinterManager::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

int CDlgPrinterManager::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  if (CPrintManager* printing = CPrintManager::GetInstance()) printing->DeletePrinters();
  return TRUE;
}
