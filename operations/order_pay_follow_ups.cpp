// The payments the till waits on the cloud for: recorded before each call
// and removed once it is settled, each write one transaction (a savepoint
// inside the caller's).
#include "data/data_manager.h"
#include "data/pay_follow_ups.h"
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
