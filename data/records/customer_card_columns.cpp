#include "data/records/customer_card.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CCustomerCard, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CCustomerCard, ccBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CCustomerCard, ccCardId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CCustomerCard, ccGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(4, CCustomerCard, ccCustomerId, FIELD_TYPE_ID),
    PELK_COLUMN(5, CCustomerCard, ccOrderId, FIELD_TYPE_ID),
    PELK_COLUMN(6, CCustomerCard, ccType, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CCustomerCard, ccCode, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CCustomerCard, ccStatus, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CCustomerCard, ccUsable, FIELD_TYPE_BOOL),
    PELK_COLUMN(10, CCustomerCard, ccIsGiving, FIELD_TYPE_BOOL),
    PELK_COLUMN(11, CCustomerCard, ccIsOutdate, FIELD_TYPE_BOOL),
    PELK_COLUMN(12, CCustomerCard, ccIsDelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(13, CCustomerCard, ccDeleteAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(14, CCustomerCard, ccIsConsume, FIELD_TYPE_BOOL),
    PELK_COLUMN(15, CCustomerCard, ccConsumeAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(16, CCustomerCard, ccBeginTime, FIELD_TYPE_DATETIME),
    PELK_COLUMN(17, CCustomerCard, ccEndTime, FIELD_TYPE_DATETIME),
    PELK_COLUMN(18, CCustomerCard, ccRepeatCount, FIELD_TYPE_INT),
    PELK_COLUMN(19, CCustomerCard, ccConsumeCount, FIELD_TYPE_INT),
    PELK_COLUMN(20, CCustomerCard, ccModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(21, CCustomerCard, ccSyncAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(22, CCustomerCard, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(23, CCustomerCard, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CCustomerCard::GetFieldDefine() { return kFields; }
