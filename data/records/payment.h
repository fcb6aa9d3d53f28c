// A row of pelkPayment.
#pragma once

#include "data/record_filter.h"
#include "data/records/payment_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class COrder;

// Unlike most records, a copied payment keeps the masks of its source.
class CPayment : public CQueryFilter {
 public:
  CPayment();
  static const tagFILED_DEFINE* GetFieldDefine();

  void CreatePayNumber();
  // Each fills a new payment of the order by one pay method; the caller marks
  // the columns it saves.
  void InitCashPayment(UINT userId, const COrder* order, UINT fee);
  void InitCustomerPayment(UINT userId, const COrder* order, LPCTSTR cardNumber, UINT fee);
  void InitCashCardPayment(UINT userId, const COrder* order, LPCTSTR cardNumber, UINT fee);
  void InitPointPayment(UINT userId, const COrder* order, LPCTSTR cardNumber, UINT fee);
  void InitWeixinPayment(UINT userId, const COrder* order, UINT fee);
  void InitAlipayPayment(UINT userId, const COrder* order, UINT fee);

  UINT id = 0;
  UINT pRid = 0;
  UINT pUserId = 0;
  UINT pBusinessId = 0;
  UINT pCustomerId = 0;
  UINT pOrderId = 0;
  CString pNum;
  CString pCardNum;
  CString pOrderNum;
  int pIsExpenses = 0;
  CString pType;
  CString pMethod;
  CString pCurrency;
  UINT pTotalFee = 0;
  UINT pDeliveryFee = 0;
  UINT pCouponFee = 0;
  LONGLONG pPaidTime = 0;
  int pNoReportEarning = 0;
  int pEnableRefund = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
