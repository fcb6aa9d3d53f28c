// A payment call whose reply the cashier stopped waiting for may still have
// been charged. This task asks the cloud for the order's paid state (the
// paid-status query) and books, as the call's own payment, what the cloud
// holds beyond what the till has stored: once, so a charge the late reply
// booked already is not booked again.
#pragma once

#include <memory>
#include <vector>

#include "data/records/payment.h"
#include "sync/orders/order_status_tasks.h"

class CPayTask;

// Keeps oid, as the query does.
class CFindPaymentTask : public TSyncTaskKind<CFindPaymentTask, CCheckOrderPaidTask> {
  DECLARE_SYNC_TASK(CFindPaymentTask)

 public:
  // Stored as the query it is: a row re-created after a restart knows no
  // call and stores the paid state as the query does.
  static constexpr tagSYNC_TASK_KIND kKind = CCheckOrderPaidTask::kKind;

  using TSyncTaskKind::TSyncTaskKind;
  CFindPaymentTask() = default;
  // Follows the call up: its business, user, order, amount and kind of
  // payment. replyBooked: the call's own reply was accepted and booked its
  // payment, so whatever else the cloud holds is not this call's: the task
  // only asks.
  CFindPaymentTask(const CPayTask& call, BOOL replyBooked);

  // The stored rows of the calls it follows: a payment found is booked and
  // they are settled in one transaction; one of them whose payment another
  // till or follow-up booked meanwhile books nothing more (SettledElsewhere).
  // One freed without a booking does not keep the payment out of the books.
  void SetFollowUpIds(std::vector<UINT> ids) { m_followUpIds = std::move(ids); }
  BOOL SettledElsewhere() const { return m_bSettledElsewhere; }
  // The cloud holds nothing of the order beyond what the till booked, and
  // says it is unpaid: one answer toward settling the call unpaid.
  BOOL FoundUnpaid() const { return m_bUnpaid; }
  // What the last run booked: its amount (0 when the cloud held nothing more)
  // and the payment as stored.
  UINT GetFound() const { return m_nFound; }
  const CPayment& GetFoundPayment() const { return m_found; }
  // What the last run's booking left beyond the order's price when its calls
  // had been freed and the order paid otherwise (fen; 0 otherwise).
  UINT GetOverpaid() const { return m_nOverpaid; }
  // The order's number as stored (for the cashier's message).
  const CString& GetOrderNumber() const { return m_strOrderNumber; }
  // The order found paid is a member card recharge.
  BOOL IsRecharge() const { return m_bRecharge; }

 protected:
  DWORD StorePaidState(COrder& cloud) override;

 private:
  CFindPaymentTask(std::unique_ptr<CPayTask> call, BOOL replyBooked);
  // The payment takes the cloud's number and id when the reply lists a
  // payment of the order that the till does not hold.
  void TakeCloudNumber(const COrder& order, CPayment& payment);
  // Adds fee (negative: takes it) to the member's stored balance.
  DWORD MoveMemberBalance(UINT customerId, int fee);

  // The call as it was followed up, never changed, which the copies of the
  // task share: each run books through a copy of its own.
  std::shared_ptr<const CPayTask> m_pCall;
  BOOL m_bReplyBooked = FALSE;
  std::vector<UINT> m_followUpIds;
  BOOL m_bSettledElsewhere = FALSE;
  BOOL m_bUnpaid = FALSE;
  UINT m_nFound = 0;
  UINT m_nOverpaid = 0;
  CPayment m_found;
  CString m_strOrderNumber;
  BOOL m_bRecharge = FALSE;
};
