#include "sync/payments/find_payment_task.h"

#include <climits>

#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/order_columns.h"
#include "data/records/customer.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "sync/calls/sync_log.h"
#include "sync/payments/pay_task.h"

IMPLEMENT_SYNC_TASK(CFindPaymentTask, CCheckOrderPaidTask)

#define FIND_LOG(level, function, ...) SYNC_LOG(level, L"CFindPaymentTask", function, __VA_ARGS__)

namespace {

std::unique_ptr<CPayTask> CopyCall(const CPayTask* call) {
  if (call == nullptr) return nullptr;
  std::unique_ptr<CTransferTask> copy(call->Clone());
  auto* pay = dynamic_cast<CPayTask*>(copy.get());
  if (pay != nullptr) copy.release();
  return std::unique_ptr<CPayTask>(pay);
}

// The newest of the cloud's payments that no stored payment of the order
// carries, preferring one of the found amount.
const CPayment* UnstoredCloudPayment(const std::vector<CPayment>& cloud, const COrder& order, UINT fee) {
  CDataManager* data = CDataManager::GetInstance();
  const CPayment* pick = nullptr;
  for (const CPayment& entry : cloud) {
    CPayment stored;
    stored.pOrderId = order.id;
    stored.pNum = entry.pNum;
    stored.m_ullMask = PaymentCol::id;
    stored.m_ullWhere = PaymentCol::pOrderId | PaymentCol::pNum;
    if (data == nullptr || data->GetPayment(stored) == RESULT_OK) continue;
    if (pick == nullptr || pick->pTotalFee != fee || entry.pTotalFee == fee) pick = &entry;
  }
  return pick;
}

// A sale of the till's, as against a recharge ("RECHARGE") or a direct
// payment ("ONLYPAY").
bool IsSale(const COrder& order) { return order.oType.CompareNoCase(L"COMMON") == 0; }

}  // namespace

void CFindPaymentTask::TakeCloudNumber(const COrder& order, CPayment& payment) {
  const CPayment* cloud = UnstoredCloudPayment(GetCloudPayments(), order, payment.pTotalFee);
  if (cloud == nullptr) {
    // The order list's later merge matches payments by number: without the
    // cloud's, that merge adds the cloud's row beside this one.
    FIND_LOG('w', "CFindPaymentTask::TakeCloudNumber", L"[%u]no cloud payment number in the reply:oid=%u", id,
             order.id);
    return;
  }
  payment.pNum = cloud->pNum;
  payment.pRid = cloud->pRid;
  if (cloud->pPaidTime != 0) payment.pPaidTime = cloud->pPaidTime;
}

DWORD CFindPaymentTask::MoveMemberBalance(UINT customerId, int fee) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  if (customerId == 0) return RESULT_OK;
  CCustomer member;
  member.id = customerId;
  member.m_ullMask = CustomerCol::bcAmount;
  member.m_ullWhere = CustomerCol::id;
  DWORD ret = data->GetCustomer(member);
  // A member the till does not hold has no balance here to raise.
  if (ret == RESULT_NOT_EXIST) return RESULT_OK;
  if (ret != RESULT_OK) return ret;
  // In 64 bits: a balance the INT column cannot hold is left as stored, never wrapped.
  const LONGLONG balance = static_cast<LONGLONG>(member.bcAmount) + fee;
  if (balance < INT_MIN || balance > kPelkMaxFen) {
    FIND_LOG('w', "CFindPaymentTask::MoveMemberBalance",
             L"[%u]balance past the bound not stored:cid=%u,fee=%d", id, customerId, fee);
    return RESULT_OK;
  }
  member.bcAmount = static_cast<int>(balance);
  member.m_ullMask = CustomerCol::bcAmount;
  member.m_ullWhere = CustomerCol::id;
  ret = data->SetCustomer(member);
  if (ret != RESULT_OK)
    FIND_LOG('e', "CFindPaymentTask::MoveMemberBalance", L"[%u]set balance fail:ret=%d,cid=%u,fee=%d", id,
             ret, customerId, fee);
  return ret;
}

CFindPaymentTask::CFindPaymentTask(const CPayTask& call, BOOL replyBooked)
    : CFindPaymentTask(CopyCall(&call), replyBooked) {}

CFindPaymentTask::CFindPaymentTask(std::unique_ptr<CPayTask> call, BOOL replyBooked)
    : TSyncTaskKind(call ? call->ftBusinessId : 0, call ? call->ftUserId : 0,
                    call ? call->GetOrder()->id : 0),
      m_pCall(std::move(call)),
      m_bReplyBooked(replyBooked) {}

DWORD CFindPaymentTask::StorePaidState(COrder& cloud) {
  const char* const fn = "CFindPaymentTask::StorePaidState";
  // A task rebuilt from its row knows no call: it stores the paid state as the query does.
  if (!m_pCall) return CCheckOrderPaidTask::StorePaidState(cloud);
  m_nFound = 0;
  m_nOverpaid = 0;
  m_bSettledElsewhere = FALSE;
  m_bUnpaid = FALSE;
  IOrderBook* book = IOrderBook::Get();
  const std::unique_ptr<CPayTask> copy = CopyCall(m_pCall.get());
  if (book == nullptr || !copy) return RESULT_INTERNAL_ERROR;
  // The order as stored now, read after the reply: what the call's own late
  // reply booked is in it already.
  CPayTask& call = *copy;
  const UINT asked = call.GetAmount();
  call.GetOrder()->id = cloud.id;
  DWORD ret = call.LoadOrder();
  if (ret != RESULT_OK) {
    ftError = call.GetError();
    return ret;
  }
  COrder& local = *call.GetOrder();
  m_strOrderNumber = local.oNumber;
  if (m_bReplyBooked || (cloud.m_ullMask & OrderCol::oPaidAmount) == 0 ||
      cloud.oPaidAmount <= local.oPaidAmount) {
    FIND_LOG('i', fn, L"[%u]nothing more to book:oid=%u,cloud=%u,local=%u,replied=%d", id, local.id,
             cloud.oPaidAmount, local.oPaidAmount, m_bReplyBooked);
    // Only a paid state the reply gave can say unpaid; the till's own figures say nothing.
    m_bUnpaid = !m_bReplyBooked && (cloud.m_ullMask & OrderCol::oPaidAmount) != 0;
    return RESULT_OK;
  }
  UINT fee = cloud.oPaidAmount - local.oPaidAmount;
  // More than the call asked for was paid in ways the till has not heard of:
  // the call itself took at most its amount.
  if (asked != 0 && fee > asked) fee = asked;
  CPayment payment = call.MakeFoundPayment(fee);
  if ((cloud.m_ullMask & OrderCol::oPaidAt) != 0 && cloud.oPaidAt != 0) payment.pPaidTime = cloud.oPaidAt;
  TakeCloudNumber(local, payment);
  m_bRecharge = local.IsRecharge();
  // Booked as a payment answered in time: a recharge raises the member's
  // balance by what was paid, a member card payment lowers it (the cloud's
  // own figures follow with the member's next download), and a sale paid in
  // full is completed with it, as the pay view would have completed it. The
  // order's type decides, not the call: one rebuilt after a restart does not
  // know who paid. Recharges and direct payments are booked only: the cloud
  // owns their later state.
  const bool cardPayment = payment.pMethod.CompareNoCase(L"CUSTOMERPAY") == 0;
  // The calls' rows are settled with the booking: one whose payment another
  // till or follow-up booked meanwhile books nothing more. One freed without
  // a booking is booked all the same: the cloud took the money.
  bool elsewhere = false;
  bool freed = false;
  const PELK_ORDER_AMEND amend = [&](COrder& paid) -> DWORD {
    for (UINT followUp : m_followUpIds) {
      bool rowFreed = false;
      const DWORD settled = book->SettleBookedCloudPayment(followUp, payment, rowFreed);
      elsewhere = settled == RESULT_NOT_EXIST;
      if (settled != RESULT_OK) return settled;
      freed = freed || rowFreed;
    }
    if (paid.IsRecharge()) return MoveMemberBalance(paid.oCustomerId, static_cast<int>(fee));
    return cardPayment ? MoveMemberBalance(paid.oCustomerId, -static_cast<int>(fee)) : RESULT_OK;
  };
  ret = IsSale(local) ? book->PayOrder(local, payment, amend) : book->BookPayment(local, payment, amend);
  if (ret != RESULT_OK && elsewhere) {
    FIND_LOG('w', fn, L"[%u]call settled elsewhere already,nothing more booked:oid=%u,fee=%u", id, local.id,
             fee);
    m_bSettledElsewhere = TRUE;
    return RESULT_OK;
  }
  if (ret != RESULT_OK) {
    FIND_LOG('e', fn, L"[%u]book found payment fail:ret=%d,oid=%u,fee=%u", id, ret, local.id, fee);
    ftError.Format(L"(%u)save payment failed", ret);
    return ret;
  }
  m_found = payment;
  m_nFound = fee;
  // Freed and paid otherwise meanwhile: the customer paid twice.
  m_nOverpaid = freed && local.oPaidAmount > local.oPrice ? local.oPaidAmount - local.oPrice : 0;
  if (m_nOverpaid != 0)
    FIND_LOG('w', fn, L"[%u]found payment booked on an order paid otherwise:oid=%u,fee=%u,overpaid=%u", id,
             local.id, fee, m_nOverpaid);
  FIND_LOG('i', fn, L"[%u]found payment booked:oid=%u,pid=%u,fee=%u,method=%s", id, local.id, payment.id, fee,
           payment.pMethod.GetString());
  return RESULT_OK;
}
