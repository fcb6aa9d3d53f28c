// The delivery confirmation of an in-store or pick-up order: no record, only
// the cloud's delivery call.
#include "cashier/orderlist/dlg_confirm_delivery.h"

#include "cashier/orderlist/delivery_steps.h"
#include "cashier/shell/cashier_app.h"
#include "cashier/skin_ids/dlg_confirm_delivery.h"
#include "cashier/ui/ui_events.h"
#include "foundation/ui/ui_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_confirm_delivery;

IMPLEMENT_DYNAMIC(CDlgConfirmDelivery, CDialogEx)

BEGIN_MESSAGE_MAP(CDlgConfirmDelivery, CDialogEx)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
END_MESSAGE_MAP()

CDlgConfirmDelivery::CDlgConfirmDelivery(CWnd* pParent) : CDialogEx(IDD, pParent) {}

BOOL CDlgConfirmDelivery::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  CDialogEx::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  if (!PelkLoadDeliveryOrder(*this, m_order)) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  UpdateData(FALSE);
  PelkShowDeliveryOrder(m_hWnd, m_order, ids::kOrderNumber, ids::kSubject, ids::kDeliveryType);
  return TRUE;
}

void CDlgConfirmDelivery::OnOK() {
  // A second call while the first runs would ship the order twice.
  if (m_bWaiting) {
    PELKAutoAlert(L"正在处理，请稍后...");
    return;
  }
  if (!UpdateData(TRUE)) return;
  m_bWaiting = PelkStartDelivery(m_hWnd, m_order.id, 0);
}

void CDlgConfirmDelivery::OnCancel() {
  // The result of a running call would reach no one: the list would not learn of it.
  if (m_bWaiting) {
    PELKAutoAlert(L"正在处理，请稍后...");
    return;
  }
  EndDialog(IDCANCEL);
}

LRESULT CDlgConfirmDelivery::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  const DeliveryEnd end = PelkDeliveryTaskEnd(wParam, lParam, m_order.id);
  if (end == DeliveryEnd::kOther) return 0;
  m_bWaiting = FALSE;
  if (end == DeliveryEnd::kDelivered) EndDialog(IDOK);
  return 0;
}
