#include "data/records/delivery.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CDelivery, id, FIELD_TYPE_ID),
    PELK_COLUMN(2, CDelivery, bid, FIELD_TYPE_ID),
    PELK_COLUMN(1, CDelivery, rid, FIELD_TYPE_ID),
    PELK_COLUMN(3, CDelivery, oid, FIELD_TYPE_ID),
    PELK_COLUMN(4, CDelivery, opid, FIELD_TYPE_ID),
    PELK_COLUMN(5, CDelivery, eid, FIELD_TYPE_ID),
    PELK_COLUMN(6, CDelivery, dcid, FIELD_TYPE_ID),
    PELK_COLUMN(13, CDelivery, dTemp, FIELD_TYPE_BOOL),
    PELK_COLUMN(7, CDelivery, dBy, FIELD_TYPE_INT),
    PELK_COLUMN(8, CDelivery, dFee, FIELD_TYPE_INT),
    PELK_COLUMN(9, CDelivery, dNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CDelivery, dCompany, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CDelivery, dName, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CDelivery, dMobile, FIELD_TYPE_STRING),
    PELK_COLUMN(14, CDelivery, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(15, CDelivery, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CDelivery::GetFieldDefine() { return kFields; }
