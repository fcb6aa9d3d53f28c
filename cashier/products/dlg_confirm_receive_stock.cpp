/*
 * Submits the confirmation that one stock allocation was received and closes once it has
 * succeeded. The caller sets the allocation id, and OnInitDialog loads and shows the record. OnOK
 * starts the request with this window as its notify target; the outcome arrives later in
 * OnFileTaskNotify. m_bSubmitting ties the two together: it is set once a request has started and
 * cleared when its end arrives.
 */
#include "cashier/products/dlg_confirm_receive_stock.h"

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_confirm_receive_stock_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"
#include "sync/catalogue/product_sync_manager.h"
#include "sync/catalogue/stock_tasks.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_confirm_receive_stock;

IMPLEMENT_DYNAMIC(CDlgConfirmReceiveStock, CDialogEx)

BEGIN_MESSAGE_MAP(CDlgConfirmReceiveStock, CDialogEx)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgConfirmReceiveStock";
// Must equal the ftKind of the started task, otherwise its end is ignored and m_bSubmitting stays
// set.
constexpr wchar_t kTaskKind[] = L"ConfirmReceiveStock";

}  // namespace

CDlgConfirmReceiveStock::CDlgConfirmReceiveStock(CWnd* pParent) : CDialogEx(IDD, pParent) {}
CDlgConfirmReceiveStock::~CDlgConfirmReceiveStock() = default;

BOOL CDlgConfirmReceiveStock::OnInitDialog() {
  const char* const fn = "CDlgConfirmReceiveStock::OnInitDialog";
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  CDialogEx::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  if (m_allocation.id == 0) {
    MessageBox(L"无效的库存", nullptr, MB_OK);
    EndDialog(IDCANCEL);
    return FALSE;
  }
  CDataManager* data = CDataManager::GetInstance();
  // The whole row is loaded because OnOK also needs the station id from it, not just the fields
  // shown.
  m_allocation.m_ullMask = ProductStockAllocationCol::kAll;
  m_allocation.m_ullWhere = ProductStockAllocationCol::id;
  const DWORD ret = data != nullptr ? data->GetProductStockAllocation(m_allocation) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"query stock allocation fail:ret=%u,psaid=%u", ret, m_allocation.id);
    MessageBox(L"查询库存失败", nullptr, MB_OK);
    EndDialog(IDCANCEL);
    return FALSE;
  }
  qvsSetElementText(m_hWnd, nullptr, ids::kProductText, m_allocation.psaProductName, nullptr, TRUE);
  qvsSetElementText(m_hWnd, nullptr, ids::kBatchNumberText, m_allocation.psaBatchNumber, nullptr, TRUE);
  CString count;
  count.Format(L"%d", m_allocation.psaCount);
  qvsSetElementText(m_hWnd, nullptr, ids::kCountText, count, nullptr, TRUE);
  m_bSubmitting = FALSE;
  return TRUE;
}

void CDlgConfirmReceiveStock::OnOK() {
  // One confirmation in flight: a second would raise the stock twice.
  if (m_bSubmitting) return;
  CMyUIManager* ui = CMyUIManager::GetInstance();
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CProductSyncManager* products = CProductSyncManager::GetInstance();
  CString error;
  // RESULT_OK here means only that the request was started, not that the stock was confirmed. The
  // error text goes to the log, while the cashier gets a general message.
  const DWORD ret = products != nullptr
                        ? products->ConfirmReceiveStock(m_allocation.psaStationId, tillsession::User().id,
                                                        m_allocation.id, 0, error, &notify)
                        : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgConfirmReceiveStock::OnOK", L"confirm receive stock fail:ret=%u,psaid=%u,error=%s",
           ret, m_allocation.id, error.GetString());
    MessageBox(L"库存确认失败", nullptr, MB_OK);
    return;
  }
  // Set only after a successful start, so a request that could not start leaves OK usable.
  m_bSubmitting = TRUE;
  if (ui != nullptr) ui->ShowFloatMsg(L"正在提交确认...", FALSE, FALSE);
}

// Takes only the end of this dialog's own confirmation: event, task kind, task type and allocation
// id must all match. A dialog for allocation 7 ignores the end of a task for allocation 8.
LRESULT CDlgConfirmReceiveStock::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->ftKind != kTaskKind) return 0;
  const auto* confirm = dynamic_cast<const CConfirmReceiveStockTask*>(task);
  if (confirm == nullptr || confirm->GetReceiveAllocation().id != m_allocation.id) return 0;
  // Cleared for either outcome, so after a failure the dialog stays open and the cashier can press
  // OK again.
  m_bSubmitting = FALSE;
  if (task->GetResult() != RESULT_OK) {
    CString text;
    text.Format(L"确认失败：\r\n%s", task->GetError().GetString());
    MessageBox(text, nullptr, MB_OK);
    return 0;
  }
  MessageBox(L"确认完成", nullptr, MB_OK);
  // IDOK is reached only here, so it tells the caller that the confirmation succeeded.
  EndDialog(IDOK);
  return 0;
}
