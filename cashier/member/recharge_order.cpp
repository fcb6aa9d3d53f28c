#include "cashier/member/recharge_order.h"

#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/record_time.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/number_helpers.h"

CString PelkRechargeSubject(UINT fen) {
  CString money, subject;
  PELKFormatPrice(static_cast<LONG>(fen), money);
  subject.Format(L"会员卡充值%s", money.GetString());
  return subject;
}

void PelkFillRechargeOrder(COrder& order, const RechargeContext& context, const CCustomer& member, UINT fen) {
  order = COrder();
  COrder& o = order;
  o.m_ullMask = ORDER_COLUMN_ALL & ~ORDER_COLUMN_ID;
  o.m_ullWhere = 0;
  UINT businessRid = 0, stationRid = 0;
  if (context.business != nullptr) {
    o.oBusinessId = context.business->id;
    businessRid = context.business->rbid;
  }
  if (context.cashier != nullptr) {
    o.oCashierId = context.cashier->id;
    o.oCashierNumber = context.cashier->cNumber;
    o.cashierGuid = context.cashier->cGuid;
  }
  if (context.user != nullptr) {
    o.oSalerId = context.user->id;
    o.oSalerNumber = context.user->uEmployeeNumber;
  }
  if (context.station != nullptr) {
    // GetAddress joins the address parts into the record it is called on.
    CStation station = *context.station;
    o.oStationId = o.oDeliveryStationId = station.id;
    o.oStationGuid = o.oDeliveryStationGuid = station.sGuid;
    o.oStationName = station.sDisplay;
    o.oAddress = station.GetAddress();
    stationRid = station.sRid;
  }
  PELKCreateGuid(o.oGuid);
  o.oType = L"RECHARGE";
  o.MakeOrderNumber(businessRid, stationRid);
  o.oDeliveryType = L"INSTORE";
  o.oStatus = L"WAIT_PAY";
  o.oIsOnline = 0;
  o.oIsCancel = 0;
  o.oIsTemp = 0;
  o.oCancelable = 1;
  o.oModify = 1;
  o.oCustomerId = member.id;
  o.oCustomerGuid = member.bcGuid;
  o.oCustomerNumber = member.bcNumber;
  o.oReceiver = member.bcDisplay;
  o.oMobile = member.bcMobile;
  o.oPrice = fen;
  o.oSubject = PelkRechargeSubject(fen);
  o.oCommitAt = o.created_at = o.updated_at = PelkRecordNow();
  o.oRid = 0;
}
