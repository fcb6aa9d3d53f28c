/*
 * Runs the shared part of a delivery: load the order, show it, start the call and interpret its
 * end. PelkStartDelivery returns before the call is done and puts the dialog's handle in the
 * notify data; the message that comes back later is read by PelkDeliveryTaskEnd, which picks out
 * this order's task and reports the outcome. A missing data or access manager is treated like a
 * failed call.
 */
#include "cashier/orderlist/delivery_steps.h"

#include "cashier/base/till_session.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "data/data_manager.h"
#include "data/records/order.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"
#include "foundation/ui/ui_manager.h"
#include "skin/api/qvs_api.h"
#include "sync/orders/fulfilment_tasks.h"
#include "sync/orders/order_access_manager.h"
#include "transfer/transfer_types.h"

#define DELIVERY_LOG(level, function, ...) \
  __LogOutputA(level, L"CDlgDelivery", nullptr, "CDlgDelivery::" function, __LINE__, __VA_ARGS__)

BOOL PelkLoadDeliveryOrder(CWnd& dlg, COrder& order) {
  if (order.id == 0) {
    dlg.MessageBox(L"无效的订单！", nullptr, MB_OK);
    return FALSE;
  }
  CDataManager* data = CDataManager::GetInstance();
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::id;
  const DWORD ret = data != nullptr ? data->GetOrder(order) : RESULT_INTERNAL_ERROR;
  // Cleared on success and failure alike, so a later use of the same record does not inherit this
  // read's columns and filter.
  order.m_ullMask = order.m_ullWhere = 0;
  if (ret != RESULT_OK) {
    DELIVERY_LOG('e', "LoadOrder", L"load order fail:ret=%d,oid=%u", ret, order.id);
    dlg.MessageBox(L"无法载入订单资料！", nullptr, MB_OK);
    return FALSE;
  }
  return TRUE;
}

void PelkShowDeliveryOrder(HWND dlg, const COrder& order, LPCWSTR numberPath, LPCWSTR subjectPath,
                           LPCWSTR typePath) {
  // Handed to GetDeliveryTypeName as the place for the name, so it has to live until the last call
  // has used it.
  CString type;
  qvsSetElementText(dlg, nullptr, numberPath, order.oNumber, nullptr, TRUE);
  qvsSetElementText(dlg, nullptr, subjectPath, order.oSubject, nullptr, TRUE);
  qvsSetElementText(dlg, nullptr, typePath, order.GetDeliveryTypeName(type), nullptr, TRUE);
}

BOOL PelkStartDelivery(HWND dlg, UINT orderId, UINT deliveryId) {
  CMyUIManager* ui = CMyUIManager::GetInstance();
  COrderAccessManager* access = COrderAccessManager::GetInstance();
  const UINT uid = tillsession::User().id;
  // The handle is cut to a LONG to fit the notify data; nothing is lost, as window handles carry
  // only 32 significant bits.
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<INT_PTR>(dlg)), 0);
  CString error;
  const DWORD ret = access != nullptr ? access->Delivery(uid, orderId, deliveryId, 0, error, &notify)
                                      : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    DELIVERY_LOG('e', "DoDelivery", L"start delivery fail:ret=%d,oid=%u,did=%u,error=%s", ret, orderId,
                 deliveryId, error.GetString());
    PELKAutoAlert(L"发货处理失败");
    return FALSE;
  }
  if (ui != nullptr) ui->ShowFloatMsg(L"正在处理，请稍后...", FALSE, FALSE);
  return TRUE;
}

DeliveryEnd PelkDeliveryTaskEnd(WPARAM wParam, LPARAM lParam, UINT orderId) {
  // The cast comes before the event is checked, so lParam has to be null or a live CTransferTask
  // whatever the event. Another kind of task casts to null and, like another order's end, gives
  // kOther.
  auto* task = dynamic_cast<COrderDeliveryTask*>(reinterpret_cast<CTransferTask*>(lParam));
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->GetOrder().id != orderId)
    return DeliveryEnd::kOther;
  const DWORD result = task->GetResult();
  DELIVERY_LOG('i', "OnFileTaskNotify", L"oid=%u,result=%d,error=%s", orderId, result,
               task->GetError().GetString());
  CMyUIManager* ui = CMyUIManager::GetInstance();
  if (result != RESULT_OK) {
    CString text;
    text.Format(L"订单发货失败：%s", task->GetError().GetString());
    if (ui != nullptr) ui->ShowFloatMsg(text, TRUE, TRUE);
    return DeliveryEnd::kFailed;
  }
  if (ui != nullptr) ui->ShowFloatMsg(L"订单发货成功", TRUE, TRUE);
  return DeliveryEnd::kDelivered;
}
