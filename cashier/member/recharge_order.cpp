/*
 * Turns an amount in fen and a member into an order record that is ready to be stored and waits
 * for payment. The fill wipes the record, books it under the logged-in owners, then sets its
 * number, state, member, amount and subject.
 */
#include "cashier/member/recharge_order.h"

#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/order_status.h"
#include "data/records/record_time.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "operations/order_manager.h"

CString PelkRechargeSubject(UINT fen) {
  CString money, subject;
  PELKFormatPrice(fen, money);
  subject.Format(L"会员卡充值%s", money.GetString());
  return subject;
}

void PelkFillRechargeOrder(COrder& order, const RechargeContext& context, const CCustomer& member, UINT fen) {
  // Starting from a new COrder drops whatever the caller's record held, so a reused object carries
  // no old columns along.
  order = COrder();
  COrder& o = order;
  o.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  o.m_ullWhere = 0;
  // Outside a running till a record may be missing: its columns stay as in a new order.
  const CBusiness business = context.business != nullptr ? *context.business : CBusiness();
  const CStation station = context.station != nullptr ? *context.station : CStation();
  const CCashier cashier = context.cashier != nullptr ? *context.cashier : CCashier();
  const CUser user = context.user != nullptr ? *context.user : CUser();
  COrderManager::FillTillOrderOwners(o, business, station, cashier, user);
  PELKCreateGuid(o.oGuid);
  o.oType = L"RECHARGE";
  o.MakeOrderNumber(business.rbid, station.sRid);
  o.oDeliveryType = L"INSTORE";
  o.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  o.oIsOnline = 0;
  o.oIsCancel = 0;
  o.oIsTemp = 0;
  o.oCancelable = 1;
  o.oModify = 1;
  COrderManager::FillOrderMember(o, member);
  o.oPrice = fen;
  o.oSubject = PelkRechargeSubject(fen);
  // The clock is read once, so the commit, creation and update times of a new order are equal.
  o.oCommitAt = o.created_at = o.updated_at = PelkRecordNow();
  o.oRid = 0;
}
