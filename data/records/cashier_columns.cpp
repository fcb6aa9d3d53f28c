#include "data/records/cashier.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CCashier, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CCashier, cRid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CCashier, cBusinessId, FIELD_TYPE_ID),
    // NOT NULL in the schema: 0 (not known here) is written as 0, never as null.
    PELK_COLUMN(3, CCashier, cStationId, FIELD_TYPE_UINT),
    PELK_COLUMN(4, CCashier, cGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CCashier, cName, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CCashier, cNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CCashier, cPrintBillTemplateId, FIELD_TYPE_ID),
    PELK_COLUMN(8, CCashier, cCustomBillPrint, FIELD_TYPE_ID),
    PELK_COLUMN(9, CCashier, cRechargeBillTemplateId, FIELD_TYPE_ID),
    PELK_COLUMN(10, CCashier, cCustomRechargeBill, FIELD_TYPE_ID),
    PELK_COLUMN(11, CCashier, cDescription, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CCashier, cEnableOrderMan, FIELD_TYPE_BOOL),
    PELK_COLUMN(13, CCashier, cEnableProductMan, FIELD_TYPE_BOOL),
    PELK_COLUMN(14, CCashier, cEnableCustomerMan, FIELD_TYPE_BOOL),
    PELK_COLUMN(15, CCashier, cPassword, FIELD_TYPE_STRING),
    PELK_COLUMN(16, CCashier, cCustomSync, FIELD_TYPE_BOOL),
    PELK_COLUMN(17, CCashier, cSyncTime, FIELD_TYPE_DATETIME),
    PELK_COLUMN(18, CCashier, cAutoSync, FIELD_TYPE_BOOL),
    PELK_COLUMN(19, CCashier, cSyncOnLogout, FIELD_TYPE_BOOL),
    PELK_COLUMN(20, CCashier, cAutoPrintRechargeBill, FIELD_TYPE_BOOL),
    PELK_COLUMN(21, CCashier, cAutoPrintCustomerPayBill, FIELD_TYPE_BOOL),
    PELK_COLUMN(22, CCashier, cUpdated, FIELD_TYPE_BOOL),
    PELK_COLUMN(23, CCashier, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(24, CCashier, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(25, CCashier, cEnablePosPay, FIELD_TYPE_BOOL),
    PELK_COLUMN(26, CCashier, cEnableScanPay, FIELD_TYPE_BOOL),
    PELK_COLUMN(27, CCashier, cEnableAlipay, FIELD_TYPE_BOOL),
    PELK_COLUMN(28, CCashier, cEnableWxpay, FIELD_TYPE_BOOL),
    PELK_COLUMN(29, CCashier, cEnableCustomerPay, FIELD_TYPE_BOOL),
    PELK_COLUMN(30, CCashier, cEnableRecharge, FIELD_TYPE_BOOL),
    PELK_COLUMN(31, CCashier, cEnableAddPoint, FIELD_TYPE_BOOL),
    PELK_COLUMN(32, CCashier, cEnableReducePoint, FIELD_TYPE_BOOL),
    PELK_COLUMN(33, CCashier, cEnablePushCard, FIELD_TYPE_BOOL),
    PELK_COLUMN(34, CCashier, cEnableConsumeCard, FIELD_TYPE_BOOL),
    PELK_COLUMN(35, CCashier, cEnableRoom, FIELD_TYPE_BOOL),
    PELK_COLUMN(36, CCashier, cEnableAddCustomer, FIELD_TYPE_BOOL),
    PELK_COLUMN(37, CCashier, cMsgNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(38, CCashier, cLoginMsvr, FIELD_TYPE_BOOL),
    PELK_COLUMN(39, CCashier, cPrintOnline, FIELD_TYPE_BOOL),
    PELK_COLUMN(40, CCashier, cMainStock, FIELD_TYPE_BOOL),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CCashier::GetFieldDefine() { return kFields; }
