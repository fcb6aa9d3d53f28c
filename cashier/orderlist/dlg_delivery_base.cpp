/*
 * Runs a delivery dialog from opening to its result. Opening loads the order, lets the derived
 * dialog add its own data and then fills the order's texts; OK has the derived dialog prepare the
 * delivery and starts the cloud call; the task notice brings the outcome. m_bWaiting ties these
 * steps together.
 */
#include "cashier/orderlist/dlg_delivery_base.h"

#include "cashier/base/till_skin.h"
#include "cashier/orderlist/delivery_steps.h"
#include "cashier/ui/ui_events.h"
#include "foundation/ui/ui_manager.h"
#include "skin/api/qvs_api.h"

IMPLEMENT_DYNAMIC(CDlgDeliveryBase, CDialogEx)

BEGIN_MESSAGE_MAP(CDlgDeliveryBase, CDialogEx)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
END_MESSAGE_MAP()

CDlgDeliveryBase::CDlgDeliveryBase(UINT nIDTemplate, const ORDER_VIEW& view, CWnd* pParent)
    : CDialogEx(nIDTemplate, pParent), m_view(view) {}

BOOL CDlgDeliveryBase::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, m_view.skin, 0, 0);
  CDialogEx::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  if (!PelkLoadDeliveryOrder(*this, m_order)) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  UpdateData(FALSE);
  OnOrderLoaded();
  PelkShowDeliveryOrder(m_hWnd, m_order, m_view.number, m_view.subject, m_view.deliveryType);
  return TRUE;
}

void CDlgDeliveryBase::OnOK() {
  if (m_bWaiting) {
    PELKAutoAlert(L"正在处理，请稍后...");
    return;
  }
  UINT deliveryId = 0;
  if (!PrepareDelivery(deliveryId)) return;
  // A zero result means no call runs, so OK and Cancel stay usable.
  m_bWaiting = PelkStartDelivery(m_hWnd, m_order.id, deliveryId);
}

void CDlgDeliveryBase::OnCancel() {
  if (m_bWaiting) {
    PELKAutoAlert(L"正在处理，请稍后...");
    return;
  }
  OnCancelDelivery();
  EndDialog(IDCANCEL);
}

LRESULT CDlgDeliveryBase::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  const DeliveryEnd end = PelkDeliveryTaskEnd(wParam, lParam, m_order.id);
  // Other tasks' notices must not clear m_bWaiting while this order's call still runs.
  if (end == DeliveryEnd::kOther) return 0;
  m_bWaiting = FALSE;
  // After a failed call the dialog stays open for another try.
  if (end == DeliveryEnd::kDelivered) EndDialog(IDOK);
  return 0;
}
