// The order of a member card recharge ("RECHARGE"): what is stored before the
// customer pays, and its subject.
#pragma once

#include "data/records/customer.h"
#include "data/records/order.h"
#include "platform/win/cstring.h"

class CBusiness;
class CCashier;
class CStation;
class CUser;

// The logged-in records the order is booked under (any may be null outside a
// running till; their columns then stay as in a new order).
struct RechargeContext {
  const CBusiness* business = nullptr;
  const CCashier* cashier = nullptr;
  const CStation* station = nullptr;
  const CUser* user = nullptr;
};

// "会员卡充值%s" with the amount as money.
CString PelkRechargeSubject(UINT fen);

// Fills order as a new, unpaid recharge of the member for fen, every column
// but the id in its mask.
void PelkFillRechargeOrder(COrder& order, const RechargeContext& context, const CCustomer& member, UINT fen);
