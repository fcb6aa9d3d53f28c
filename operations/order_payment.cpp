// Payments booked on stored orders: the payment's row and the order's paid
// amounts and lines in one transaction.
#include <vector>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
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
