#include "data/records/payment.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CPayment, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CPayment, pRid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CPayment, pUserId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CPayment, pBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(4, CPayment, pCustomerId, FIELD_TYPE_ID),
    PELK_COLUMN(5, CPayment, pOrderId, FIELD_TYPE_ID),
    PELK_COLUMN(6, CPayment, pNum, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CPayment, pCardNum, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CPayment, pOrderNum, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CPayment, pIsExpenses, FIELD_TYPE_BOOL),
    PELK_COLUMN(10, CPayment, pType, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CPayment, pMethod, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CPayment, pCurrency, FIELD_TYPE_STRING),
    PELK_COLUMN(13, CPayment, pTotalFee, FIELD_TYPE_UINT),
    PELK_COLUMN(14, CPayment, pDeliveryFee, FIELD_TYPE_UINT),
    PELK_COLUMN(15, CPayment, pCouponFee, FIELD_TYPE_UINT),
    PELK_COLUMN(16, CPayment, pPaidTime, FIELD_TYPE_DATETIME),
    PELK_COLUMN(17, CPayment, pNoReportEarning, FIELD_TYPE_BOOL),
    PELK_COLUMN(18, CPayment, pEnableRefund, FIELD_TYPE_BOOL),
    PELK_COLUMN(19, CPayment, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(20, CPayment, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CPayment::GetFieldDefine() { return kFields; }
