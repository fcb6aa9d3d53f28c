// The payments the till waits on the cloud for: recorded before each call
// and removed once it is settled, each write one transaction (a savepoint
// inside the caller's).
#include "data/data_manager.h"
#include "data/pay_follow_ups.h"
#include "data/records/payment.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"

DWORD COrderManager::AwaitCloudPayment(PELK_PAY_FOLLOW_UP& followUp) {
  if (followUp.orderId == 0) return RESULT_INVALID_PARAM;
  followUp.id = 0;
  const DWORD ret =
      PelkInOrderTransaction(CDataManager::GetInstance(), [&] { return PelkInsertPayFollowUp(followUp); });
  if (ret != RESULT_OK) {
    followUp.id = 0;
    ORDER_LOG('e', "COrderManager::AwaitCloudPayment", L"record payment follow-up fail:ret=%d,oid=%u", ret,
              followUp.orderId);
    return ret;
  }
  ORDER_LOG('i', "COrderManager::AwaitCloudPayment", L"waiting on the cloud:id=%u,oid=%u,call=%s",
            followUp.id, followUp.orderId, followUp.callClass.GetString());
  return RESULT_OK;
}

DWORD COrderManager::SettleCloudPayment(UINT followUpId) {
  if (followUpId == 0) return RESULT_OK;
  bool removed = false;
  const DWORD ret = PelkInOrderTransaction(CDataManager::GetInstance(),
                                           [&] { return PelkDeletePayFollowUp(followUpId, &removed); });
  if (ret != RESULT_OK) {
    ORDER_LOG('e', "COrderManager::SettleCloudPayment", L"remove payment follow-up fail:ret=%d,id=%u", ret,
              followUpId);
    return ret;
  }
  // Settled elsewhere already: a booking that meets this books nothing more.
  return removed ? RESULT_OK : RESULT_NOT_EXIST;
}

DWORD COrderManager::SettleBookedCloudPayment(UINT followUpId, const CPayment& payment, bool& freed) {
  freed = false;
  if (followUpId == 0) return RESULT_OK;
  bool removed = false;
  bool booked = false;
  // The row's delete first: on a shared server it holds another booking of
  // the call until this one ends; the record's key refuses a second anyway.
  const DWORD ret = PelkInOrderTransaction(CDataManager::GetInstance(), [&]() -> DWORD {
    DWORD step = PelkDeletePayFollowUp(followUpId, &removed);
    if (step == RESULT_OK && !removed) step = PelkCloudPaymentBooked(followUpId, payment, booked);
    if (step != RESULT_OK || booked) return step;
    return PelkInsertPayFollowUpBooked(followUpId, payment.id);
  });
  if (ret != RESULT_OK) {
    ORDER_LOG('e', "COrderManager::SettleBookedCloudPayment", L"settle booked follow-up fail:ret=%d,id=%u",
              ret, followUpId);
    return ret;
  }
  if (booked) return RESULT_NOT_EXIST;
  freed = !removed;
  if (freed)
    ORDER_LOG('w', "COrderManager::SettleBookedCloudPayment",
              L"call freed without its payment,booked now:id=%u,oid=%u,fee=%u", followUpId, payment.pOrderId,
              payment.pTotalFee);
  return RESULT_OK;
}
