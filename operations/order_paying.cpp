// Paying an order: a payment booked on a stored order (the payment's row and
// the order's paid amounts and lines), and completing a paid order (its paid
// lines delivered and complete, their stock counted as sold, its tables
// freed), each one transaction; PayOrder does both in one, for the pay
// view's payments, at the till or accepted by the cloud, alike.
#include <vector>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/order_status.h"
#include "data/records/payment.h"
#include "data/records/record_time.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"

DWORD COrderManager::BookPayment(COrder& order, CPayment& payment, const PELK_ORDER_AMEND& amend) {
  const char* const fn = "COrderManager::BookPayment";
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  if (order.id == 0) {
    ORDER_LOG('e', fn, L"invalid order");
    return RESULT_INVALID_PARAM;
  }
  // A failure leaves neither the payment nor the paid amounts, on disk or in
  // memory, so that paying again books the money once.
  const COrder before(order);
  const CPayment paymentBefore(payment);
  // The copy of an order holds no lines: theirs are kept in place, as views
  // point at them.
  std::vector<COrderProduct> linesBefore;
  const COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) linesBefore.push_back(*lines.GetNext(pos));
  COrderTransaction transaction(*data);
  DWORD ret = transaction.Begin();
  if (ret != RESULT_OK) ORDER_LOG('e', fn, L"begin fail:ret=%d,oid=%u", ret, order.id);
  if (ret == RESULT_OK) {
    payment.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
    payment.m_ullWhere = 0;
    ret = data->AddPayment(payment);
    if (ret != RESULT_OK) ORDER_LOG('e', fn, L"add payment fail:ret=%d,oid=%u", ret, order.id);
  }
  if (ret == RESULT_OK) {
    order.m_ullMask = 0;
    order.UpdateOnPaid(payment);
    if (amend) ret = amend(order);
    if (ret != RESULT_OK) ORDER_LOG('e', fn, L"amend order fail:ret=%d,oid=%u", ret, order.id);
  }
  if (ret == RESULT_OK) {
    order.m_ullWhere = OrderCol::id;
    ret = data->SetOrderEx(order, nullptr, 1);
    if (ret != RESULT_OK) ORDER_LOG('e', fn, L"update order fail:ret=%d,oid=%u", ret, order.id);
  }
  if (ret == RESULT_OK) {
    ret = transaction.Commit();
    if (ret != RESULT_OK) ORDER_LOG('e', fn, L"commit fail:ret=%d,oid=%u", ret, order.id);
  }
  if (ret != RESULT_OK) {
    if (transaction.IsOpen()) transaction.Rollback();
    order = before;
    size_t i = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos && i < linesBefore.size(); ++i)
      *lines.GetNext(pos) = linesBefore[i];
    payment = paymentBefore;
    return ret;
  }
  order.m_ullMask = order.m_ullWhere = 0;
  return RESULT_OK;
}

DWORD COrderManager::PayOrder(COrder& order, CPayment& payment, const PELK_ORDER_AMEND& amend) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  // The caller's amend first: a cloud reply may say whether the order is
  // paid. The completion marks the order and its lines beside what the
  // payment marked; BookPayment saves them together, or restores them on a
  // failure.
  return BookPayment(order, payment, [&](COrder& paid) -> DWORD {
    const DWORD ret = amend ? amend(paid) : RESULT_OK;
    if (ret != RESULT_OK) return ret;
    return paid.oIsPaid ? _MarkPaidOrderComplete(*data, paid, true) : RESULT_OK;
  });
}

DWORD COrderManager::UpdateOrderProductOnPaid(COrder& order) {
  const char* const fn = "COrderManager::UpdateOrderProductOnPaid";
  if (!order.oIsPaid) return RESULT_INVALID_OPERATION;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;

  COrderTransaction transaction(*data);
  DWORD ret = transaction.Begin();
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"begin fail:ret=%d", ret);
    return ret;
  }
  order.m_ullMask = 0;
  ret = _MarkPaidOrderComplete(*data, order, false);
  if (ret == RESULT_OK && order.m_ullMask != 0) {
    order.m_ullWhere = OrderCol::id;
    ret = data->SetOrderEx(order, nullptr, 1);
    if (ret != RESULT_OK) ORDER_LOG('e', fn, L"update order fail:ret=%d", ret);
  }
  if (ret == RESULT_OK) ret = transaction.Commit();
  if (ret != RESULT_OK) transaction.Rollback();
  return ret;
}

DWORD COrderManager::_MarkPaidOrderComplete(CDataManager& data, COrder& order, bool keepLineMarks) {
  const char* const fn = "COrderManager::UpdateOrderProductOnPaid";
  const LONGLONG now = PelkRecordNow();
  if (!order.oIsDelivery) {
    order.oIsDelivery = 1;
    order.oDeliveryAt = now;
    order.m_ullMask |= OrderCol::oIsDelivery | OrderCol::oDeliveryAt;
  }
  if (!order.oIsReceived) {
    order.oIsReceived = 1;
    order.oReceivedAt = now;
    order.m_ullMask |= OrderCol::oIsReceived | OrderCol::oReceivedAt;
  }
  if (!order.oIsComplete) {
    order.oIsComplete = 1;
    order.m_ullMask |= OrderCol::oIsComplete;
  }
  if (!PelkIsOrderStatus(order.oStatus, EOrderStatus::kComplete)) {
    order.oStatus = PelkOrderStatusText(EOrderStatus::kComplete);
    order.m_ullMask |= OrderCol::oStatus;
  }

  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    if (!line->opIsPaid || line->opIsComplete) continue;
    line->opPickupStationId = order.oDeliveryStationId;
    line->opPickupStationGuid = order.oDeliveryStationGuid;
    line->opIsStockout = 1;
    line->opStockoutAt = now;
    line->opIsDelivery = 1;
    line->opDeliveryAt = now;
    line->opIsReceived = 1;
    line->opReceivedAt = now;
    line->opIsComplete = 1;
    line->opStatus = PelkOrderStatusText(EOrderStatus::kComplete);
    line->opIsConfirm = 1;
    line->m_ullMask =
        (keepLineMarks ? line->m_ullMask : 0) | OrderProductCol::opStatus | OrderProductCol::opIsComplete |
        OrderProductCol::opIsStockout | OrderProductCol::opStockoutAt | OrderProductCol::opPickupStationId |
        OrderProductCol::opPickupStationGuid | OrderProductCol::opIsDelivery | OrderProductCol::opDeliveryAt |
        OrderProductCol::opIsReceived | OrderProductCol::opReceivedAt;
    line->m_ullWhere = OrderProductCol::id;
    order.m_ullMask |= OrderCol::oModify;
    // Best effort: the sale is done whatever the counters say.
    const LONG count = static_cast<LONG>(line->opCount);
    DWORD stock = data.OffsetProductStock(line->opProductId, -count);
    if (stock != RESULT_OK)
      ORDER_LOG('e', fn, L"update product stock fail:ret=%d,pid=%u", stock, line->opProductId);
    stock = data.OffsetProductTotalSales(line->opProductId, count);
    if (stock != RESULT_OK)
      ORDER_LOG('e', fn, L"update product stock fail:ret=%d,pid=%u", stock, line->opProductId);
  }
  if (order.m_ullMask != 0) {
    order.oModify = 1;
    order.m_ullMask |= OrderCol::oModify;
  }
  if (order.oRoomId != 0) {
    const DWORD ret = _CancelOrderRoomNoLock(data, order.id);
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"fail cancel order room:ret=%d,oid=%u", ret, order.id);
      return ret;
    }
  }
  return RESULT_OK;
}
