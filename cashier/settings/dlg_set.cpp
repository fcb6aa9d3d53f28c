/*
 * Runs the settings window around a fixed table of nine entries whose position equals their type.
 * Choosing a tree item leads through ChangePage to ShowPage, which hides the current page, creates
 * the wanted one on first use and places it in the panel. Apply asks the created pages in table
 * order to store their values, then saves the columns they marked in the shared cashier record.
 * OnOK applies, starts the upload and holds the window open through m_bUploading until
 * OnFileTaskNotify receives the matching end event; success closes the window, failure lets the
 * user try again.
 */
#include "cashier/settings/dlg_set.h"

#include "cashier/base/cashier_resources.h"
#include "cashier/base/create_by_class.h"
#include "cashier/base/till_skin.h"
#include "cashier/settings/cashier_setting_page.h"
#include "cashier/settings/dlg_order_bill_print_set.h"
#include "cashier/settings/dlg_printer_manager.h"
#include "cashier/settings/dlg_set_basic.h"
#include "cashier/settings/dlg_set_recharge_bill.h"
#include "cashier/settings/dlg_sync_set.h"
#include "cashier/settings/settings_log.h"
#include "cashier/skin_ids/dlg_setting_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"
#include "sync/master/cashier_tasks.h"
#include "sync/master/station_sync_manager.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_setting;

namespace {

constexpr wchar_t kTag[] = L"CDlgSet";
constexpr wchar_t kSetCashierKind[] = L"SyncSetCashier";
// The header gives the mask as a plain number, so this check breaks the build if the column
// constants stop combining to 0x10500.
static_assert(CDlgSet::kUploadFields ==
                  (CashierCol::cCustomBillPrint | CashierCol::cCustomRechargeBill | CashierCol::cCustomSync),
              "the upload sends the custom bill, recharge bill and sync choices");
// Posted after a size change: the skin lays the panel out on messages it has just posted.
constexpr UINT WM_PLACE_PAGE = WM_APP + 1;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgSet, CDialog)

BEGIN_MESSAGE_MAP(CDlgSet, CDialog)
ON_COMMAND(ids::kCmdApply, OnApply)
ON_NOTIFY(NM_CLICK, ids::kTreePages, OnTreeClick)
ON_WM_SIZE()
ON_MESSAGE(WM_PLACE_PAGE, OnPlacePage)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
END_MESSAGE_MAP()

CDlgSet::CDlgSet(UINT nBusinessId, UINT nStationId, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_nBusinessId(nBusinessId),
      m_nStationId(nStationId),
      m_pages{
          {0, FALSE, 0, 0, nullptr, 0, nullptr, nullptr},
          {1, FALSE, 0, 2, ids::kItemSystem, 0, nullptr, nullptr},
          {2, TRUE, 1, 0, ids::kItemBasic, IDD_DLG_SET_BASIC, RUNTIME_CLASS(CDlgSetBasic), nullptr},
          {3, TRUE, 1, 0, ids::kItemServer, 0, nullptr, nullptr},
          {4, TRUE, 1, 0, ids::kItemSync, IDD_DLG_SYNC_SET, RUNTIME_CLASS(CDlgSyncSet), nullptr},
          {5, FALSE, 0, 5, ids::kItemPrint, 0, nullptr, nullptr},
          {6, TRUE, 5, 0, ids::kItemBill, IDD_DLG_ORDER_BILL_PRINT_SET, RUNTIME_CLASS(CDlgOrderBillPrintSet),
           nullptr},
          {7, TRUE, 5, 0, ids::kItemRechargeBill, IDD_DLG_ORDER_BILL_PRINT_SET,
           RUNTIME_CLASS(CDlgSetRechargeBill), nullptr},
          {8, TRUE, 5, 0, ids::kItemPrinters, IDD_DLG_PRINTER_MANAGER, RUNTIME_CLASS(CDlgPrinterManager),
           nullptr},
      } {}

CDlgSet::~CDlgSet() { DeletePages(); }

// Windows go before their objects, and m_pCurPage is cleared because it points at a page the table
// owned.
void CDlgSet::DeletePages() {
  for (SETTING_PAGE_ENTRY& entry : m_pages) {
    if (entry.pPage == nullptr) continue;
    if (entry.pPage->GetSafeHwnd() != nullptr) entry.pPage->DestroyWindow();
    entry.pPage.reset();
  }
  m_pCurPage = nullptr;
}

// Valid types are 0 to 8; null also means a page not created yet or an entry that has none.
CCashierSettingPage* CDlgSet::GetPage(int nType) const {
  return nType >= 0 && nType < kPageCount ? m_pages[nType].pPage.get() : nullptr;
}

BOOL CDlgSet::OnInitDialog() {
  if (m_pCashier == nullptr) {
    // Every page edits the cashier record: without one there is nothing to set.
    SETTINGS_LOG('e', kTag, "CDlgSet::OnInitDialog", L"no cashier record");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 1, 0);
  // The tree belongs to the skin, so it is fetched after skinning, and it must be known before
  // ChangePage selects an item in it.
  qvsGetWindowSkin(m_hWnd, ids::kTreePages, &m_pTree);
  m_hSystemItem = m_pTree != nullptr ? qvsTreeGetItemById(m_pTree, ids::kItemSystem) : nullptr;
  m_hPrintItem = m_pTree != nullptr ? qvsTreeGetItemById(m_pTree, ids::kItemPrint) : nullptr;
  SetWindowText(L"设置界面");
  ChangePage(6);
  return CDialog::OnInitDialog();
}

BOOL CDlgSet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // A page's skin asks this window for its commands' states: the page's own
  // handlers answer after this window's (a page is a dialog too, and must
  // never take OK or Cancel).
  return m_pCurPage != nullptr && m_pCurPage->GetSafeHwnd() != nullptr &&
         m_pCurPage->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDlgSet::UpdatePanelRect() {
  qvsGetElementClientPos(m_hWnd, nullptr, ids::kPagePanel, &m_rcPanel, nullptr, 0);
}

int CDlgSet::ChangePage(int nType) { return ShowPage(nType, m_pCurPage); }

// Entries without a class are redirected through nShowInstead: chosen from page 6, type 1 hides
// that page, then the function calls itself with 2 and shows the basic page. Type 5 names itself,
// so the second call finds nShowInstead equal to m_nCurType and returns 1 with no page in the
// panel. pPrevious is handed through because m_pCurPage is already null by the second call.
int CDlgSet::ShowPage(int nType, CCashierSettingPage* pPrevious) {
  if (nType < 0 || nType >= kPageCount) return 0;
  SETTING_PAGE_ENTRY& entry = m_pages[nType];
  if ((entry.pPage != nullptr && entry.pPage.get() == m_pCurPage) ||
      (entry.pClass == nullptr && entry.nShowInstead == m_nCurType))
    return 1;

  if (m_pCurPage != nullptr) {
    m_pCurPage->OnActivateView(FALSE, nullptr);
    m_pCurPage->ShowWindow(SW_HIDE);
  }
  m_nCurType = nType;
  m_pCurPage = nullptr;
  SelectTreeItem(entry);

  CCashierSettingPage* page = entry.pPage.get();
  if (page == nullptr) {
    if (entry.pClass == nullptr) return entry.nShowInstead != 0 ? ShowPage(entry.nShowInstead, pPrevious) : 0;
    page = CreatePage(entry);
    if (page == nullptr) return 0;
  }
  m_pCurPage = page;
  page->MoveWindow(&m_rcPanel);
  page->ShowWindow(SW_SHOW);
  page->OnActivateView(TRUE, pPrevious);
  return 1;
}

CCashierSettingPage* CDlgSet::CreatePage(SETTING_PAGE_ENTRY& entry) {
  // Made by class name; the page table owns the page until the window goes.
  std::unique_ptr<CCashierSettingPage> page = PelkCreateByClass<CCashierSettingPage>(entry.pClass);
  if (page == nullptr) {
    SETTINGS_LOG('e', kTag, "CDlgSet::ChangePage", L"create page failed:type=%d, IDD=%u", entry.nType,
                 entry.nIDTemplate);
    return nullptr;
  }
  // Comes before Create, because that runs the page's OnInitDialog, which may already read the
  // cashier and the station through this window.
  page->SetSettingWindow(this);
  entry.pPage = std::move(page);
  if (!entry.pPage->Create(entry.nIDTemplate, this)) {
    // A page without its window is no page: the next choice tries again.
    SETTINGS_LOG('e', kTag, "CDlgSet::ChangePage", L"create page window failed:type=%d, IDD=%u", entry.nType,
                 entry.nIDTemplate);
    entry.pPage.reset();
    return nullptr;
  }
  // The first page can be made before a WM_PLACE_PAGE has been handled, so the panel is measured
  // here while the rectangle is empty.
  if (::IsRectEmpty(&m_rcPanel)) UpdatePanelRect();
  return entry.pPage.get();
}

void CDlgSet::SelectTreeItem(const SETTING_PAGE_ENTRY& entry) {
  if (m_pTree == nullptr) return;
  // Climbs towards the root, expanding each group on the way: for type 6 it expands 5, whose
  // parent 0 ends the loop.
  for (int parent = entry.nParentType; parent > 0; parent = m_pages[parent].nParentType) {
    void* item = qvsTreeGetItemById(m_pTree, m_pages[parent].lpszItemId);
    if (item != nullptr) qvsTreeExpand(m_pTree, item, 2);
  }
  if (entry.lpszItemId == nullptr) return;
  void* item = qvsTreeGetItemById(m_pTree, entry.lpszItemId);
  if (item != nullptr) qvsTreeSelectItem(m_pTree, item, 0);
}

void CDlgSet::OnTreeClick(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* notify = reinterpret_cast<const QVSNMTREECTRL*>(pNMHDR);
  const wchar_t* clicked = notify->itemNew.pszId;
  if (clicked == nullptr) return;
  for (const SETTING_PAGE_ENTRY& entry : m_pages) {
    // Item ids are compared without regard to case; the root has a null id and is passed over, and
    // an unknown item changes nothing.
    if (entry.lpszItemId != nullptr && _wcsicmp(entry.lpszItemId, clicked) == 0) {
      ChangePage(entry.nType);
      return;
    }
  }
}

void CDlgSet::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  PostMessage(WM_PLACE_PAGE);
}

LRESULT CDlgSet::OnPlacePage(WPARAM, LPARAM) {
  UpdatePanelRect();
  if (m_pCurPage != nullptr && m_pCurPage->GetSafeHwnd() != nullptr) {
    m_pCurPage->MoveWindow(&m_rcPanel, TRUE);
    m_pCurPage->ShowWindow(SW_SHOW);
  }
  return 0;
}

LRESULT CDlgSet::OnKickIdle(WPARAM wParam, LPARAM lParam) {
  qvsUpdateCmdUI(m_hWnd, 1);
  // The pages live in this window's loop: their states are refreshed on its idle turns.
  if (m_pCurPage != nullptr && m_pCurPage->GetSafeHwnd() != nullptr)
    m_pCurPage->SendMessage(WM_KICKIDLE, wParam, lParam);
  return 0;
}

void CDlgSet::OnApply() {
  if (!m_bUploading) Apply();
}

// The mask is cleared first so that just the columns marked in this run are saved; when no page
// marks one, the cashier row is left alone and the result is still 1. A refusal brings that page
// forward and returns before the cashier row is written, but the created pages ahead of it have
// already run their OnApply.
int CDlgSet::Apply() {
  const char* const fn = "CDlgSet::Apply";
  if (m_pCashier == nullptr) return 0;
  m_pCashier->m_ullMask = 0;
  for (SETTING_PAGE_ENTRY& entry : m_pages) {
    if (entry.pPage == nullptr) continue;
    if (!entry.pPage->OnApply()) {
      SETTINGS_LOG('w', kTag, fn, L"page refused its values:type=%d", entry.nType);
      ChangePage(entry.nType);
      return 0;
    }
  }
  if (m_pCashier->m_ullMask == 0) return 1;
  m_pCashier->m_ullWhere = CashierCol::id;
  CDataManager* data = CDataManager::GetInstance();
  const DWORD ret = data != nullptr ? data->SetCashier(*m_pCashier) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    // The upload reads the stored row: values that did not reach it must not be sent as saved.
    SETTINGS_LOG('e', kTag, fn, L"save cashier fail:ret=%d,id=%u", static_cast<int>(ret), m_pCashier->id);
    CString text;
    text.Format(L"收银台设置保存失败(%u)！", static_cast<UINT>(ret));
    MessageBox(text);
    return 0;
  }
  return 1;
}

void CDlgSet::EnableCloseButtons(BOOL bEnable) {
  for (int id : {ids::kButtonOk, ids::kButtonCancel}) {
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(bEnable);
  }
}

void CDlgSet::OnOK() {
  if (m_bUploading || Apply() != 1) return;
  CMyUIManager* ui = CMyUIManager::GetInstance();
  // The window handle travels as a LONG: window handles have 32 significant bits even in 64-bit
  // Windows, so the cast loses nothing.
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CString error;
  const DWORD ret = CStationSyncManager::SetCashier(0, m_pCashier->id, kUploadFields, 0, error, &notify);
  if (ret != RESULT_OK) {
    SETTINGS_LOG('e', kTag, "CDlgSet::OnOK", L"set cashier fail:ret=%d,id=%u,error=%s", static_cast<int>(ret),
                 m_pCashier->id, error.GetString());
    MessageBox(L"收银台保存失败！");
    return;
  }
  // From here on Apply, OK and Cancel are ignored until OnFileTaskNotify clears the flag; a start
  // that failed has returned above and leaves the window usable.
  m_bUploading = TRUE;
  if (ui != nullptr) ui->ShowFloatMsg(L"正在保存收银台信息，请稍后...", FALSE, FALSE);
  EnableCloseButtons(FALSE);
}

void CDlgSet::OnCancel() {
  // The upload's end is this window's to hear.
  if (m_bUploading) return;
  CDialog::OnCancel();
}

// Events are let through only for an ended task of the right kind that carries this window's
// cashier id; anything else returns before m_bUploading is touched, so the end of another
// cashier's upload does not unlock the window.
LRESULT CDlgSet::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->ftKind != kSetCashierKind) return 0;
  auto* upload = dynamic_cast<CCashierTask*>(task);
  if (upload == nullptr || m_pCashier == nullptr || upload->GetCashier().id != m_pCashier->id) return 0;
  m_bUploading = FALSE;
  CMyUIManager* ui = CMyUIManager::GetInstance();
  if (ui != nullptr) ui->HideFloatMsg();
  const DWORD result = task->GetResult();
  SETTINGS_LOG('i', kTag, "CDlgSet::OnFileTaskNotify", L"set cashier end:ret=%d,id=%u,error=%s",
               static_cast<int>(result), m_pCashier->id, task->GetError().GetString());
  if (result != RESULT_OK) {
    MessageBox(L"收银台信息保存失败！");
    // Failure keeps the window open with its buttons back, so OK can start the upload again.
    EnableCloseButtons(TRUE);
    return 0;
  }
  MessageBox(L"收银台信息保存成功！");
  EndDialog(IDOK);
  return 0;
}
